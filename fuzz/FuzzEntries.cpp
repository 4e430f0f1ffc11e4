// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/FuzzEntries.h"

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/NumberText.h"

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
    for (const TFinding& finding : CheckInterpretationFile(file, rules.fileName, rules.separator)) {
        Require(finding.line <= lineCount, "a finding past the last line");
        Require(!FormatFinding(finding).empty(), "an empty finding");
    }
}
