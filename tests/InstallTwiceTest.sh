#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's two installs from one build tree: one by root (`sudo cmake --install build`), then
# one by a user into a prefix of their own (`cmake --install build --prefix ~/.local`). Both
# succeed, and each desktop entry names the programs of its own prefix. Both install into a
# temporary DESTDIR. The second works on a copy of the build tree in a folder of its own (what
# the install reads of the build and source trees, its scripts pointed at the copy): as root it
# runs as the user `nobody`, who owns that copy as a user owns their build folder, beside the
# first install's list of installed files, which stays root's; otherwise that list is made
# read-only, as root's would be for this user. Nothing on the host changes: no owner or
# permission of the build folder or of any folder above it.
#
#   InstallTwiceTest.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$(cd "$2" && pwd)
id=ro.tevrani.TestTevrani
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")

# The owner and permissions of the build folder and of every folder above it, before and after.
host_folders() {
    local dir=$build
    while :; do stat -c '%n %a %u %g' "$dir"; [ "$dir" = / ] && break; dir=$(dirname "$dir"); done
}
host_before=$(host_folders)

# In /tmp, which every user may enter, whatever TMPDIR is.
scratch=$(mktemp -d /tmp/tevrani-install-twice.XXXXXX)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# The first install, as this user.
if ! DESTDIR=$scratch/system "$cmake" --install "$build" --prefix /usr/local >"$scratch/first.log" 2>&1; then
    cat "$scratch/first.log" >&2
    echo "FAIL: the first install failed" >&2
    exit 1
fi

# The copy: the install scripts, every file they name in the build or the source tree, and the
# first install's list, each at its place under copy/build or copy/source.
copy=$scratch/copy
scripts=$(cd "$build" && find . -name cmake_install.cmake -o -name InstallDesktopEntry.cmake)
for script in $scripts install_manifest.txt; do
    mkdir -p "$copy/build/$(dirname "$script")"
    cp -p "$build/$script" "$copy/build/$script"
done
for tree in "$build" "$source_dir"; do
    named=$(cd "$build" && grep -ohE "\"$tree/[^\"\$]*\"" $scripts | tr -d '"' | sort -u)
    for file in $named; do
        [ -e "$file" ] || continue
        case $tree in "$build") place=$copy/build/${file#"$build"/} ;; *) place=$copy/source/${file#"$source_dir"/} ;; esac
        mkdir -p "$(dirname "$place")"
        cp -pR "$file" "$place"
    done
done
(cd "$copy/build" && FROM=$build TO=$copy/build SRC=$source_dir TOSRC=$copy/source \
    perl -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/g; s/\Q$ENV{SRC}\E/$ENV{TOSRC}/g' $scripts)
manifest=$copy/build/install_manifest.txt

# The second, by another user, into a prefix of that user's.
mkdir -p "$scratch/user"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$copy" "$scratch/user"
    chown root "$manifest"
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
else
    chmod a-w "$manifest"
fi
if ! "${as_user[@]}" env DESTDIR="$scratch/user" "$cmake" --install "$copy/build" --prefix /home/user/.local \
        >"$scratch/second.log" 2>&1; then
    cat "$scratch/second.log" >&2
    echo "FAIL: the second install, by another user into a prefix of their own, failed" >&2
    exit 1
fi
if grep -rlF "$build" "$copy/build" --include=cmake_install.cmake >/dev/null; then
    echo "FAIL: the copy's install scripts still name the build tree" >&2
    exit 1
fi

if [ "$(host_folders)" != "$host_before" ]; then
    echo "FAIL: the test changed the owner or permissions of the build folder or a folder above it" >&2
    exit 1
fi

failures=0
for place in "system/usr/local" "user/home/user/.local"; do
    entry=$scratch/$place/share/applications/$id.desktop
    prefix=/${place#*/}
    exec_line=$(sed -n 's/^Exec=//p' "$entry" 2>/dev/null || true)
    if [ "$exec_line" != "$prefix/bin/tevrani" ]; then
        echo "FAIL: the desktop entry under $prefix starts '$exec_line', not $prefix/bin/tevrani" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "two installs by two users from one build tree: both succeeded"
