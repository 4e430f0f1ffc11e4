// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TevraniApplication.h"

#include "app/MessageBoxes.h"

#include <exception>

TTevraniApplication::TTevraniApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TTevraniApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}
