// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test Tevrani: the program's entry.

#include "app/ApplicationSetup.h"
#include "app/MessageBoxes.h"
#include "app/TevraniApplication.h"
#include "app/Unit1.h"

#include <exception>

int main(int argc, char* argv[])
{
    TTevraniApplication application(argc, argv);
    try {
        SetUpApplication();

        TForm1 form;
        Form1 = &form;
        form.show();
        application.exec();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return 0;
}
