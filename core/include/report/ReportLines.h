// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace tevrani {

// The report: its lines in order, each the bytes exactly as assembled (Windows-1250 text from
// the interpretation files and the program's own ASCII texts). Lines are only ever appended.
using TReportLines = std::vector<std::string>;

// The saved report: every report line followed by CR LF, the bytes exactly as held; nothing
// else (no byte-order mark, no header).
std::string ReportBytes(const TReportLines& lines);

} // namespace tevrani
