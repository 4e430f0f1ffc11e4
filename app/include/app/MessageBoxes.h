// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>

class QString;

namespace tevrani {

// The program's message box: a text (lines separated by LF), a title, one OK button and no
// icon, owned by the application and modal to all of its windows. Returns when it is closed.
void ShowMessageBox(const QString& text, const QString& title);

// A question in the same box, with the buttons "Da" and "Nu" ("Nu" the default, and what Escape
// or closing the box answers). True for "Da".
bool AskYesNo(const QString& text, const QString& title);

// The error box for an exception: the message under the application's title, with the error
// icon and an OK button.
void ShowException(const QString& message);

// The error box for an exception caught in an event handler, its message read as UTF-8 or, when
// it is none, as Windows-1250 (messages may quote bytes of an interpretation file).
void ShowException(const std::exception& error);

} // namespace tevrani
