// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tevrani {

// Asks for the name or code of the person whom a printable report is for, in a small modal
// dialog (objectName "PersoanaDialog1", its field "PersoanaEdit1") that offers `offered`.
// Returns what was typed, which may be empty (no name is printed then), or nothing when the
// user cancelled.
std::optional<QString> AskPersonName(QWidget* parent, const QString& offered);

// What the register keeps of a test besides the test itself.
struct TKeepAnswer {
    QString person;  // may be empty
    QString note;    // may be empty
};

// The same question for a test to keep in the register, with an optional note under the name:
// the dialog "PastreazaDialog1", its fields "PersoanaEdit1" and "NotaEdit1". Nothing when the
// user cancelled.
std::optional<TKeepAnswer> AskPersonAndNote(QWidget* parent, const QString& offered,
                                            const QString& offeredNote = QString());

} // namespace tevrani
