// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TevraniApplication.h"

#include "app/MessageBoxes.h"

#include <QHashFunctions>

#include <exception>

namespace tevrani {

namespace {

// A hash table takes the seed when it is made: fixed on the way into the application's
// constructor, it holds for the application's own tables too, as in tevrani-report.
int& WithFixedHashSeed(int& argc)
{
    QHashSeed::setDeterministicGlobalSeed();
    return argc;
}

} // namespace

TTevraniApplication::TTevraniApplication(int& argc, char** argv)
    : QApplication(WithFixedHashSeed(argc), argv)
{
}

bool TTevraniApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

} // namespace tevrani
