#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build with `cmake --install` into a temporary DESTDIR, under a prefix with a space
# in its name, and checks what a user of the installed program gets: the three programs, the
# interpretation files byte for byte, a valid desktop entry that starts the program in its data
# folder, the icons, valid AppStream metadata, readable manual pages, the copyright file and the
# changelog.
#
#   InstallTreeTest.sh CMAKE BUILD_DIR SOURCE_DIR VERSION ICON_SIZE...
set -euo pipefail
cmake=$1 build=$2 source=$3 version=$4
icon_sizes=("${@:5}")  # the sizes of the hicolor PNGs, as the build has them
[ ${#icon_sizes[@]} -gt 0 ] || { echo "usage: no icon sizes given" >&2; exit 2; }
id=ro.tevrani.TestTevrani
prefix="/opt/test tevrani"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi
top=$root$prefix

# The desktop entry is written straight into its place: none is left in the build tree, where
# another install from it (another user's, or one beside it) would have to overwrite it.
# (CPack's staging of the Debian package, which the package test may be making right now, is an
# install tree of its own.)
left=$(find "$build" -path "$build/_CPack_Packages" -prune -o -name "$id.desktop" -print)
[ -z "$left" ] || fail "the install left a desktop entry in the build tree: $left"

# The programs.
for program in tevrani tevrani-report tevrani-register psiho-check; do
    [ -x "$top/bin/$program" ] || fail "bin/$program is not installed as an executable"
done

# The interpretation files, unchanged, in the data folder.
data=$top/share/tevrani
for n in 2 3 4 5 6; do
    cmp -s "$source/data/psiho.00$n" "$data/psiho.00$n" || fail "share/tevrani/psiho.00$n differs from data/psiho.00$n"
done
# The installed set is a working one, read from the data folder as the program reads it.
(cd "$data" && "$top/bin/psiho-check" >"$scratch/check.log" 2>&1) ||
    fail "psiho-check finds errors in the installed files: $(cat "$scratch/check.log")"

# The desktop entry: valid, and it starts the installed program in the installed data folder.
desktop=$top/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 ||
        fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
    key() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(key Exec)" = "\"$prefix/bin/tevrani\"" ] || fail "Exec is '$(key Exec)', not the quoted path of the installed program"
    [ "$(key Path)" = "$prefix/share/tevrani" ] || fail "Path is '$(key Path)', not the installed data folder"
    [ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not $id"
    [ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
    for lang_key in 'Name' 'Name\[ro\]' 'Comment' 'Comment\[ro\]' 'GenericName' 'GenericName\[ro\]' 'Keywords' 'Keywords\[ro\]'; do
        [ -n "$(key "$lang_key")" ] || fail "the desktop entry has no $lang_key"
    done
else
    fail "share/applications/$id.desktop is not installed"
fi

# Icons: the drawing as the scalable icon, and PNGs of the hicolor sizes, square, of their size.
icons=$top/share/icons/hicolor
cmp -s "$source/packaging/icons/tevrani.svg" "$icons/scalable/apps/$id.svg" ||
    fail "the scalable icon is not packaging/icons/tevrani.svg"
for size in "${icon_sizes[@]}"; do
    png=$icons/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is no PNG"
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 )) height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}x${size} icon is ${width}x${height}"
done

# AppStream metadata: valid offline, and it names the desktop entry as its launcher.
metainfo=$top/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch $id.desktop"
    for element in name summary; do
        grep -q "<$element xml:lang=\"ro\">" "$metainfo" || fail "the metadata has no Romanian $element"
    done
    grep -q "<release version=\"$version\" " "$metainfo" || fail "the metadata's release is not $version"
else
    fail "share/metainfo/$id.metainfo.xml is not installed"
fi

# Manual pages: man reads them without a warning, and each documents its command.
for tool in tevrani tevrani-report tevrani-register psiho-check; do
    page=
    for candidate in "$top/share/man/man1/$tool.1" "$top/share/man/man1/$tool.1.gz"; do
        [ -f "$candidate" ] && page=$candidate
    done
    if [ -z "$page" ]; then
        fail "no manual page for $tool"
        continue
    fi
    if ! MANWIDTH=80 man --warnings -l "$page" >"$scratch/man.out" 2>"$scratch/man.err"; then
        fail "man -l $page failed: $(cat "$scratch/man.err")"
    elif [ -s "$scratch/man.err" ]; then
        fail "man -l $page warns: $(cat "$scratch/man.err")"
    else
        grep -q "^NAME" "$scratch/man.out" && grep -q "^       $tool - " "$scratch/man.out" ||
            fail "the manual page of $tool does not name it"
        grep -q "^EXIT STATUS" "$scratch/man.out" || fail "the manual page of $tool has no EXIT STATUS"
        grep -q "Test Tevrani $version" "$scratch/man.out" || fail "the manual page of $tool is not of version $version"
    fi
done

# The copyright file and the changelog, where Debian keeps them.
doc=$top/share/doc/tevrani
[ -s "$doc/copyright" ] || fail "share/doc/tevrani/copyright is not installed"
[ -s "$doc/changelog.gz" ] || [ -s "$doc/changelog" ] || fail "share/doc/tevrani/changelog is not installed"

[ "$failures" -eq 0 ] || exit 1
echo "install tree: all checks passed"
