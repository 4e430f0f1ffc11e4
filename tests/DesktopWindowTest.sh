#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's window as a user meets it on an X11 desktop: a virtual display (Xvfb) with a
# window manager (openbox) that frames windows and keeps room for panels (a work area smaller
# than the screen). The program is a copy beside a qt.conf whose plugin folder holds the X11
# platform plugin alone, so no image-format or icon-engine plugin can be loaded. Checks that
#   - Qt looked for plugins in that folder only;
#   - the window has its icon, at the sizes built into the program;
#   - the whole window, frame and title bar included, is centred on the work area.
#
#   DesktopWindowTest.sh PROGRAM XCB_PLATFORM_PLUGIN DATA_DIR
set -euo pipefail
program=$1 xcb_plugin=$2 data=$3

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Waits up to 20 seconds for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

app=$scratch/app
mkdir -p "$app/plugins/platforms" "$scratch/run"
cp "$program" "$app/tevrani"
cp "$xcb_plugin" "$app/plugins/platforms/"
printf '[Paths]\nPlugins = plugins\n' >"$app/qt.conf"
cp "$data"/psiho.00[2-6] "$scratch/run/"

# A display of our own: Xvfb picks a free number and writes it. By default an X server resets
# whenever its last client leaves, and a client that connects during the reset (openbox or the
# program, while xprop polls) is dropped: -noreset keeps the server as it is.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
wait_for test -s "$scratch/display" || { cat "$scratch/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
display_open() { xprop -root _NET_SUPPORTED >/dev/null 2>&1 || xprop -root -len 0 >/dev/null 2>&1; }
wait_for display_open || { cat "$scratch/xvfb.log" >&2; echo "FAIL: cannot open $DISPLAY" >&2; exit 1; }

# Panels would take 200 pixels on the left and 64 at the top.
cat >"$scratch/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>64</top><bottom>0</bottom><left>200</left><right>0</right></margins>
</openbox_config>
XML
openbox --config-file "$scratch/rc.xml" >"$scratch/openbox.log" 2>&1 &
pids+=($!)
workarea() { xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4; }
work_area_set() { [ "$(workarea)" = "200 64 1080 960" ]; }
wait_for work_area_set || { cat "$scratch/openbox.log" >&2; echo "FAIL: no window manager" >&2; exit 1; }

# In the sanitizer build: the system's libxkbcommon-x11 hands strndup a buffer without a NUL,
# which AddressSanitizer's strict strndup check reports; the program's own code stays checked.
if [ -n "${ASAN_OPTIONS+set}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0"
fi
cd "$scratch/run"
env -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORM=xcb QT_DEBUG_PLUGINS=1 \
    "$app/tevrani" >"$scratch/program.log" 2>&1 &
pids+=($!)
cd - >/dev/null

# The main window: named "Test Tevrani", of class "tevrani", not Qt's 1 x 1 helper window.
main_window() {
    xwininfo -root -tree | awk '/\("tevrani" "Test Tevrani"\)/ && !/ 1x1\+/ && !id { id = $1 } END { print id }'
}
window_shown() { [ -n "$(main_window)" ]; }
if ! wait_for window_shown; then
    cat "$scratch/program.log" >&2
    echo "FAIL: the main window did not appear" >&2
    exit 1
fi
id=$(main_window)

# Plugins: only the folder of qt.conf (and the program's own folder) were searched.
searched=$(sed -n 's/.*checking directory path "\([^"]*\)".*/\1/p' "$scratch/program.log" | sort -u)
[ -n "$searched" ] || fail "QT_DEBUG_PLUGINS showed no plugin search"
outside=$(echo "$searched" | grep -v "^$app/" || true)
[ -z "$outside" ] || fail "Qt searched plugin folders outside the copy: $outside"

# The icon: the window carries it, at the sizes of the PNGs built in.
icon_sizes=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)
echo "icon: $icon_sizes"
for size in 16 32 48; do
    [[ $icon_sizes == *"Icon ($size x $size)"* ]] || fail "the window has no ${size}x$size icon"
done

# Centred: twice the distance between the frame's centre and the work area's centre, in each
# direction, is at most 2 (one pixel, for odd sizes). The frame is known once the window manager
# has framed the window, so the program may move it once more: wait for that.
offsets() {
    local l r t b x y w h wx wy ww wh
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    [ -n "${b:-}" ] || return 1
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $4 }')
    w=$(xwininfo -id "$id" | awk '/Width:/ { print $2 }')
    h=$(xwininfo -id "$id" | awk '/Height:/ { print $2 }')
    read -r wx wy ww wh < <(workarea)
    echo "$((2 * (x - l) + w + l + r - 2 * wx - ww)) $((2 * (y - t) + h + t + b - 2 * wy - wh))" \
        "(frame $((w + l + r))x$((h + t + b))+$((x - l))+$((y - t)), work area ${ww}x$wh+$wx+$wy)"
}
centred() {
    local dx dy rest
    read -r dx dy rest < <(offsets) || return 1
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
if wait_for centred; then
    echo "centred: $(offsets | cut -d' ' -f3-)"
else
    fail "the window is not centred on the work area: twice the offset (x y) $(offsets || echo 'unknown: no frame')"
fi

[ "$failures" -eq 0 ] || exit 1
echo "desktop window: all checks passed"
