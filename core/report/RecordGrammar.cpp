// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/RecordGrammar.h"

namespace tevrani {

namespace {

constexpr std::string_view kLineEnd = "  ";
constexpr char kEndMarker = '#';
constexpr std::size_t kFrequencyColumn = 4;
constexpr std::size_t kFrequencyWidth = 3;
constexpr std::size_t kTextColumn = 7;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Returns an empty string only when both content and lineEnd are empty; otherwise it is the
// content followed by the two spaces of kLineEnd, whatever lineEnd holds, so "*12" renders as "*12
// ".
std::string RenderedLine(const TFileLine& line)
{
    std::string text;
    if (line.content.empty() && line.lineEnd.empty())
        return text;
    text.reserve(line.content.size() + kLineEnd.size());
    text.append(line.content);
    text.append(kLineEnd);
    return text;
}

// Writes "*" and the decimal digits of both numbers, then cuts to three characters: (3, 5) gives
// "*35", but (12, 5) gives "*12", so only single digits survive intact and KeyDigits reads them
// back.
std::string RecordKey(int first, int second)
{
    std::string key = "*";
    key += std::to_string(first);
    key += std::to_string(second);
    key.resize(3);
    return key;
}

std::optional<std::pair<int, int>> KeyDigits(std::string_view content)
{
    // Only the first three characters are checked; anything after "*dd" is ignored.
    if (content.size() < 3 || content[0] != '*' || !IsDigit(content[1]) || !IsDigit(content[2]))
        return std::nullopt;
    return std::pair{content[1] - '0', content[2] - '0'};
}

bool BeginsWithStar(std::string_view content)
{
    return !content.empty() && content.front() == '*';
}

bool EndsWithEndMarker(std::string_view content)
{
    return !content.empty() && content.back() == kEndMarker;
}

// The index is in range because the rendered text begins with the content; a trailing '#' becomes
// a space, keeping the length unchanged.
std::string RenderedContinuation(const TFileLine& line)
{
    std::string text = RenderedLine(line);
    if (EndsWithEndMarker(line.content))
        text[line.content.size() - 1] = ' ';
    return text;
}

// Columns count on the rendered line, trailing spaces included: content "*12 abc" renders as "*12
// abc  ", giving frequency "abc" and text "  "; substr clamps a short tail.
TKeyLineFields KeyLineFields(const TFileLine& keyLine)
{
    const std::string rendered = RenderedLine(keyLine);
    const std::string_view view = rendered;
    TKeyLineFields fields;
    if (view.size() > kFrequencyColumn)
        fields.frequency = view.substr(kFrequencyColumn, kFrequencyWidth);
    if (view.size() > kTextColumn)
        fields.text = view.substr(kTextColumn);
    return fields;
}

} // namespace tevrani
