// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test Tevrani: the program's entry.

#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"
#include "app/MessageBoxes.h"
#include "app/TevraniApplication.h"

#include <exception>

// The exit code is 0 in every case, also after an error at start-up: the error has been shown.
int main(int argc, char* argv[])
{
    TTevraniApplication application(argc, argv);
    try {
        SetUpApplication();

        MainWindow window;
        window.show();
        application.exec();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return 0;
}
