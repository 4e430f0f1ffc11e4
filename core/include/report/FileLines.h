// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string_view>

namespace tevrani {

// The lines of an interpretation file's bytes. A line is its bytes up to its line end: CR LF,
// LF alone, or the end of the file. After a last line that has a line end, one more, empty,
// line is read, with no line end at all (`atEnd` is then set).
struct TFileLine {
    std::string_view content;  // without the line end
    std::string_view lineEnd;  // "\r\n", "\n", or empty at the end of the file
    std::size_t offset = 0;    // where the line starts in the file
};

class TFileLines {
public:
    explicit TFileLines(std::string_view bytes, std::size_t start = 0) : bytes_(bytes), pos_(start) {}

    // True once a read has run into the end of the file.
    bool AtEnd() const { return atEnd_; }

    TFileLine Next()
    {
        TFileLine line;
        line.offset = pos_;
        if (pos_ >= bytes_.size()) {
            atEnd_ = true;
            return line;
        }
        const std::size_t lf = bytes_.find('\n', pos_);
        if (lf == std::string_view::npos) {
            line.content = bytes_.substr(pos_);
            pos_ = bytes_.size();
            atEnd_ = true;
            return line;
        }
        const std::size_t end = (lf > pos_ && bytes_[lf - 1] == '\r') ? lf - 1 : lf;
        line.content = bytes_.substr(pos_, end - pos_);
        line.lineEnd = bytes_.substr(end, lf + 1 - end);
        pos_ = lf + 1;
        return line;
    }

private:
    std::string_view bytes_;
    std::size_t pos_;
    bool atEnd_ = false;
};

} // namespace tevrani
