// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/InterpretationFile.h"
#include "report/ReportLines.h"
#include "report/ReportSections.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevrani {

// A selection's preference order: the colour number at each position 1..8 (index 0..7), the
// most preferred colour first.
using TPreferenceOrder = std::array<int, 8>;

// Reads an order written as eight distinct digits 0..7, the most preferred colour first, into
// `order`; the reason it is none otherwise ("'0123' is not eight digits").
std::optional<std::string> ParseOrder(std::string_view text, TPreferenceOrder& order);

// The labels of the two selections, in the report and wherever the selections are named.
inline constexpr std::array<std::string_view, 2> SelectionLabels = {"Selectia 1", "Selectia 2"};

// Where one record landed in the report: its section (an index into ReportSections), its
// selection (0 or 1), its pair (the colour numbers asked of the section's file) and the report
// lines [begin, end) that its rendering appended, the pair heading first; begin == end when the
// file has no record of the pair; and what the record's rendering is made of (its frequency and
// its subheadings' places, TRecordShape). Every other line of the report is the frame: a section
// heading, a selection label or a blank line. What reads the report for its structure (the
// printable report) takes it from here rather than from the lines' text.
struct TReportRecordPlace {
    std::size_t section = 0;
    std::size_t selection = 0;
    int first = 0;
    int second = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    TRecordShape shape;
};
using TReportRecordPlaces = std::vector<TReportRecordPlace>;

// The places as text, to keep beside the report's bytes (the register) so that a report kept from
// an earlier edition of the files can be set out again without reading its lines: one line a
// place, "section selection first second begin end frequency subheadings", the frequency "-" when
// there is none, the subheadings "line:kind" (kind f, p or c) joined by commas, or "-".
std::string PlacesText(const TReportRecordPlaces& places);

// The places that PlacesText wrote, checked against a report of `lineCount` lines; nothing when
// the text is not such a list or a place lies outside the report.
std::optional<TReportRecordPlaces> PlacesFromText(std::string_view text, std::size_t lineCount);

// Appends the whole report for the two orders to `lines`: the five sections in order, each its
// heading, a blank line, "Selectia 1", the record of selection 1, a blank line, "Selectia 2",
// the record of selection 2, with two blank lines before every section but the first. Records
// are read from the files in `directory` (empty: the current directory). With `places`, appends
// there where each record landed, in report order.
//
// An error of a record (a file that cannot be read, a frequency that is no number) stops the
// assembly and propagates; `lines` and `places` then keep everything appended before it.
void AssembleReport(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                    const std::filesystem::path& directory, char decimalSeparator,
                    TReportLines& lines, TReportRecordPlaces* places = nullptr);

// Why each of the five interpretation files in `directory` (empty: the current directory) cannot
// be read, in file order, as AddLines would say it ("Fisierul psiho.003 lipseste"); empty when
// every one opens. Named all at once before a report is assembled, as the window names every
// missing file when it starts.
std::vector<std::string> UnreadableInterpretationFiles(const std::filesystem::path& directory);

// Why `directory` cannot hold the interpretation files, if it cannot: it is missing, or no
// folder ("data: nu este un director"). Empty: the current directory, which always can.
std::optional<std::string> InterpretationFolderProblem(const std::filesystem::path& directory);

} // namespace tevrani
