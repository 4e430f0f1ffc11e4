// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

#include <optional>

// When a PDF report is made: SOURCE_DATE_EPOCH (whole seconds since 1970, UTC, up to the end of
// the year 9999) when set, so that the same report gives the same bytes on every run; otherwise
// now. Empty when the variable holds no such time. The tool and the window both date their PDF
// by it, and so write the same bytes.
std::optional<QDateTime> PdfDocumentTime();
