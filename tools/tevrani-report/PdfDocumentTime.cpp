// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/tevrani-report/PdfDocumentTime.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

std::optional<QDateTime> PdfDocumentTime()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    // With the variable unset, the time is the local current moment.
    if (!epoch)
        return QDateTime::currentDateTime();
    const std::string_view text = epoch;
    long long seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars accepts a leading '-', so it is refused here. Trailing text such as "12x" fails
    // the end test. An overflowing value fails with an error. Any of these gives an empty result.
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size() || seconds > 253402300799LL)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}
