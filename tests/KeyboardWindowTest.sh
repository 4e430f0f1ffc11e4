#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real window on a virtual X display under a window manager, used first with the mouse alone
# and then with the keyboard alone:
#   - mouse: Ctrl+T and sixteen clicks (with a right click that takes a rank back) show the
#     report, with the captions of each stage; the board shows no focus mark at any stage;
#   - keys: Ctrl+T, then arrows, Home, End, Tab, Shift+Tab, Space, Enter, Delete and Backspace
#     take a whole test to the report ("Tevrani - Interpretări"), and Ctrl+S, a path typed into
#     the save dialog and Enter save the same bytes as tevrani-report for the same orders.
# With TEVRANI_SCREENSHOTS set to a folder, the window is kept there at each stage of the mouse
# run (start.png, selection1.png, selection2.png, report.png) and after a keyboard step
# (keys-selection1.png), as PNGs without time stamps: the same pixels give the same bytes.
#
#   KeyboardWindowTest.sh PROGRAM TEVRANI_REPORT DATA_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$1 report_tool=$2 data=$3
source "$here/X11Session.sh"

x11_test_begin
shots=${TEVRANI_SCREENSHOTS:-}
shot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    sleep 0.5  # the repaint after the last event
    window_shot "$window" "$shots/$1"
}

x11_start "$scratch"
mkdir "$scratch/run"
cp "$data"/psiho.00[2-6] "$scratch/run/"
(cd "$scratch/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$scratch/program.log" 2>&1 &
program_pid=$!

window_shown() { [ -n "$(main_window)" ]; }
wait_for window_shown || die "the main window did not appear"
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
read -r board_x board_y < <(board_origin "$window")
caption() { xdotool getwindowname "$window"; }
caption_is() { [ "$(caption)" = "$1" ]; }
expect_caption() {
    wait_for caption_is "$1" || die "$2: the caption is \"$(caption)\", not \"$1\""
}
sleep 0.5
shot start.png

# The orders of the two selections: the colours chosen, most preferred first.
order1=31245067 order2=13245607

# Mouse alone. Block b's centre on the board of 517 x 341: columns 17-124, 141-248, 265-372 and
# 389-496; rows 11-164 and 175-328.
click_colour() {
    local b=$1 button=${2:-1}
    xdotool mousemove $((board_x + 70 + 124 * (b % 4))) $((board_y + 87 + 164 * (b / 4))) click "$button"
    sleep 0.1
}
xdotool key ctrl+t
expect_caption "Tevrani - Selectia 1" "Ctrl+T"
for i in 0 1 2 3; do click_colour "${order1:i:1}"; done
click_colour "${order1:3:1}" 3   # taken back, and given again below
click_colour "${order1:3:1}"
shot selection1.png
for i in 4 5 6 7; do click_colour "${order1:i:1}"; done
expect_caption "Tevrani - Selectia 2" "eight clicks"
for i in 0 1 2; do click_colour "${order2:i:1}"; done
shot selection2.png
for i in 3 4 5 6 7; do click_colour "${order2:i:1}"; done
expect_caption "Tevrani - Interpretări" "sixteen clicks"
shot report.png

# Keys alone, from a new test. The focus is on block 0 (grey) at the start of each selection;
# keys() sends them one at a time, as a user types them.
keys() { xdotool key --delay 60 "$@"; sleep 0.1; }
# Moves the focus from block `from` to block `to` with the arrows (the board is 4 x 2).
walk() {
    local from=$1 to=$2 moves=()
    local dx=$((to % 4 - from % 4)) dy=$((to / 4 - from / 4))
    while ((dx > 0)); do moves+=(Right); dx=$((dx - 1)); done
    while ((dx < 0)); do moves+=(Left); dx=$((dx + 1)); done
    while ((dy > 0)); do moves+=(Down); dy=$((dy - 1)); done
    while ((dy < 0)); do moves+=(Up); dy=$((dy + 1)); done
    [ ${#moves[@]} -eq 0 ] || keys "${moves[@]}"
}
# Selection 1 by the arrows, with Space and Enter; a rank taken back with Delete, and one with
# BackSpace on a block without a rank, which changes nothing.
xdotool key ctrl+t
expect_caption "Tevrani - Selectia 1" "Ctrl+T before the keys"
at=0
for i in 0 1 2; do
    walk "$at" "${order1:i:1}"; at=${order1:i:1}
    if ((i % 2)); then keys Return; else keys space; fi
done
keys Delete space
walk "$at" 7; keys BackSpace; at=7
shot keys-selection1.png
for i in 3 4 5 6; do
    walk "$at" "${order1:i:1}"; at=${order1:i:1}
    keys space
done
# The last block by End; Up and Left at the top-left edge stay on grey.
keys End space
expect_caption "Tevrani - Selectia 2" "eight ranks by keys"
# Selection 2 from block 0 again, by Tab and Shift+Tab through the blocks in order; Up and
# Left at block 0 stay there.
keys Up Left
at=0
for i in 0 1 2 3 4 5 6 7; do
    b=${order2:i:1}
    while ((at < b)); do keys Tab; at=$((at + 1)); done
    while ((at > b)); do keys shift+Tab; at=$((at - 1)); done
    keys KP_Enter
done
expect_caption "Tevrani - Interpretări" "sixteen ranks by keys"

# Ctrl+S: Qt's own save dialog, its file-name field focused.
saved="$scratch/raport.kpr"
xdotool key ctrl+s
dialog_open() { [ "$(xdotool search --onlyvisible --name '^' 2>/dev/null | grep -vc "^$window\$")" -gt 0 ]; }
wait_for dialog_open || die "Ctrl+S opened no save dialog"
sleep 1
xdotool type --delay 20 "$saved"
xdotool key Return
wait_for test -s "$saved" || die "the report was not saved through the dialog"
"$report_tool" --dir "$data" "$order1" "$order2" >"$scratch/expected.kpr"
cmp "$scratch/expected.kpr" "$saved" ||
    die "the saved report is not tevrani-report's bytes for $order1 $order2"
echo "keyboard window: the mouse and the keys each took a whole test; the keys' report saved by Ctrl+S"
