// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/ReportLines.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tevrani {

// Why a save failed, in words for the user: the file and the reason (FileErrorText). Empty on
// success.
struct TSaveResult {
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Writes `bytes` to `path`, atomically wherever the folder may be written: a temporary file
// beside the target takes every byte and replaces the target only when the whole content is
// written; an existing file keeps its old content on any failure (a full disk, a file-size limit),
// and no temporary file is left behind. Where the folder may not be written but the file may,
// the file itself is rewritten in place (keeping its owner and links); only then is its old
// content at risk, and a failed write is still reported. What cannot be written at all (no
// permission, a directory or a device of that name) is left as it was. On failure the result
// names the file and the reason.
//
// The path is taken as the system holds it (bytes on POSIX, wide characters on Windows), so
// that any name the system allows is written under exactly that name.
//
// The new name is made durable (the folder is synced after the rename, where the system has it),
// and the temporary files that earlier saves of the same target left behind when they were killed
// midway are removed first: only files named as this program names the temporary files of that
// target (".tevrani-" and 16 hexadecimal digits for the target's name, "-", 8 of [0-9a-z],
// ".tmp"), regular and this user's; nothing else.
TSaveResult SaveFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// For the command-line tools: a character device or a pipe named as the output (/dev/null,
// /dev/stdout on a pipe, a FIFO) is written to as it is, as any program writes to it; anything
// else is saved by SaveFileAtomically.
TSaveResult WriteOutputFile(const std::filesystem::path& path, const std::string& bytes);

// The name that a save of `target` gives its temporary file, beside it, with `salt`.
std::filesystem::path TemporaryFileName(const std::filesystem::path& target, std::uint32_t salt);

} // namespace tevrani
