// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tevrani {

// One section of the report: its heading, its interpretation file, the two positions (1..8) of
// a preference order whose colours form the pair (the earlier position first), and whether the
// file's records have subsections (the physiological, psychological and concluding parts).
struct TReportSection {
    std::string_view heading;
    std::string_view fileName;
    int firstPosition;
    int secondPosition;
    bool hasSubsections;
};

// The five sections in report order; the one table that names the interpretation files. The
// headings are the window's and the saved report's to the byte, without diacritics as they were
// always shown; "Carcteristici" (psiho.005's section) is spelt so on purpose: saved reports
// carry it, and the printed report sets its own careful heading (PdfTexts).
inline constexpr std::array<TReportSection, 5> ReportSections = {{
    {"Obiectivele dorite", "psiho.002", 1, 2, false},
    {"Situatia existenta", "psiho.003", 3, 4, false},
    {"Caracteristici retinute, comportament nepotrivit situatiei existente", "psiho.004", 5, 6, false},
    {"Carcteristici reprimate sau incarcate de anxietate", "psiho.005", 7, 8, true},
    {"Problema actuala, comportament aparut datorita stresului", "psiho.006", 1, 8, false},
}};

// The five interpretation files, in the order the program checks them: the sections' files.
inline constexpr std::array<std::string_view, ReportSections.size()> InterpretationFileNames = [] {
    std::array<std::string_view, ReportSections.size()> names{};
    for (std::size_t i = 0; i < ReportSections.size(); ++i)
        names[i] = ReportSections[i].fileName;
    return names;
}();

// True when the file of that name is a section's file whose records have subsections.
constexpr bool HasSubsections(std::string_view fileName)
{
    for (const TReportSection& section : ReportSections) {
        if (section.fileName == fileName)
            return section.hasSubsections;
    }
    return false;
}

} // namespace tevrani
