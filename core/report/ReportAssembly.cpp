// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportAssembly.h"

#include "report/FileErrorText.h"
#include "report/InterpretationFile.h"
#include "report/NativeFile.h"

#include <charconv>
#include <sstream>

namespace tevrani {

// Success leaves order filled with a permutation of 0-7 and returns nothing; on failure a message
// quoting the text is returned, and order may already be partly overwritten.
std::optional<std::string> ParseOrder(std::string_view text, TPreferenceOrder& order)
{
    std::string quoted = "'";
    quoted += text;
    quoted += "'";
    // The length is compared with order.size() while seen holds eight entries, so the message and
    // the array both rely on the order having eight places.
    if (text.size() != order.size())
        return quoted + " is not eight digits";
    bool seen[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '7')
            return quoted + ": '" + c + "' is not a colour number 0-7";
        // For "01234566" the check passes until the last character and reports that colour 6
        // appears twice.
        if (seen[c - '0'])
            return quoted + ": colour " + c + " appears twice";
        seen[c - '0'] = true;
        order[i] = c - '0';
    }
    return std::nullopt;
}

// Appends to lines without clearing it, so the begin and end recorded in places are absolute
// indices into everything already there. Sections are separated by two empty lines, and each
// selection block opens with an empty line and its label.
void AssembleReport(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                    const std::filesystem::path& directory, char decimalSeparator,
                    TReportLines& lines, TReportRecordPlaces* places)
{
    const std::array<const TPreferenceOrder*, 2> orders = {&selection1, &selection2};
    for (std::size_t section = 0; section < ReportSections.size(); ++section) {
        const TReportSection& row = ReportSections[section];
        if (section > 0) {
            lines.emplace_back();
            lines.emplace_back();
        }
        lines.emplace_back(row.heading);
        for (std::size_t selection = 0; selection < orders.size(); ++selection) {
            const TPreferenceOrder& order = *orders[selection];
            lines.emplace_back();
            lines.emplace_back(SelectionLabels[selection]);
            // Section positions are one-based: with firstPosition 1, secondPosition 2 and order
            // 3,4,0,1,2,5,6,7, the colours are 3 and 4.
            const int first = order[static_cast<std::size_t>(row.firstPosition - 1)];
            const int second = order[static_cast<std::size_t>(row.secondPosition - 1)];
            // Taken after the label is added, so the half-open range [begin, end) covers only what
            // AddLines appends.
            const std::size_t begin = lines.size();
            TRecordShape shape;
            AddLines(directory, std::string(row.fileName), first, second, decimalSeparator, lines,
                     InterpretationReadBlock, &shape);
            if (places)
                places->push_back({section, selection, first, second, begin, lines.size(),
                                   std::move(shape)});
        }
    }
}

std::optional<std::string> InterpretationFolderProblem(const std::filesystem::path& directory)
{
    // An empty path counts as no problem; otherwise a path that cannot be looked up, or that names
    // something other than a directory, yields a message naming it.
    if (directory.empty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(directory, error);
    if (error)
        return DisplayName(directory) + ": " + FileErrorText(error);
    if (!std::filesystem::is_directory(status))
        return DisplayName(directory) + ": " + FileErrorText(std::make_error_code(std::errc::not_a_directory));
    return std::nullopt;
}

std::vector<std::string> UnreadableInterpretationFiles(const std::filesystem::path& directory)
{
    std::vector<std::string> problems;
    // Each file is opened only to test it and the result is dropped; only EInterpretationFileError
    // is caught, so any other exception leaves this function.
    for (const std::string_view name : InterpretationFileNames) {
        try {
            OpenInterpretationFile(directory / std::string(name));
        } catch (const EInterpretationFileError& error) {
            problems.emplace_back(error.what());
        }
    }
    return problems;
}

namespace {

// Conclusion, and any value that matches neither case, is written as 'c'; SubheadingOfLetter reads
// these letters back.
char SubheadingLetter(TSubheading kind)
{
    switch (kind) {
    case TSubheading::Physiological: return 'f';
    case TSubheading::Psychological: return 'p';
    case TSubheading::Conclusion: break;
    }
    return 'c';
}

std::optional<TSubheading> SubheadingOfLetter(char letter)
{
    switch (letter) {
    case 'f': return TSubheading::Physiological;
    case 'p': return TSubheading::Psychological;
    case 'c': return TSubheading::Conclusion;
    default: return std::nullopt;
    }
}

template <typename T>
bool ReadNumber(std::string_view text, T& value)
{
    // The whole text must be consumed, so "12x" and an empty field both fail, and a leading '+' or
    // space is rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string PlacesText(const TReportRecordPlaces& places)
{
    std::string text;
    for (const TReportRecordPlace& place : places) {
        text += std::to_string(place.section) + ' ' + std::to_string(place.selection) + ' ' +
                std::to_string(place.first) + ' ' + std::to_string(place.second) + ' ' +
                std::to_string(place.begin) + ' ' + std::to_string(place.end) + ' ';
        // "-" stands for an empty frequency and, below, for an empty subheading list;
        // PlacesFromText maps it back to empty.
        text += place.shape.frequency.empty() ? "-" : place.shape.frequency;
        text += ' ';
        if (place.shape.subheadings.empty())
            text += '-';
        for (std::size_t i = 0; i < place.shape.subheadings.size(); ++i) {
            if (i > 0)
                text += ',';
            text += std::to_string(place.shape.subheadings[i].first) + ':' +
                    SubheadingLetter(place.shape.subheadings[i].second);
        }
        text += '\n';
    }
    return text;
}

// All or nothing: any malformed line makes the whole result empty. An empty text gives an empty
// list, and a blank line fails because it has no first field.
std::optional<TReportRecordPlaces> PlacesFromText(std::string_view text, std::size_t lineCount)
{
    TReportRecordPlaces places;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string f[8];
        for (std::string& field : f)
            if (!(fields >> field))
                return std::nullopt;
        if (std::string extra; fields >> extra)
            return std::nullopt;
        TReportRecordPlace place;
        if (!ReadNumber(f[0], place.section) || !ReadNumber(f[1], place.selection) ||
            !ReadNumber(f[2], place.first) || !ReadNumber(f[3], place.second) ||
            !ReadNumber(f[4], place.begin) || !ReadNumber(f[5], place.end))
            return std::nullopt;
        // Colours must be 0-7, selection 0 or 1, and the range must lie within the lineCount lines
        // that the places describe.
        if (place.section >= ReportSections.size() || place.selection > 1 || place.first < 0 ||
            place.first > 7 || place.second < 0 || place.second > 7 || place.begin > place.end ||
            place.end > lineCount)
            return std::nullopt;
        if (f[6] != "-")
            place.shape.frequency = f[6];
        if (f[7] != "-") {
            std::istringstream marks(f[7]);
            std::string mark;
            while (std::getline(marks, mark, ',')) {
                const std::size_t colon = mark.find(':');
                std::size_t at = 0;
                if (colon == std::string::npos || colon + 2 != mark.size() ||
                    !ReadNumber(std::string_view(mark).substr(0, colon), at) || at == 0 ||
                    at >= place.end - place.begin)
                    return std::nullopt;
                const std::optional<TSubheading> kind = SubheadingOfLetter(mark.back());
                if (!kind)
                    return std::nullopt;
                place.shape.subheadings.emplace_back(at, *kind);
            }
        }
        places.push_back(std::move(place));
    }
    return places;
}

} // namespace tevrani
