# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests that use the real window on a virtual X display of their own, as
# DesktopWindowTest.sh does: Xvfb (-noreset, so that no client is dropped while the server
# resets) and openbox, which frames the window and gives it the keyboard focus.
#   x11_start DIR        starts both; DISPLAY names the new display; x11_stop ends them
#   wait_for CMD...      retries CMD for up to 20 seconds
#   main_window          the id of the program's main window "Test Tevrani" (any caption that
#                        starts "Test Tevrani" or "Tevrani - "), not Qt's 1 x 1 helper window
#   board_origin         "X Y": the board's top-left corner on the screen (the bottom 517 x 341
#                        of the window's client area, under the menu bar)
#   window_shot ID FILE  the window's pixels as a PNG without time stamps, so that two shots of
#                        the same pixels are the same bytes
x11_pids=()
x11_stop() {
    local pid
    for pid in "${x11_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    x11_pids=()
}

# In the sanitizer build: the system's libxkbcommon-x11 hands strndup a buffer without a NUL,
# which AddressSanitizer's strict strndup check reports; the program's own code stays checked.
if [ -n "${ASAN_OPTIONS+set}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0"
fi

wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# A test's scratch folder (`scratch`) and its clean-up at exit: the program started as
# `program_pid`, the display and its window manager, the folder. `die` fails the test with the
# program's own output.
x11_test_begin() {
    scratch=$(mktemp -d)
    program_pid=
    trap x11_test_end EXIT
}
x11_test_end() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    x11_stop
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
die() { echo "FAIL: $*" >&2; [ ! -s "$scratch/program.log" ] || cat "$scratch/program.log" >&2; exit 1; }

x11_start() {
    local dir=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    x11_pids+=($!)
    wait_for test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$dir/display")"
    wait_for xprop -root -len 0 >/dev/null 2>&1 || { echo "FAIL: cannot open $DISPLAY" >&2; exit 1; }
    openbox >"$dir/openbox.log" 2>&1 &
    x11_pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for wm_running || { cat "$dir/openbox.log" >&2; echo "FAIL: no window manager" >&2; exit 1; }
}

main_window() {
    xwininfo -root -tree | awk '/\("tevrani" "(Test Tevrani|Tevrani - [^"]*)"\)/ && !/ 1x1\+/ && !id { id = $1 } END { print id }'
}

board_origin() {
    local id=$1 x y h
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $4 }')
    h=$(xwininfo -id "$id" | awk '/Height:/ { print $2 }')
    echo "$x $((y + h - 341))"
}

window_shot() {
    xwd -id "$1" -silent | convert xwd:- -strip "png:$2"
}
