// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/FuzzEntries.h"

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/LineBound.h"
#include "report/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tevrani {

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

struct TRules {
    char separator;
    const char* fileName;
    std::size_t readBlock;
};

TRules RulesOf(std::uint8_t byte)
{
    const unsigned size = byte >> 2;
    return {(byte & 1) ? ',' : '.', (byte & 2) ? "psiho.005" : "psiho.002",
            size < 32 ? size + 1 : std::size_t{64} << ((size - 32) / 2)};
}

// A folder of this process's own, where AddLines finds the input as a file; removed at exit.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto candidate = base / ("tevrani-fuzz-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        Require(!path_.empty(), "no folder for the reader's file");
    }
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What reading a record gave: its lines after the one that stood before, or the error that
// stopped it (which must have appended nothing).
struct TOutcome {
    TReportLines lines;
    std::string conversionError;
    std::size_t tooLongLine = 0;
    std::size_t tooLargeRecordLine = 0;
    bool operator==(const TOutcome&) const = default;
};

template <class TRead>
TOutcome OutcomeOf(TRead read)
{
    TOutcome outcome;
    TReportLines lines{"before"};
    try {
        read(lines);
    } catch (const EConvertError& error) {
        outcome.conversionError = error.what();
    } catch (const ELineTooLong& error) {
        outcome.tooLongLine = error.Line();
    } catch (const ERecordTooLong& error) {
        outcome.tooLargeRecordLine = error.Line();
    }
    if (!outcome.conversionError.empty() || outcome.tooLongLine != 0 || outcome.tooLargeRecordLine != 0)
        Require(lines.size() == 1, "an error appended lines");
    outcome.lines.assign(lines.begin() + 1, lines.end());
    return outcome;
}

} // namespace

void FuzzReader(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return;
    const int first = data[0] % 12 - 2;
    const int second = data[1] % 12 - 2;
    const TRules rules = RulesOf(data[2]);
    const std::string_view file(reinterpret_cast<const char*>(data + 3), size - 3);

    TRecordShape wholeShape;
    const TOutcome whole = OutcomeOf([&](TReportLines& lines) {
        RenderRecord(file, rules.fileName, first, second, rules.separator, lines, &wholeShape);
    });

    static const TScratchFolder folder;
    {
        std::ofstream out(folder.path() / rules.fileName, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        Require(static_cast<bool>(out.flush()), "the reader's file could not be written");
    }
    // Blocks small enough for a large input to take thousands of reads would only slow the search:
    // the carry-over from block to block is the same whatever the file's size.
    const std::size_t block = std::max(rules.readBlock, file.size() / 256);
    TRecordShape readShape;
    const TOutcome read = OutcomeOf([&](TReportLines& lines) {
        AddLines(folder.path(), rules.fileName, first, second, rules.separator, lines, block, &readShape);
    });
    Require(read == whole, "AddLines, block by block, and RenderRecord on the whole file disagree");
    Require(readShape.frequency == wholeShape.frequency && readShape.subheadings == wholeShape.subheadings,
            "AddLines and RenderRecord give the record different shapes");

    // The shape is what the printed report sets out instead of reading the lines: every
    // subheading it names is that subheading's line, and the frequency is the heading's.
    for (const auto& [at, kind] : wholeShape.subheadings)
        Require(at > 0 && at < whole.lines.size() && whole.lines[at] == SubheadingLine(kind),
                "the shape names a subheading where the rendering has none");
    if (!wholeShape.frequency.empty())
        Require(!whole.lines.empty() &&
                    whole.lines[0].find(" (frecventa: " + wholeShape.frequency + "%)") != std::string::npos,
                "the shape's frequency is not the heading's");

    // Places kept as text (the register) are read back whole or refused, whatever the bytes.
    if (const std::optional<TReportRecordPlaces> places = PlacesFromText(file, file.size())) {
        const std::optional<TReportRecordPlaces> again = PlacesFromText(PlacesText(*places), file.size());
        Require(again && again->size() == places->size(), "places read from text do not read again");
    }

    if (whole.lines.empty())
        return;  // no record for the key, or an error
    const std::string heading = std::string(FirstColourName(first)) + std::string(SecondColourName(second));
    Require(whole.lines[0].rfind(heading, 0) == 0, "the record does not start with its pair heading");
    Require(whole.lines.size() >= 2, "a record without its text line");

    // A record within LongestRecord renders within a bounded number of lines: every byte of it
    // (a line end, a marker of psiho.005) opens at most two, and the headings a few more.
    Require(whole.lines.size() <= 2 * LongestRecord + 8, "a record renders beyond the bound of its size");
}

void FuzzChecker(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    const TRules rules = RulesOf(data[0]);
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t lineCount = 1;
    for (const char c : file)
        lineCount += c == '\n';
    bool errors = false;
    std::vector<std::size_t> errorLines;
    std::array<bool, 64> missing{};  // by the pair's two digits
    for (const TFinding& finding : CheckInterpretationFile(file, rules.fileName, rules.separator)) {
        Require(finding.line <= lineCount, "a finding past the last line");
        Require(!FormatFinding(finding).empty(), "an empty finding");
        errors = errors || finding.severity == TFinding::TSeverity::Error;
        if (finding.severity == TFinding::TSeverity::Error)
            errorLines.push_back(finding.line);
        constexpr std::string_view kNoRecord = "no record for *";
        if (finding.line == 0 && finding.message.compare(0, kNoRecord.size(), kNoRecord) == 0) {
            const std::size_t at = kNoRecord.size();
            missing[static_cast<std::size_t>((finding.message[at] - '0') * 8 + (finding.message[at + 1] - '0'))] = true;
        }
    }

    // The checker and the reader agree: without an error every pair's record builds, and a pair
    // that the checker does not call missing renders its record.
    for (int first = 0; first < 8; ++first) {
        for (int second = 0; second < 8; ++second) {
            if (first == second)
                continue;
            TReportLines lines;
            try {
                RenderRecord(file, rules.fileName, first, second, rules.separator, lines);
            } catch (const EConvertError&) {
                Require(errors, "the report fails where the checker finds no error");
                continue;
            } catch (const ELineTooLong&) {
                Require(errors, "the reader stops at a line where the checker finds no error");
                continue;
            } catch (const ERecordTooLong& error) {
                Require(std::find(errorLines.begin(), errorLines.end(), error.Line()) != errorLines.end(),
                        "the reader stops at a record too large where the checker finds no error");
                continue;
            }
            const bool rendered = !lines.empty();
            Require(rendered != missing[static_cast<std::size_t>(first * 8 + second)],
                    "the checker and the reader disagree whether a pair has a record");
        }
    }
}

} // namespace tevrani
