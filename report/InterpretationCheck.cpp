// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/InterpretationCheck.h"

#include "report/FileLines.h"
#include "report/InterpretationFile.h"
#include "report/LineBound.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "report/ReportSections.h"
#include "report/Windows1250.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr std::size_t kLongestLine = 97;

// The longest line, the key line's "*XY 000 " counted, that shows on one line of the report view
// at the window's starting size (517 x 341: 493 pixels for the text) in the usual sans-serif
// faces at 13 pixels. Romanian prose takes up to about 7.1 pixels a character in DejaVu Sans,
// the widest of them, so 69 characters fit at worst; 66 leaves a margin. Liberation Sans
// (Arial's metrics) takes about a tenth less. The report view's widget test decides
// for the shipped files, through the view's own layout.
constexpr std::size_t kLongestViewLine = 66;

using Severity = TFinding::Severity;

bool IsPairKey(std::string_view content)
{
    return content.size() >= 3 && content[0] == '*' && content[1] >= '0' && content[1] <= '7' &&
           content[2] >= '0' && content[2] <= '7' && content[1] != content[2];
}

std::size_t PairIndex(std::string_view key)
{
    return static_cast<std::size_t>((key[1] - '0') * 8 + (key[2] - '0'));
}

// Appends "*34 (Rosu + galben)".
void AppendPairName(std::string& text, std::string_view key)
{
    text += key.substr(0, 3);
    text += " (";
    text += FirstColourName(key[1] - '0');
    text += SecondColourName(key[2] - '0');
    text += ')';
}

std::string PairName(std::string_view key)
{
    std::string name;
    AppendPairName(name, key);
    return name;
}

std::string Hex(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// One record as the checker walks it: where it starts and the markers of psiho.005 it holds.
struct TRecordMarkers {
    std::string key;
    std::size_t line = 0;
    std::vector<std::pair<char, std::size_t>> markers;  // "%" or "$", with its line
    bool conclusionOnKeyLine = false;
};

void CheckSubsections(const TRecordMarkers& record, const std::string& file,
                      std::vector<TFinding>& findings)
{
    auto warn = [&](std::size_t line, std::string message) {
        findings.push_back({file, line, Severity::Warning, record.key + ": " + std::move(message)});
    };
    if (record.conclusionOnKeyLine)
        warn(record.line, "'$' on the key line is shown as text, it starts no conclusion");
    std::size_t percents = 0, dollars = 0;
    for (const auto& [marker, line] : record.markers) {
        if (marker == '%') {
            if (++percents == 2)
                warn(line, "a second '%' starts the psychological subsection again");
            if (dollars > 0 && percents == 1)
                warn(line, "'%' after '$': the conclusion comes before the psychological part");
        } else if (++dollars == 2) {
            warn(line, "a second '$' starts the conclusion again");
        }
    }
    if (percents == 0)
        warn(record.line, "no '%': the record has no psychological subsection");
    if (dollars == 0)
        warn(record.line, "no '$': the record has no conclusion");
}

} // namespace

std::vector<TFinding> CheckInterpretationFile(std::string_view bytes, std::string_view fileName,
                                              char decimalSeparator)
{
    const std::string file(fileName);
    const bool subsections = HasSubsections(fileName);
    std::vector<TFinding> findings;
    auto add = [&](std::size_t line, Severity severity, std::string message) {
        findings.push_back({file, line, severity, std::move(message)});
    };

    // The line of the first record of each pair, by its two digits; 0 while it has none. A
    // second record gets a warning at its line; any further ones are counted and summed up once,
    // so a file of a million copies of a record stays readable (and quick).
    std::array<std::size_t, 64> firstRecordLine{};
    std::array<std::size_t, 64> extraRecords{};
    std::optional<TRecordMarkers> record;                 // the record being read, if any
    bool afterEndMarker = false;  // a record has just ended with "#": what follows is unclaimed
    bool unclaimedReported = false;

    // A line beyond the bound stops the reader, so the check stops there too: what follows is
    // never read, and which pairs have records after it cannot be told.
    bool cut = false;

    auto closeRecord = [&] {
        if (record && subsections && !cut)
            CheckSubsections(*record, file, findings);
        record.reset();
    };

    TFileLines lines(bytes);
    for (std::size_t number = 1; !lines.AtEnd(); ++number) {
        const TFileLine line = lines.Next();
        if (line.content.empty() && line.lineEnd.empty())
            break;  // the end of the file

        if (line.content.size() > LongestFileLine) {
            add(number, Severity::Error,
                "line of more than " + std::to_string(LongestFileLine) +
                    " characters: the program stops reading the file here, so no record from here "
                    "on is shown; the rest of the file is not checked");
            cut = true;
            break;
        }

        for (const char c : line.content) {
            const auto byte = static_cast<unsigned char>(c);
            if (UndefinedInWindows1250(byte)) {
                add(number, Severity::Error, "byte " + Hex(byte) + " is not a Windows-1250 character");
                break;
            }
        }
        if (line.content.size() > kLongestLine)
            add(number, Severity::Warning,
                "line of " + std::to_string(line.content.size()) + " characters; at most " +
                    std::to_string(kLongestLine) + " keep older readers from cutting it");
        if (line.content.size() > kLongestViewLine)
            add(number, Severity::Warning,
                "line of " + std::to_string(line.content.size()) + " characters; over " +
                    std::to_string(kLongestViewLine) +
                    " the report view may wrap it at the window's starting size");
        if (line.lineEnd == "\n")
            add(number, Severity::Warning, "line ends with LF alone, not CR LF");
        else if (line.lineEnd.empty())
            add(number, Severity::Warning, "the last line has no line end");

        if (!line.content.empty() && line.content.front() == '*') {
            closeRecord();
            afterEndMarker = false;
            unclaimedReported = false;
            if (!IsPairKey(line.content))
                continue;  // ends whatever came before; no pair looks it up
            const std::string key(line.content.substr(0, 3));
            std::size_t& first = firstRecordLine[PairIndex(key)];
            if (first != 0) {
                if (++extraRecords[PairIndex(key)] == 1)
                    add(number, Severity::Warning,
                        "second record for " + PairName(key) +
                            " is never shown; the first is at line " + std::to_string(first));
                continue;
            }
            first = number;
            record.emplace();
            record->key = key;
            record->line = number;
            const std::string_view text =
                line.content.size() > 7 ? line.content.substr(7) : std::string_view();
            if (text.find('%') != std::string_view::npos)
                record->markers.emplace_back('%', number);
            record->conclusionOnKeyLine = text.find('$') != std::string_view::npos;

            // The frequency, converted as the report converts it.
            std::string rendered(line.content);
            rendered += "  ";
            try {
                TextToFloat(std::string_view(rendered).substr(4, 3), decimalSeparator);
            } catch (const EConvertError& error) {
                add(number, Severity::Error,
                    PairName(key) + ": frequency field: " + error.what() + "; the report stops here");
            }
            continue;
        }

        if (afterEndMarker) {
            if (!unclaimedReported)
                add(number, Severity::Warning, "text after the end marker '#' belongs to no record and is never shown");
            unclaimedReported = true;
            continue;
        }
        if (!record)
            continue;  // before the first record, or after a line no pair looks up
        for (const char c : line.content) {
            if (c == '%' || c == '$')
                record->markers.emplace_back(c, number);
        }
        if (!line.content.empty() && line.content.back() == '#') {
            closeRecord();
            afterEndMarker = true;
        }
    }
    closeRecord();

    // Findings about the file as a whole come first, then the lines' in line order.
    std::vector<TFinding> wholeFile;
    for (char first = '0'; first <= '7'; ++first) {
        for (char second = '0'; second <= '7'; ++second) {
            const std::string key{'*', first, second};
            const std::size_t pair = PairIndex(key);
            if (first != second && firstRecordLine[pair] == 0 && !cut)
                wholeFile.push_back({file, 0, Severity::Warning, "no record for " + PairName(key)});
            if (extraRecords[pair] > 1)
                wholeFile.push_back({file, 0, Severity::Warning,
                                   std::to_string(extraRecords[pair]) + " records for " +
                                       PairName(key) + " after the first are never shown"});
        }
    }
    findings.insert(findings.begin(), std::make_move_iterator(wholeFile.begin()),
                    std::make_move_iterator(wholeFile.end()));
    return findings;
}

std::vector<TFinding> CheckInterpretationDirectory(const std::filesystem::path& directory,
                                                   char decimalSeparator)
{
    std::vector<TFinding> findings;
    for (const std::string_view name : InterpretationFileNames) {
        const std::filesystem::path path = directory / std::string(name);
        const std::string shownName = DisplayName(path);
        std::string bytes;
        try {
            bytes = ReadInterpretationFile(path);
        } catch (const EInterpretationFileError& error) {
            findings.push_back({shownName, 0, Severity::Error, error.what()});
            continue;
        }
        for (TFinding& finding : CheckInterpretationFile(bytes, name, decimalSeparator)) {
            finding.file = shownName;
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

std::string FormatFinding(const TFinding& finding)
{
    std::string text = finding.file;
    if (finding.line > 0) {
        text += ':';
        text += std::to_string(finding.line);
    }
    text += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    text += finding.message;
    return text;
}
