#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The register in the real window on a virtual X display under a window manager: two tests taken
# with the mouse and kept by Ctrl+R (a name and a note typed into the keep dialog), then
# "Registrul testelor..." from the menu by its keys, both tests selected from the keyboard and
# compared. The register is the default one under a scratch XDG_DATA_HOME; tevrani-register reads
# it back. With TEVRANI_SCREENSHOTS set to a folder, the register's dialog (register.png) and the
# comparison (compare.png) are kept there as PNGs.
#
#   RegisterXWindowTest.sh PROGRAM TEVRANI_REGISTER DATA_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$1 register_tool=$2 data=$3
source "$here/X11Session.sh"

x11_test_begin
shots=${TEVRANI_SCREENSHOTS:-}
shot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    sleep 0.5  # the repaint after the last event
    window_shot "$1" "$shots/$2"
}

x11_start "$scratch"
mkdir "$scratch/run" "$scratch/data" "$scratch/config"
cp "$data"/psiho.00[2-6] "$scratch/run/"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
registry="$XDG_DATA_HOME/Test Tevrani/registru.sqlite"
(cd "$scratch/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$scratch/program.log" 2>&1 &
program_pid=$!

window_shown() { [ -n "$(main_window)" ]; }
wait_for window_shown || die "the main window did not appear"
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
read -r board_x board_y < <(board_origin "$window")
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(named "$1")" ]; }
gone() { [ -z "$(named "$1")" ]; }
sleep 0.5

click_colour() {
    xdotool mousemove $((board_x + 70 + 124 * ($1 % 4))) $((board_y + 87 + 164 * ($1 / 4))) click 1
    sleep 0.1
}
# A whole test with the mouse, kept by Ctrl+R under `person` with `note`.
take_and_keep() {
    local order1=$1 order2=$2 person=$3 note=$4 i
    xdotool key ctrl+t
    wait_for caption_is "Tevrani - Selectia 1" || die "Ctrl+T"
    for i in 0 1 2 3 4 5 6 7; do click_colour "${order1:i:1}"; done
    for i in 0 1 2 3 4 5 6 7; do click_colour "${order2:i:1}"; done
    wait_for caption_is "Tevrani - Interpretări" || die "sixteen clicks showed no report"
    xdotool key ctrl+r
    wait_for shown "Pastreaza in registru" || die "Ctrl+R asked nothing"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$person"
    xdotool key Tab
    xdotool type --delay 20 "$note"
    xdotool key Return
    wait_for gone "Pastreaza in registru" || die "the keep dialog stayed"
}
take_and_keep 01234567 76543210 P-017 "primul test"
[ -f "$registry" ] || die "no register after Ctrl+R"
take_and_keep 31245067 13245607 P-017 retest

# The register's dialog by the menu's keys; the two tests selected from the keyboard.
xdotool key alt+r
sleep 0.3
xdotool key r
wait_for shown "Registrul testelor" || die "the menu opened no register dialog"
dialog=$(named "Registrul testelor")
sleep 0.3
xdotool key Tab Home shift+Down
shot "$dialog" register.png
xdotool key alt+c
wait_for shown "Compararea a doua teste" || die "Compara showed no comparison"
shot "$(named "Compararea a doua teste")" compare.png
xdotool key Escape
wait_for gone "Compararea a doua teste" || die "the comparison stayed"
xdotool key Escape
wait_for gone "Registrul testelor" || die "the register dialog stayed"

# Without --db: the tool finds the register the window kept to, the same default file.
listed=$("$register_tool" list | cut -f3-6)
expected=$(printf 'P-017\t31245067\t13245607\tretest\nP-017\t01234567\t76543210\tprimul test')
[ "$listed" = "$expected" ] || die "the register holds: $listed"
echo "register window: two tests kept by Ctrl+R, listed, selected and compared"
