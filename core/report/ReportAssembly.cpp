// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportAssembly.h"

#include "report/InterpretationFile.h"

namespace tevrani {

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
            const int first = order[static_cast<std::size_t>(row.firstPosition - 1)];
            const int second = order[static_cast<std::size_t>(row.secondPosition - 1)];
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

std::vector<std::string> UnreadableInterpretationFiles(const std::filesystem::path& directory)
{
    std::vector<std::string> problems;
    for (const std::string_view name : InterpretationFileNames) {
        try {
            OpenInterpretationFile(directory / std::string(name));
        } catch (const EInterpretationFileError& error) {
            problems.emplace_back(error.what());
        }
    }
    return problems;
}

} // namespace tevrani
