// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/InterpretationCheck.h"

#include "report/FileLines.h"
#include "report/InterpretationFile.h"
#include "report/LineBound.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "report/RecordGrammar.h"
#include "report/ReportSections.h"
#include "report/Windows1250.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace tevrani {

namespace {

constexpr std::size_t kLongestLine = 97;

// The longest line, the key line's "*XY 000 " counted, that shows on one line of the report view
// at the window's starting size (517 x 341: 493 pixels for the text) in the usual sans-serif
// faces at 13 pixels. Romanian prose takes up to about 7.1 pixels a character in DejaVu Sans,
// the widest of them, so 69 characters fit at worst; 66 leaves a margin. Liberation Sans
// (Arial's metrics) takes about a tenth less. The report view's widget test decides
// for the shipped files, through the view's own layout.
constexpr std::size_t kLongestViewLine = 66;

using TSeverity = TFinding::TSeverity;

// The pair whose record `line` keys, as 8 x first + second: one of the 56 ordered pairs of two
// different colours that the report looks up; nothing for any other line.
std::optional<std::size_t> PairKeyed(const TFileLine& line)
{
    const auto digits = KeyDigits(line.content);
    if (!digits)
        return std::nullopt;
    const auto [first, second] = *digits;
    if (first > 7 || second > 7 || first == second)
        return std::nullopt;
    return static_cast<std::size_t>(first * 8 + second);
}

// "*34 (Rosu + galben)" for the pair 8 x 3 + 4.
std::string PairName(std::size_t pair)
{
    const int first = static_cast<int>(pair / 8);
    const int second = static_cast<int>(pair % 8);
    std::string name = RecordKey(first, second);
    name += " (";
    name += FirstColourName(first);
    name += SecondColourName(second);
    name += ')';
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
    std::size_t start = 0;  // where its key line starts in the file
    bool tooLarge = false;  // it has passed LongestRecord
};

void CheckSubsections(const TRecordMarkers& record, const std::string& file,
                      std::vector<TFinding>& findings)
{
    auto warn = [&](std::size_t line, std::string message) {
        findings.push_back({file, line, TSeverity::Warning, record.key + ": " + std::move(message)});
    };
    if (record.conclusionOnKeyLine)
        warn(record.line, "'$' on the key line is shown as text, it starts no conclusion");
    std::size_t percents = 0, dollars = 0;
    for (const auto& [marker, line] : record.markers) {
        if (marker == PsychologicalMarker) {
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
    auto add = [&](std::size_t line, TSeverity severity, std::string message) {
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

    // The reader stops at the line that takes a record past LongestRecord; the records of the
    // other pairs are read as before.
    auto checkRecordSize = [&](const TFileLine& line, std::size_t number) {
        if (!record || record->tooLarge ||
            line.offset + line.content.size() + line.lineEnd.size() - record->start <= LongestRecord)
            return;
        record->tooLarge = true;
        add(number, TSeverity::Error,
            PairName(static_cast<std::size_t>((record->key[1] - '0') * 8 + (record->key[2] - '0'))) +
                ": the record passes " + std::to_string(LongestRecord) +
                " bytes at this line: the program stops the report here");
    };

    TFileLines lines(bytes);
    for (std::size_t number = 1; !lines.AtEnd(); ++number) {
        const TFileLine line = lines.Next();
        if (line.content.empty() && line.lineEnd.empty())
            break;  // the end of the file

        if (line.content.size() > LongestFileLine) {
            add(number, TSeverity::Error,
                "line of more than " + std::to_string(LongestFileLine) +
                    " characters: the program stops reading the file here, so no record from here "
                    "on is shown; the rest of the file is not checked");
            cut = true;
            break;
        }

        for (const char c : line.content) {
            const auto byte = static_cast<unsigned char>(c);
            if (UndefinedInWindows1250(byte)) {
                add(number, TSeverity::Error, "byte " + Hex(byte) + " is not a Windows-1250 character");
                break;
            }
        }
        if (line.content.size() > kLongestLine)
            add(number, TSeverity::Warning,
                "line of " + std::to_string(line.content.size()) + " characters; at most " +
                    std::to_string(kLongestLine) + " keep older readers from cutting it");
        if (line.content.size() > kLongestViewLine)
            add(number, TSeverity::Warning,
                "line of " + std::to_string(line.content.size()) + " characters; over " +
                    std::to_string(kLongestViewLine) +
                    " the report view may wrap it at the window's starting size");
        if (line.lineEnd == "\n")
            add(number, TSeverity::Warning, "line ends with LF alone, not CR LF");
        else if (line.lineEnd.empty())
            add(number, TSeverity::Warning, "the last line has no line end");

        if (BeginsWithStar(line.content)) {
            closeRecord();
            afterEndMarker = false;
            unclaimedReported = false;
            const std::optional<std::size_t> pair = PairKeyed(line);
            if (!pair)
                continue;  // ends whatever came before; no pair looks it up
            std::size_t& first = firstRecordLine[*pair];
            if (first != 0) {
                if (++extraRecords[*pair] == 1)
                    add(number, TSeverity::Warning,
                        "second record for " + PairName(*pair) +
                            " is never shown; the first is at line " + std::to_string(first));
                continue;
            }
            first = number;
            const TKeyLineFields fields = KeyLineFields(line);
            record.emplace();
            record->key = RecordKey(*pair / 8, *pair % 8);
            record->line = number;
            if (fields.text.find(PsychologicalMarker) != std::string::npos)
                record->markers.emplace_back(PsychologicalMarker, number);
            record->conclusionOnKeyLine = fields.text.find(ConclusionMarker) != std::string::npos;
            record->start = line.offset;
            try {
                TextToFloat(fields.frequency, decimalSeparator);
                // The field is read with the user's decimal separator: one that holds it is a
                // number only where the user's separator is that character.
                if (fields.frequency.find(decimalSeparator) != std::string::npos)
                    add(number, TSeverity::Warning,
                        PairName(*pair) + ": frequency field '" + fields.frequency +
                            "' is read with '" + decimalSeparator +
                            "' as the decimal separator: the file reads only where the user's "
                            "decimal separator is '" + decimalSeparator +
                            "'; elsewhere the report stops here");
            } catch (const EConvertError& error) {
                add(number, TSeverity::Error,
                    PairName(*pair) + ": frequency field: " + error.what() + "; the report stops here");
            }
            checkRecordSize(line, number);
            continue;
        }

        if (afterEndMarker) {
            if (!unclaimedReported)
                add(number, TSeverity::Warning, "text after the end marker '#' belongs to no record and is never shown");
            unclaimedReported = true;
            continue;
        }
        if (!record)
            continue;  // before the first record, or after a line no pair looks up
        checkRecordSize(line, number);
        for (const char c : line.content) {
            if (c == PsychologicalMarker || c == ConclusionMarker)
                record->markers.emplace_back(c, number);
        }
        if (EndsWithEndMarker(line.content)) {
            closeRecord();
            afterEndMarker = true;
        }
    }
    closeRecord();

    // Findings about the file as a whole come first, then the lines' in line order.
    std::vector<TFinding> wholeFile;
    for (std::size_t pair = 0; pair < firstRecordLine.size(); ++pair) {
        if (pair / 8 != pair % 8 && firstRecordLine[pair] == 0 && !cut)
            wholeFile.push_back({file, 0, TSeverity::Warning, "no record for " + PairName(pair)});
        if (extraRecords[pair] > 1)
            wholeFile.push_back({file, 0, TSeverity::Warning,
                                 std::to_string(extraRecords[pair]) + " records for " +
                                     PairName(pair) + " after the first are never shown"});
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
            findings.push_back({shownName, 0, TSeverity::Error, error.what()});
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
    text += finding.severity == TSeverity::Error ? ": error: " : ": warning: ";
    text += finding.message;
    return text;
}

} // namespace tevrani
