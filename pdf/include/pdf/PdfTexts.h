// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/InterpretationFile.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <string_view>

namespace tevrani {

// The printed report's own words in careful Romanian, with ș and ț in their comma-below forms,
// as the records' text is printed too (DecodeReportText). The window and the saved report keep the program's plain
// ASCII words to the byte; only the PDF sets these.

// The document's title: "Test Tevrani – Interpretări".
QString PrintedTitle();

// The foot of page `page` of `pages`: "Pagina 2 din 3".
QString PrintedPageNumber(qsizetype page, qsizetype pages);

// The day of `date` in Romanian: "14 decembrie 2026".
QString RomanianDate(QDate date);

// The heading of section `section` (an index into ReportSections): "Situația existentă".
QString PrintedSectionHeading(std::size_t section);

// The label of selection `selection` (0 or 1): "Selecția 1".
QString PrintedSelectionLabel(std::size_t selection);

// The label of a text that both selections share: "Selecțiile 1 și 2".
QString PrintedBothSelectionsLabel();

// The name of colour `colour` (0..7) as a caption: "Roșu".
QString PrintedColourName(int colour);

// The pair heading of a record without its frequency: "Roșu + galben".
QString PrintedPairHeading(int first, int second);

// The frequency note after a pair heading, from the frequency as the report writes it
// (TRecordShape::frequency, "1,5"): " (frecvența: 1,5%)"; nothing for an empty one.
QString PrintedFrequencyNote(std::string_view frequency);

// The pair heading repeated at the top of a page on which its record goes on.
QString PrintedContinuationHeading(int first, int second);

// A record's subheading as the PDF prints it: "Interpretare fiziologică".
QString PrintedSubheading(TSubheading kind);

// The passage on the first page, under the two orders, that tells the reader how to take a
// report of two selections: each read on its own, both standing where they differ, the texts
// suggestions to talk over.
QString PrintedReadingGuide();

// The quieter line under the heading of section `section` (an index into ReportSections): what
// the section answers.
QString PrintedSectionQuestion(std::size_t section);

} // namespace tevrani
