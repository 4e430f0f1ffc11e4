// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/FuzzEntries.h"

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/NumberText.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
};

TRules RulesOf(std::uint8_t byte)
{
    return {(byte & 1) ? ',' : '.', (byte & 2) ? "psiho.005" : "psiho.002"};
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

    TReportLines lines{"before"};
    try {
        RenderRecord(file, rules.fileName, first, second, rules.separator, lines);
    } catch (const EConvertError&) {
        Require(lines.size() == 1, "a conversion error appended lines");
        return;
    }
    if (lines.size() == 1)
        return;  // no record for the key
    const std::string heading = std::string(FirstColourName(first)) + std::string(SecondColourName(second));
    Require(lines[1].rfind(heading, 0) == 0, "the record does not start with its pair heading");
    Require(lines.size() >= 3, "a record without its text line");

    // The same input renders the same way.
    TReportLines again{"before"};
    RenderRecord(file, rules.fileName, first, second, rules.separator, again);
    Require(again == lines, "rendering is not deterministic");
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
    std::array<bool, 64> missing{};  // by the pair's two digits
    for (const TFinding& finding : CheckInterpretationFile(file, rules.fileName, rules.separator)) {
        Require(finding.line <= lineCount, "a finding past the last line");
        Require(!FormatFinding(finding).empty(), "an empty finding");
        errors = errors || finding.severity == TFinding::Severity::Error;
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
            }
            const bool rendered = !lines.empty();
            Require(rendered != missing[static_cast<std::size_t>(first * 8 + second)],
                    "the checker and the reader disagree whether a pair has a record");
        }
    }
}
