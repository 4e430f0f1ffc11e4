# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the Windows tests: Wine and a prefix of its own.
#   wine_prefix_start   makes a fresh prefix, unless WINEPREFIX names one that a calling test
#                       made (the tests run one after another in one prefix)
#   wine_prefix_stop    ends every Wine process in the prefix, and removes the prefix if this
#                       shell made it; for the caller's EXIT trap
#   winpath PATH        the Windows form of a Linux path (Z:\...)
wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would ask to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_prefix_start() {
    if [ -n "${TEVRANI_WINE_PREFIX_OWNER:-}" ]; then
        return 0
    fi
    WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tevrani-wine.XXXXXX")"
    export WINEPREFIX TEVRANI_WINE_PREFIX_OWNER=$$
    env -u DISPLAY "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver" -w
}

wine_prefix_stop() {
    "$wineserver" -k >/dev/null 2>&1 || true
    if [ "${TEVRANI_WINE_PREFIX_OWNER:-}" = "$$" ]; then
        rm -rf "$WINEPREFIX"
    fi
}

winpath() {
    local path
    path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    printf 'Z:%s' "${path//\//\\}"
}
