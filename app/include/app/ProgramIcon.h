// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace tevrani {

// The program's cube icon for its windows and its task-bar button: the PNG renderings of the
// drawing at every size the build makes, built into the program as resources. Qt reads PNG
// itself, so no image plugin is needed at run time. A null icon when the build had no QtSvg to
// render them.
QIcon ProgramIcon();

} // namespace tevrani
