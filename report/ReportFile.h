// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/ReportLines.h"

#include <string>

// The saved report: every report line followed by CR LF, the bytes exactly as held; nothing
// else (no byte-order mark, no header). Its size is the sum of the line lengths plus two a line.
std::string ReportBytes(const TReportLines& lines);

// Why a save failed, in words for the user: the file and the reason. Empty on success.
struct TSaveResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

// Writes `bytes` to `path` atomically: a temporary file beside it takes every byte and replaces
// the target only when the whole content is written. On any failure (no permission, a directory
// or a device of that name, a full disk, a file-size limit) an existing file keeps its old
// content, no temporary file is left behind, and the result names the file and the reason.
TSaveResult SaveFileAtomically(const std::string& path, const std::string& bytes);
