// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/ReportText.h"

#include "report/Windows1250.h"

QString DecodeReportText(std::string_view windows1250)
{
    return QString::fromStdU16String(Windows1250ToUtf16(windows1250));
}
