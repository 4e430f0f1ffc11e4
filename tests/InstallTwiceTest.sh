#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's two installs from one build tree: one by root (`sudo cmake --install build`), then
# one by a user into a prefix of their own (`cmake --install build --prefix ~/.local`). Both
# succeed, and each desktop entry names the programs of its own prefix. Both install into a
# temporary DESTDIR. As root the second install runs as the user `nobody`, for whom the build
# folder is made writable for its while, as a user's own build folder is; otherwise the first
# install's list of installed files is made read-only, as root's would be for this user.
#
#   InstallTwiceTest.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
id=ro.tevrani.TestTevrani

scratch=$(mktemp -d)
chmod 755 "$scratch"
restore=()
cleanup() {
    local command
    for command in "${restore[@]}"; do eval "$command"; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# The first install, as this user.
if ! DESTDIR=$scratch/system "$cmake" --install "$build" --prefix /usr/local >"$scratch/first.log" 2>&1; then
    cat "$scratch/first.log" >&2
    echo "FAIL: the first install failed" >&2
    exit 1
fi

# The second, by another user, into a prefix of that user's.
mkdir -p "$scratch/user"
manifest=$build/install_manifest.txt
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$scratch/user"
    restore+=("chown $(stat -c %u:%g "$build") '$build'")
    chown nobody "$build"
    # A folder on the way that others may not enter (a clone inside a folder of mktemp's, say)
    # lets the user through for the test's while: it reaches the build tree as in its own home.
    dir=$build
    while [ "$dir" != / ]; do
        dir=$(dirname "$dir")
        if [ -z "$(find "$dir" -maxdepth 0 -perm -o+x)" ]; then
            restore+=("chmod o-x '$dir'")
            chmod o+x "$dir"
        fi
    done
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
else
    chmod a-w "$manifest"
fi
if ! "${as_user[@]}" env DESTDIR="$scratch/user" "$cmake" --install "$build" --prefix /home/user/.local \
        >"$scratch/second.log" 2>&1; then
    cat "$scratch/second.log" >&2
    echo "FAIL: the second install, by another user into a prefix of their own, failed" >&2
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
