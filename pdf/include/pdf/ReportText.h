// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string_view>

// Report text (Windows-1250 bytes, as the report holds it) as Unicode, as the printable report
// shows it: every byte gives one character; nothing is dropped.
QString DecodeReportText(std::string_view windows1250);
