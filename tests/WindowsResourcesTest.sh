#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles the program's Windows resource script with the MinGW resource compiler, as a Windows
# build does, then reads the compiled resources back and checks them: the icon group MAINICON
# (one 32 x 32 image in 16 colours) and the version information, all in Romanian (0x0418).
#
#   WindowsResourcesTest.sh RC_SCRIPT ICON_DIR PREPROCESSOR VERSION DEFINE...
# VERSION is the project's ("1.1.0.0"); the DEFINEs are those the build gives the script.
set -euo pipefail
script=$1 icon_dir=$2 preprocessor=$3 version=$4
shift 4
defines=()
for define in "$@"; do
    defines+=("--preprocessor-arg=-D$define")
done
windres=x86_64-w64-mingw32-windres

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The host compiler stands in for the MinGW one as the preprocessor: the script needs no
# Windows headers.
compile=("$windres" "--preprocessor=$preprocessor" --preprocessor-arg=-E --preprocessor-arg=-xc
         --preprocessor-arg=-DRC_INVOKED "${defines[@]}" -I "$icon_dir" "$script")
if ! "${compile[@]}" -O coff -o "$scratch/tevrani.res.o" 2>"$scratch/coff.log" ||
   ! "${compile[@]}" -O res -o "$scratch/tevrani.res" 2>"$scratch/res.log"; then
    cat "$scratch/coff.log" "$scratch/res.log" >&2
    echo "FAIL: $windres could not compile $script" >&2
    exit 1
fi
"$windres" -i "$scratch/tevrani.res" -O rc -o "$scratch/decompiled.rc"
rc=$scratch/decompiled.rc

has_line() { grep -qxF -- "$1" "$rc" || fail "the compiled resources lack: $1"; }

# Every resource is Romanian: windres writes a LANGUAGE line only where the language changes.
languages=$(grep '^LANGUAGE' "$rc" | sort -u)
[ "$languages" = "LANGUAGE 24, 1" ] || fail "languages are '$languages', not Romanian (24, 1) alone"

# The icon group MAINICON holds one image: 32 x 32 ("\040\040"), 16 colours ("\020"), 1 plane,
# 4 bits a pixel.
sed -n '/^"MAINICON" 14 /,/^END/p' "$rc" >"$scratch/group"
[ -s "$scratch/group" ] || fail "no icon group named MAINICON"
grep -q 'Has 1 elements' "$scratch/group" || fail "MAINICON does not hold exactly one image"
grep -Eq '^ *"\\040\\040\\020\\000", 1, 4, ' "$scratch/group" || fail "the MAINICON image is not 32 x 32, 16 colours, 4 bits a pixel: $(cat "$scratch/group")"

# The version information: fixed part, one Romanian string block for code page 1250, and the
# translation entry. FILEFLAGS and FILESUBTYPE are zero, which windres leaves out.
has_line '1 VERSIONINFO'
numbers=${version//./, }
has_line " FILEVERSION $numbers"
has_line " PRODUCTVERSION $numbers"
has_line ' FILEOS 0x4'
has_line ' FILETYPE 0x1'
grep -Eq '^ (FILEFLAGS|FILESUBTYPE) ' "$rc" && fail "flags or subtype set: $(grep -E '^ (FILEFLAGS|FILESUBTYPE) ' "$rc")"
[ "$(grep -c '^    BLOCK ' "$rc")" = 1 ] || fail "not exactly one string block: $(grep '^    BLOCK ' "$rc")"
has_line '    BLOCK "041804E2"'
has_line '    VALUE "Translation", 0x418, 1250'
strings=(
    'VALUE "Comments", ""'
    'VALUE "CompanyName", "The Test Tevrani developers"'
    'VALUE "FileDescription", "Test Tevrani"'
    "VALUE \"FileVersion\", \"$version\""
    'VALUE "InternalName", ""'
    'VALUE "LegalCopyright", "Copyright (C) the Test Tevrani developers"'
    'VALUE "LegalTrademarks", ""'
    'VALUE "OriginalFilename", "Test Tevrani"'
    'VALUE "ProductName", "Test Tevrani"'
    "VALUE \"ProductVersion\", \"$version\""
)
for value in "${strings[@]}"; do
    has_line "      $value"
done
[ "$(grep -c '^      VALUE ' "$rc")" = "${#strings[@]}" ] || fail "strings beyond the expected ones: $(grep '^      VALUE ' "$rc")"

[ "$failures" -eq 0 ] || exit 1
echo "windows resources: all checks passed"
