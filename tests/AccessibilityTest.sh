#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window with a real assistive-technology client: the program on a virtual X display with a
# D-Bus session of its own and the AT-SPI registry, its accessibility on (as a screen reader
# would turn it on), and AccessibilityClient.py reading it through pyatspi.
#
#   AccessibilityTest.sh PROGRAM DATA_DIR
# Runs itself again inside dbus-run-session.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$1 data=$2
if [ -z "${TEVRANI_IN_DBUS_SESSION:-}" ]; then
    TEVRANI_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/X11Session.sh"

# The system's Python carries pyatspi (Debian's python3-pyatspi); another python3 first on the
# PATH may not.
python=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "FAIL: no python3 with pyatspi (Debian package python3-pyatspi)" >&2; exit 1; }

x11_test_begin

x11_start "$scratch"
mkdir "$scratch/run"
cp "$data"/psiho.00[2-6] "$scratch/run/"
# The AT-SPI bus and its registry start on demand, when the program asks the session bus for them.
(cd "$scratch/run" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program") \
    >"$scratch/program.log" 2>&1 &
program_pid=$!
window_shown() { [ -n "$(main_window)" ]; }
wait_for window_shown || { cat "$scratch/program.log" >&2; echo "FAIL: the main window did not appear" >&2; exit 1; }
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

if ! "$python" "$here/AccessibilityClient.py"; then
    cat "$scratch/program.log" >&2
    exit 1
fi
echo "accessibility: an AT-SPI client read the window, its menus and the board's eight blocks"
