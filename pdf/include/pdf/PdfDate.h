// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace tevrani {

// When a PDF is made: SOURCE_DATE_EPOCH (whole seconds since 1970, UTC, up to the end of the
// year 9999) when that is set, as a UTC time; otherwise now, as a local time. Empty when the
// variable holds no such time. Whatever writes the printable report (the tool, the window) takes
// its moment from here, so that both give the same bytes for the same SOURCE_DATE_EPOCH.
std::optional<QDateTime> PdfDocumentTime();

// Sets the creation date of `pdf`, a file as QPdfWriter writes it, to `moment` in UTC
// ("D:20261214000000Z"), whatever time zone the writer dated it in, and moves the
// cross-reference table's offsets to match: the same moment gives the same bytes in every zone.
// Returns false, leaving `pdf` as it was, when the file is not laid out as expected.
bool SetPdfCreationDate(QByteArray& pdf, const QDateTime& moment);

} // namespace tevrani
