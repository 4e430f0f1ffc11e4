# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""An assistive-technology client of the running program, through AT-SPI (pyatspi): finds the
window "Test Tevrani", its menu entries and the eight named blocks of the board, prints the
tree it finds, then presses Space on the board with xdotool and reads the first block's state
change. Exits non-zero with a message when anything is missing.

    AccessibilityClient.py
"""

import subprocess
import sys
import time

import pyatspi

COLOURS = ["Gri", "Albastru", "Verde", "Ro\u0219u", "Galben", "Violet", "Maro", "Negru"]
ENTRIES = ["Test nou", "Salveaza raport", "Salveaza PDF...", "Iesire", "Informatii", "Despre..."]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(find, what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail(what)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1)


def line(node, depth):
    text = "  " * depth + node.getRoleName() + ' "' + (node.name or "") + '"'
    if node.description:
        text += ' (' + node.description + ')'
    return text


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is None:
            continue
        for window in children(app):
            if window is not None and window.name == "Test Tevrani":
                return app, window
    return None


def main():
    app, window = wait_for(application, 'no application with a window "Test Tevrani" on the bus')

    def board():
        for node, _ in walk(window):
            if node.getRole() == pyatspi.ROLE_LIST and node.name.startswith("Culorile testului"):
                return node
        return None

    # Ctrl+T starts a test: the blocks show, and the board names selection 1.
    subprocess.run(["xdotool", "key", "ctrl+t"], check=True)
    wait_for(lambda: board() and board().name == "Culorile testului, selec\u021Bia 1",
             "the board did not name selection 1 after Ctrl+T")

    print('AT-SPI tree of "%s":' % app.name)
    for node, depth in walk(window):
        print(line(node, depth))

    names = [node.name for node, _ in walk(window)]
    for entry in ENTRIES:
        if entry not in names:
            fail('no menu entry "%s"' % entry)
    blocks = children(board())
    if [b.name for b in blocks] != COLOURS:
        fail("the board's items are %s, not the eight colours" % [b.name for b in blocks])
    if any(b.description != "neales" for b in blocks):
        fail("a block has a rank before any press")

    grey = blocks[0]
    if not grey.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the first block is not focused at the start of the test")
    subprocess.run(["xdotool", "key", "space"], check=True)

    def ranked():
        grey.clearCache()
        return grey.description == "locul 1 \u00een selec\u021Bia 1"
    wait_for(ranked, 'the first block did not read "locul 1 \u00een selec\u021Bia 1" after Space')
    print('after Space: %s' % line(grey, 0).strip())
    if not grey.getState().contains(pyatspi.STATE_SELECTED):
        fail("the ranked block is not selected")

    subprocess.run(["xdotool", "key", "Right"], check=True)
    blue = blocks[1]

    def focused():
        blue.clearCache()
        return blue.getState().contains(pyatspi.STATE_FOCUSED)
    wait_for(focused, "the accessible focus did not follow Right to the second block")
    print("after Right: the focused block is %s" % blue.name)


main()
