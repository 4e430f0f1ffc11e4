#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the licensing of the source tree: `reuse lint` passes (every file has its copyright and
# licence, every licence its text in LICENSES/), and the package's copyright file gives each file
# of the tree the licence that REUSE finds for it, each licence with a paragraph of its own.
# REUSE leaves out what git ignores, so the build folders inside the tree are not looked at.
#
#   LicensingTest.sh SOURCE_DIR COPYRIGHT_FILE
set -euo pipefail
source=$1 copyright=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! reuse --root "$source" lint >"$scratch/lint.log" 2>&1; then
    cat "$scratch/lint.log" >&2
    fail "reuse lint"
fi
tail -n 1 "$scratch/lint.log"

# The copyright file's Files patterns in order, one per line: PATTERN<TAB>LICENCE; and the names
# of its stand-alone License paragraphs, the ones with a text.
awk 'BEGIN { RS = ""; FS = "\n" }
     $1 ~ /^Files:/ {
         files = ""; licence = ""; in_files = 0
         for (i = 1; i <= NF; i++) {
             if ($i ~ /^Files:/) { files = substr($i, 7); in_files = 1 }
             else if ($i ~ /^[ \t]/ && in_files) { files = files " " $i }
             else { in_files = 0; if ($i ~ /^License:/) { licence = $i; sub(/^License:[ \t]*/, "", licence) } }
         }
         n = split(files, patterns, /[ \t]+/)
         for (j = 1; j <= n; j++) if (patterns[j] != "") print patterns[j] "\t" licence
     }' "$copyright" >"$scratch/patterns"
awk 'BEGIN { RS = ""; FS = "\n" }
     $1 ~ /^License:/ && NF > 1 { name = $1; sub(/^License:[ \t]*/, "", name); print name }' \
    "$copyright" >"$scratch/texts"
[ -s "$scratch/patterns" ] || fail "$copyright has no Files paragraphs"

while IFS=$'\t' read -r pattern licence; do
    grep -qxF "$licence" "$scratch/texts" || fail "the copyright file has no License paragraph for $licence ($pattern)"
done <"$scratch/patterns"

# Debian's short name of an SPDX licence, where the two differ.
debian_name() {
    case $1 in
        GPL-3.0-or-later) echo GPL-3+ ;;
        *) echo "$1" ;;
    esac
}

# Each file that REUSE reports, with its licences (DEP-5 joins several with "and").
reuse --root "$source" spdx 2>/dev/null |
    awk '/^FileName: / { if (name != "") print name "\t" licences; name = substr($0, 13); sub(/^\.\//, "", name); licences = "" }
         /^LicenseInfoInFile: / { licences = licences (licences == "" ? "" : " ") substr($0, 20) }
         END { if (name != "") print name "\t" licences }' >"$scratch/files"
[ -s "$scratch/files" ] || fail "reuse spdx lists no files"

checked=0
while IFS=$'\t' read -r path licences; do
    expected=
    for licence in $(tr ' ' '\n' <<<"$licences" | sort -u); do
        expected+="${expected:+ and }$(debian_name "$licence")"
    done
    given=
    while IFS=$'\t' read -r pattern licence; do
        # shellcheck disable=SC2053 # the pattern is a glob: "*" also matches "/", as in DEP-5.
        [[ $path == $pattern ]] && given=$licence
    done <"$scratch/patterns"
    [ "$given" = "$expected" ] || fail "$path: the copyright file says '${given:-nothing}', REUSE says '$expected'"
    checked=$((checked + 1))
done <"$scratch/files"
echo "copyright file: $checked files agree with REUSE"

[ "$failures" -eq 0 ] || exit 1
echo "licensing: all checks passed"
