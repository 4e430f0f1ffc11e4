// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string_view>

namespace tevrani {

// Report text (Windows-1250 bytes, as the report holds it) as Unicode, as the printable report
// shows it: every byte gives one character; nothing is dropped. Windows-1250 has only the cedilla
// forms of s and t; the printed report sets the comma-below letters of Romanian orthography
// (CommaBelowLetters).
QString DecodeReportText(std::string_view windows1250);

// `text` with Ş ş Ţ ţ (cedilla) as Ș ș Ț ț (comma below), as Romanian is written; nothing else
// changes. Not for a name the user typed, which is shown as given.
QString CommaBelowLetters(QString text);

} // namespace tevrani
