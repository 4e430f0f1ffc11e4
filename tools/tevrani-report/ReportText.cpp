// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/tevrani-report/ReportText.h"

#include <QByteArrayView>
#include <QStringDecoder>

QString DecodeReportText(std::string_view windows1250)
{
    // A fresh decoder for each call, so nothing carries from one report to the next; every byte is
    // decoded in one call.
    QStringDecoder decoder("windows-1250");
    return decoder(QByteArrayView(windows1250.data(), static_cast<qsizetype>(windows1250.size())));
}
