#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack into a temporary folder and checks its control fields
# (name, version, computed library dependencies) and its contents: everything `cmake --install`
# installs, under /usr, owned by root, with a desktop entry that names the /usr paths, the
# copyright file and a changelog of this version. Then Debian's package checker, lintian, must
# find no error and no warning but the one allowed (see below).
#
#   DebianPackageTest.sh CPACK BUILD_DIR SOURCE_DIR VERSION ICON_SIZE...
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4
icon_sizes=("${@:5}")  # the sizes of the hicolor PNGs, as the build has them
[ ${#icon_sizes[@]} -gt 0 ] || { echo "usage: no icon sizes given" >&2; exit 2; }
id=ro.tevrani.TestTevrani

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Built with a umask that keeps everything private: the modes in the package must not follow it.
if ! (umask 077 && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack -G DEB failed" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/tevrani_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); made: $(ls "$scratch/out")" >&2
    exit 1
fi
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tevrani ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Computed from the programs' libraries, and the plugins Qt loads at run time (the platforms, the
# register's SQL drivers). The window icon is built into the program: no SVG plugin.
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' >"$scratch/depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 qt6-qpa-plugins \
               libqt6sql6-sqlite libqt6sql6-psql; do
    grep -qxF "$package" "$scratch/depends" || fail "Depends does not name $package"
done
if grep -qxF libqt6svg6 "$scratch/depends"; then
    fail "Depends names libqt6svg6, which the program does not use"
fi
echo "$depends" | grep -Eq "libqt6widgets6 \(>= [0-9]" || fail "Depends gives libqt6widgets6 no version: not computed by dpkg-shlibdeps"

# Contents.
dpkg-deb -c "$deb" >"$scratch/contents"
awk '{ print $6 }' "$scratch/contents" >"$scratch/paths"
expected=(
    ./usr/bin/tevrani ./usr/bin/tevrani-report ./usr/bin/tevrani-register ./usr/bin/psiho-check
    ./usr/share/tevrani/psiho.002 ./usr/share/tevrani/psiho.003 ./usr/share/tevrani/psiho.004
    ./usr/share/tevrani/psiho.005 ./usr/share/tevrani/psiho.006
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    ./usr/share/man/man1/tevrani.1.gz ./usr/share/man/man1/tevrani-report.1.gz
    ./usr/share/man/man1/tevrani-register.1.gz ./usr/share/man/man1/psiho-check.1.gz
    ./usr/share/doc/tevrani/copyright ./usr/share/doc/tevrani/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$scratch/paths" || fail "the package does not hold $path"
done
grep -q '^\./usr/local' "$scratch/paths" && fail "the package installs under /usr/local"
not_root=$(awk '$2 != "root/root"' "$scratch/contents")
[ -z "$not_root" ] || fail "files not owned by root: $not_root"
for program in tevrani tevrani-report tevrani-register psiho-check; do
    grep -Eq "^-rwxr-xr-x .* \./usr/bin/$program$" "$scratch/contents" || fail "/usr/bin/$program is not mode 755"
done

# The installed desktop entry starts /usr/bin/tevrani in /usr/share/tevrani, whatever prefix the
# build was configured with; the files there are ours, unchanged.
dpkg-deb -x "$deb" "$scratch/root"
desktop=$scratch/root/usr/share/applications/$id.desktop
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/bin/tevrani ] || fail "Exec is not /usr/bin/tevrani"
[ "$(sed -n 's/^Path=//p' "$desktop")" = /usr/share/tevrani ] || fail "Path is not /usr/share/tevrani"
for n in 2 3 4 5 6; do
    cmp -s "$source/data/psiho.00$n" "$scratch/root/usr/share/tevrani/psiho.00$n" || fail "psiho.00$n differs from data/"
done

# The copyright file is machine-readable; the changelog's latest entry is this package's version.
head -n 1 "$scratch/root/usr/share/doc/tevrani/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file does not start with the machine-readable format's Format line"
gzip -dc "$scratch/root/usr/share/doc/tevrani/changelog.gz" >"$scratch/changelog"
for entry in "Source tevrani" "Version $version"; do
    read -r name value <<<"$entry"
    got=$(dpkg-parsechangelog -l "$scratch/changelog" -S "$name")
    [ "$got" = "$value" ] || fail "the changelog's latest entry has $name '$got', not '$value'"
done

# Debian's package checker, every finding shown. No error and no warning may remain but one: the
# Maintainer field names no mail address (malformed-contact), since the project has none yet.
if lintian --fail-on none --pedantic --display-info "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err"; then
    echo "lintian:"
    sed 's/^/    /' "$scratch/lintian.log"
    findings=$(grep -E '^[EW]: ' "$scratch/lintian.log" | grep -vE '^E: tevrani: malformed-contact Maintainer ' || true)
    [ -z "$findings" ] || fail "lintian finds: $findings"
else
    cat "$scratch/lintian.err" >&2
    fail "lintian could not check the package"
fi

[ "$failures" -eq 0 ] || exit 1
echo "debian package: all checks passed"
