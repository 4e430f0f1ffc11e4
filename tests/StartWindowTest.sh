#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# ./run without a graphical session: its last step, scripts/start-window, says in one line that
# the window needs one and how to use a virtual display, and exits with 1; the program is not
# started, so Qt does not abort.
#
#   StartWindowTest.sh START_WINDOW PROGRAM DATA_DIR
set -uo pipefail
start=$1 program=$2 data=$3

said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 bash "$start" "$program" "$data" 2>&1)
status=$?
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "not one line"
case "$said" in
    *"needs a graphical session"*"xvfb-run ./run"*) ;;
    *) fail "it does not say that a graphical session is needed and how to use a virtual display" ;;
esac
[ "$failures" -eq 0 ] || { printf 'it said:\n%s\n' "$said" >&2; exit 1; }
echo "without a display: $said"
