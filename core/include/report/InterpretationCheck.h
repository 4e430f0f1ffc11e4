// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tevrani {

// Checks interpretation files for their authors, by the reader's own rules.
//
// Errors: the program would fail or show garbage (a file missing or unreadable; a key line whose
// frequency field is no number, which stops the report; a byte that Windows-1250 does not
// define; a line longer than LongestFileLine, where the reader stops, and so does the check; a
// record larger than LongestRecord, where the report stops).
// Warnings: valid, but probably not what the author meant (an ordered pair with no
// record; a second record for a key, never shown; a line over 97 characters or a line end that
// is not CR LF, which older readers of the format cut; a line over 66 characters, which the
// report view may wrap at the window's starting size; in psiho.005 a record whose "%" and "$"
// are missing, out of order or doubled, or a "$" on the key line; text after a record's end
// marker that no key line claims, never shown; a frequency field that holds the user's decimal
// separator, which makes the file valid only where that is the user's separator).

struct TFinding {
    enum class TSeverity { Warning, Error };
    std::string file;  // as named to the user
    std::size_t line;  // 1-based; 0 for the file as a whole
    TSeverity severity;
    std::string message;
};

// The findings for one file's bytes, in line order; `fileName` decides the psiho.005 rules and
// names the file in the findings.
std::vector<TFinding> CheckInterpretationFile(std::string_view bytes, std::string_view fileName,
                                              char decimalSeparator);

// The findings for the five files in `directory`, file by file.
std::vector<TFinding> CheckInterpretationDirectory(const std::filesystem::path& directory,
                                                   char decimalSeparator);

// "FILE:LINE: error: MESSAGE", or "FILE: warning: MESSAGE" for the file as a whole.
std::string FormatFinding(const TFinding& finding);

} // namespace tevrani
