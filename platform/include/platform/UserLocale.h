// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tevrani {

// The decimal separator of the user's locale, as one byte: on POSIX from Qt's locale data, by
// LC_ALL, then LC_NUMERIC, then LANG; on Windows from the user's regional settings. A locale
// whose separator is not a single ASCII character gets ".".
char UserDecimalSeparator();

} // namespace tevrani
