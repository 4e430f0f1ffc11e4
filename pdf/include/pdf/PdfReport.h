// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/ReportAssembly.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace tevrani {

// The printable report: the assembled report laid out as a PDF document for handing to a client.
//
// A4 portrait pages with selectable text in embedded fonts and "Pagina N din M" at the foot of
// each. The first page opens with the title "Test Tevrani – Interpretări", the person's name (when
// one is given) and the date the document was made, then the two preference orders as rows of
// eight swatches in the board's colours, each with its position and the colour's name, and a
// short passage on how to read two selections (PrintedReadingGuide). The report follows with its
// sections, each heading with a quieter line under it saying what the section answers, selection
// labels, pair headings and subheadings as headings, and each record's text as flowing
// paragraphs: its lines joined, their ends trimmed, wrapped to the page. The headings, labels and colour names are set in careful Romanian
// (PdfTexts.h), not in the report's plain words; a record that both selections share in a
// section is printed once, under a label naming both. A heading is never left alone at the foot
// of a page, no paragraph leaves a single line alone at the foot or the top of one, and a record
// that goes on over a page break repeats its pair heading there as a continuation.

// What the first page says besides the report.
struct TPdfReportHead {
    // When the document was made: the file's creation date, that moment whatever its time zone;
    // the date shown is the day of `made` in its own zone (PdfDocumentTime: the local day of
    // now, or the UTC day of SOURCE_DATE_EPOCH, so that those bytes never depend on the zone).
    QDateTime made;
    QString name;  // the person's name or code, its runs of white space shown as one blank;
                   // empty: none is shown
};

// The PDF document of the report `lines` that AssembleReport built from the two orders, its
// structure taken from `places`, where assembly says each record landed: the report's own frame
// lines are not read. Nothing is taken from the clock, so the same input gives the same bytes,
// in every time zone, where Qt's hash seed is fixed (QHashSeed::setDeterministicGlobalSeed
// before the application is made). Needs a QGuiApplication (the offscreen platform will do:
// nothing is shown); the fonts that travel with the program are loaded at the first call
// (LoadFontsBesideProgram). The window and tevrani-report both call this, and nothing else, for
// the same bytes.
QByteArray PdfReport(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                     const TReportLines& lines, const TReportRecordPlaces& places,
                     const TPdfReportHead& head);

} // namespace tevrani
