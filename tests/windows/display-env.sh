# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the Windows window tests: a virtual X display of their own, and what they read off it.
#   display_start DIR    starts Xvfb (no window manager: Wine draws its windows' frames itself)
#   wait_for CMD...      retries CMD for up to 30 seconds
#   main_window          the id of the visible window named "Test Tevrani" that holds the board
#   board_box            the board's grey area on the screen, as WIDTHxHEIGHT+X+Y
#   screenshot FILE      the whole screen as PNG, when TEVRANI_SCREENSHOTS names a folder
display_pids=()
display_stop() {
    local pid
    for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

display_start() {
    local dir=$1
    # -noreset: a client connecting while the server resets after its last client left is dropped.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    display_pids+=($!)
    wait_for test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$dir/display")"
}

wait_for() {
    for _ in $(seq 150); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The board before a test, and behind the blocks, is the colour 0x797979: the box around that
# colour is the board's area (the client area under the menu bar).
board_box() {
    xwd -root -silent | convert xwd:- -fill black +opaque '#797979' -format '%@' info: 2>/dev/null
}

visible_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }

screenshot() {
    [ -n "${TEVRANI_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$TEVRANI_SCREENSHOTS"
    xwd -root -silent | convert xwd:- "$TEVRANI_SCREENSHOTS/$1"
}
