// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/FileLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tevrani {

// The key line and the record of an interpretation file: the one statement of the rules that the
// reader renders by and the checker checks by.
//
// Columns count from 0 on a line as the report renders it: its bytes, then two spaces for its
// line end. The empty line read after a final line end renders empty.
//
// record       = key-line { continuation } ;
// key-line     = key any frequency text ;
// key          = "*" byte byte ;          the first three characters of "*" first second: "*"
//                                         digit digit for the pairs that the report looks up
// any          = byte ;                   column 3, never read
// frequency    = 3 * byte ;               columns 4..6, fewer on a shorter line; read by TextToFloat
//                                         in hundredths of a percent, 0 for none
// text         = { byte } ;               column 7 on, the rendered line end included
// continuation = a line that does not begin with "*" ;
//
// The key line of a pair is the first line of the file that begins with its key, wherever it
// stands. The record then ends at the first of: a line that begins with "*" (not part of it); a
// continuation whose last byte before its line end is the end marker "#" (part of it, the "#"
// shown as a space); the end of the file. On the key line "#" is text.
//
// Subsections: the first "%" of the key line's text opens the psychological subsection, in every
// file. In a file with subsections (psiho.005) every "%" of a continuation opens it too, and every
// "$" of a continuation opens the conclusion; elsewhere they are text.

inline constexpr char PsychologicalMarker = '%';
inline constexpr char ConclusionMarker = '$';

// `line` as the report renders it.
std::string RenderedLine(const TFileLine& line);

// The key of the pair (first, second), cut to the three characters compared with a line:
// "*103" for 10 and 3 is "*10", and -1 and 2 give "*-1".
std::string RecordKey(int first, int second);

// The rules below take a line's content: its bytes without the line end.

// The two digits of the key that a line begins with, as numbers; nothing when it begins with
// none. Only a pair of two different colours 0..7 is ever looked up.
std::optional<std::pair<int, int>> KeyDigits(std::string_view content);

// A line that begins with "*": after a key line, it ends the record before it.
bool BeginsWithStar(std::string_view content);

// A continuation whose last byte before its line end is the end marker: the record's last line.
bool EndsWithEndMarker(std::string_view content);

// A continuation as the report shows it: rendered, its end marker shown as a space.
std::string RenderedContinuation(const TFileLine& line);

// The fields of a key line, cut from its rendering: a key line of the key alone has the field
// " " (a line-end space) and no text; one that ends with its field has the text "  ".
struct TKeyLineFields {
    std::string frequency;
    std::string text;
};
TKeyLineFields KeyLineFields(const TFileLine& keyLine);

} // namespace tevrani
