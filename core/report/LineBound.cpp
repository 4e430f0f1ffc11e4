// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/LineBound.h"

#include <algorithm>

namespace tevrani {

std::uint64_t TLongLineFinder::Feed(std::string_view bytes, bool endOfFile)
{
    const std::uint64_t base = taken_;
    const std::uint64_t end = base + bytes.size();
    for (;;) {
        // The line under way may have started in an earlier block; none of its bytes there is an LF.
        const std::size_t from = lineStart_ > base ? static_cast<std::size_t>(lineStart_ - base) : 0;
        // The last place where its line end keeps it within the bound, with a CR before it.
        const std::uint64_t lastEnd = lineStart_ + LongestFileLine + 1;
        if (lastEnd >= end) {
            // Every line that ends in these bytes fits: the next one starts after the last LF.
            const std::size_t lf = bytes.substr(from).rfind('\n');
            if (lf != std::string_view::npos)
                lineStart_ = base + from + lf + 1;
            break;
        }
        // The line under way ends at the last place at the latest: any LF up to there ends it,
        // and the last of them starts a line that is known to fit so far.
        const std::size_t last = static_cast<std::size_t>(lastEnd - base);
        const std::string_view range = bytes.substr(from, last + 1 - from);
        const std::size_t lf = range.rfind('\n');
        if (lf == std::string_view::npos)
            return lineStart_;
        if (from + lf == last && range.find('\n') == lf) {
            // Its only line end stands at the last place: one byte too many without a CR.
            const bool cr = last > 0 ? bytes[last - 1] == '\r' : lastWasCr_;
            if (!cr)
                return lineStart_;
        }
        lineStart_ = base + from + lf + 1;
    }
    taken_ = end;
    if (!bytes.empty())
        lastWasCr_ = bytes.back() == '\r';
    if (endOfFile && end - lineStart_ > LongestFileLine)
        return lineStart_;
    return None;
}

std::size_t LineNumberAt(std::string_view bytes, std::size_t offset)
{
    const std::string_view before = bytes.substr(0, std::min(offset, bytes.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

} // namespace tevrani
