// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test Tevrani: the program's entry.

#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"
#include "app/MessageBoxes.h"
#include "app/TevraniApplication.h"

#include <exception>

using namespace tevrani;

// The exit code is the event loop's (0 when the window was closed); a start that failed shows its
// error and ends with 1, so that whoever started the program can tell.
int main(int argc, char* argv[])
{
    TTevraniApplication application(argc, argv);
    try {
        SetUpApplication();

        MainWindow window;
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return 1;
}
