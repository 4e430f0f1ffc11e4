// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tevrani {

// The longest line that an interpretation file may hold, its line end not counted: 64 KiB.
// The format's lines hold at most 97 characters, a whole record well under 1,000 and a whole file
// at most some 35,000, so no file that people write comes near it (not even one whose line ends
// were all lost, which makes the whole file one line). A line beyond it is no interpretation text
// (binary data, a log, a file of another kind): the reader stops at it with an error that names
// the file and the line, instead of holding it in memory, and the checker reports it as an error.
inline constexpr std::size_t LongestFileLine = 64 * 1024;

// The largest record that an interpretation file may hold: 16 KiB, from the first byte of its key
// line to the line end of its last line. The shipped records hold at most some 650 bytes, a
// record that people write for one colour pair stays under 2 KB, and 16 KiB is some 170 full
// lines of the format: a report section longer than anyone reads for one pair, yet small enough
// that the ten records of a report cost little to hold and to show. A record beyond it (a log or
// a generated file of short lines) stops the report at the line where it passes the bound, with
// an error that names the file, the key and the line, instead of growing without limit; the
// checker reports it as an error. Records that no pair looks up are never read, so never held.
inline constexpr std::size_t LongestRecord = 16 * 1024;

// Finds the first line longer than LongestFileLine in a file whose bytes come block by block,
// without looking at every byte: from the start of a line it looks back from LongestFileLine + 1
// bytes further on for a line end, so a block of ordinary text costs a few short searches. Lines
// are as the reader takes them: bytes up to LF, less one CR before it; the last line runs to the
// end of the file.
class TLongLineFinder {
public:
    static constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();

    // Takes the next bytes of the file; `endOfFile`: no more follow. Returns where the first
    // line longer than LongestFileLine starts, as an offset in the file, as soon as the bytes
    // taken so far show one (a line that has not ended yet is judged once it cannot fit any
    // more, or at the end of the file), and None while they show none.
    std::uint64_t Feed(std::string_view bytes, bool endOfFile);

private:
    std::uint64_t taken_ = 0;      // bytes taken so far
    std::uint64_t lineStart_ = 0;  // where the line under way starts; no LF after it yet
    bool lastWasCr_ = false;       // the last byte taken was a CR
};

// The number (from 1) of the line that starts at `offset` of `bytes`.
std::size_t LineNumberAt(std::string_view bytes, std::size_t offset);

} // namespace tevrani
