// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "register/TestRegister.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tevrani {

// The list separator a spreadsheet of the user's region expects: ';' where the decimal
// separator is ',', otherwise ','.
char CsvSeparator(char decimalSeparator);

// The tests as CSV for a spreadsheet: UTF-8 with a byte-order mark, a header row, CR LF after
// every row, RFC 4180 quoting. Columns: id, the moment (ISO 8601, UTC, "Z"), person, the two
// orders, the ten record keys, note. A cell that begins with '=', '+', '-', '@', a tab or a CR
// gets a leading "'", so that no spreadsheet reads it as a formula.
QByteArray TestsCsv(const std::vector<TKeptTest>& tests, char separator);

// One row of a study's table to import.
struct TImportRow {
    int line = 0;      // where the row begins in the file (1 = the header)
    QString person;
    QString order1;
    QString order2;
    QString note;
};

// Reads a table of people and orders: UTF-8 (a byte-order mark is skipped), a header row naming
// the columns person, order1, order2 and optionally note in any order, separated by ';' or ','
// (whichever the header uses), RFC 4180 quoting. Nothing on the first fault: `error` names its
// line and why (in Romanian).
std::optional<std::vector<TImportRow>> ParseImportTable(const QByteArray& bytes, QString* error);

} // namespace tevrani
