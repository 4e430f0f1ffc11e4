# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the Windows tests: Wine and a prefix of its own.
#   wine_prefix_start   makes a fresh prefix (unless WINEPREFIX names one made by a caller) and
#                       removes it, with every Wine process in it, when the shell exits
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
    # shellcheck disable=SC2064
    trap "'$wineserver' -k >/dev/null 2>&1 || true; rm -rf '$WINEPREFIX'" EXIT
    env -u DISPLAY "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver" -w
}

winpath() {
    local path
    path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    printf 'Z:%s' "${path//\//\\}"
}
