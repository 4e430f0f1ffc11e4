// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tevrani {

// Sets up the application object as the program runs it: its name (which titles the error box,
// and is not appended to window titles: that would be the display name), its version, the
// desktop entry's name (so the desktop matches the window to its menu entry) and the window
// icon (built in, so it shows without any image plugin). The program's entry
// and the start-up benchmark's harness both call it, right after making the application.
void SetUpApplication();

} // namespace tevrani
