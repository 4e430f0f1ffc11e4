// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tevrani {

// The folder in which a save dialog opens while no name has been confirmed in it: the current
// folder where the user may write it; otherwise (the installed program runs in its read-only
// data folder) the user's documents folder, or the home folder where that does not exist.
QString FirstSaveFolder();

} // namespace tevrani
