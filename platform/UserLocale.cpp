// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/UserLocale.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QLocale>
#include <QString>
#endif

namespace tevrani {

#ifdef _WIN32

// The user's regional settings, as Qt's system locale reads them on Windows; no Qt needed.
char UserDecimalSeparator()
{
    wchar_t point[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 8);
    if (length == 2 && point[0] > 0x20 && point[0] < 0x7F)
        return static_cast<char>(point[0]);
    return '.';
}

#else

char UserDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7F)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

#endif

} // namespace tevrani
