// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tevrani {

// The PDF is set in Liberation Sans and Serif. Where the program travels with them, in fonts/
// beside the executable (the Windows deployment: Windows has no Liberation fonts, and Qt's
// offscreen platform there sees no system font at all), they are loaded as application fonts;
// elsewhere the system's fonts serve and nothing is loaded. Needs a QGuiApplication. Returns how
// many font files were loaded.
int LoadFontsBesideProgram();

} // namespace tevrani
