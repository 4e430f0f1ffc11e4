// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/ReportText.h"

#include "report/Windows1250.h"

namespace tevrani {

QString DecodeReportText(std::string_view windows1250)
{
    return CommaBelowLetters(QString::fromStdU16String(Windows1250ToUtf16(windows1250)));
}

QString CommaBelowLetters(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x0218); break;  // Ş
        case 0x015F: c = QChar(0x0219); break;  // ş
        case 0x0162: c = QChar(0x021A); break;  // Ţ
        case 0x0163: c = QChar(0x021B); break;  // ţ
        default: break;
        }
    }
    return text;
}

} // namespace tevrani
