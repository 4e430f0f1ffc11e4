// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "register/TestRegister.h"
#include "report/ReportAssembly.h"

#include <filesystem>
#include <optional>

namespace tevrani {

// An order as its eight digits ("31245067").
QString OrderText(const TPreferenceOrder& order);
// Eight distinct digits 0..7 as an order; nothing for any other text.
std::optional<TPreferenceOrder> ParseOrderText(const QString& text);

// The fingerprint of the five interpretation files in `directory` (empty: the current folder):
// SHA-256 of their bytes, file after file in file order, as 64 hex digits. Empty when one of
// them cannot be read.
QString InterpretationFingerprint(const std::filesystem::path& directory);

// The test to keep for a report already assembled (the window's): its bytes, its ten record keys
// from `places`, the fingerprint of the files in `directory`.
TNewTest TestToKeep(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                   const TReportLines& lines, const TReportRecordPlaces& places,
                   const QString& fingerprint, const QString& person, const QString& note);

// Assembles the report of two orders from the files in `directory` and makes the test to keep;
// nothing when it cannot be assembled (`error` says why, as tevrani-report says it).
std::optional<TNewTest> AssembleTestToKeep(const TPreferenceOrder& selection1,
                                          const TPreferenceOrder& selection2,
                                          const std::filesystem::path& directory,
                                          char decimalSeparator, const QString& fingerprint,
                                          const QString& person, const QString& note,
                                          QString* error);

} // namespace tevrani
