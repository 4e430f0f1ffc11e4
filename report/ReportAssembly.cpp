// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportAssembly.h"

#include "report/InterpretationFile.h"

// For each entry of ReportSections, in order, appends the section's heading and then, for
// selection 1 and then selection 2, an empty line, the selection's label and whatever AddLines
// renders from the section's file for that selection. An interpretation file that is missing or
// unreadable throws from AddLines, and the lines appended before the throw stay in `lines`.
void AssembleReport(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                    const std::filesystem::path& directory, char decimalSeparator,
                    TReportLines& lines)
{
    const std::array<const TPreferenceOrder*, 2> orders = {&selection1, &selection2};
    const std::array<std::string_view, 2> labels = {"Selectia 1", "Selectia 2"};
    bool firstSection = true;
    for (const TReportSection& section : ReportSections) {
        // Two empty lines separate each section from the one before it; the first section gets
        // none.
        if (!firstSection) {
            lines.emplace_back();
            lines.emplace_back();
        }
        firstSection = false;
        lines.emplace_back(section.heading);
        for (std::size_t selection = 0; selection < orders.size(); ++selection) {
            const TPreferenceOrder& order = *orders[selection];
            lines.emplace_back();
            lines.emplace_back(labels[selection]);
            // Positions count from 1: a firstPosition of 1 picks order[0]. When the file has no
            // record for the pair, only the label is added.
            AddLines(directory, std::string(section.fileName),
                     order[static_cast<std::size_t>(section.firstPosition - 1)],
                     order[static_cast<std::size_t>(section.secondPosition - 1)],
                     decimalSeparator, lines);
        }
    }
}
