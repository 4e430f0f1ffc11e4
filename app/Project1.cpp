// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test Tevrani: the program's entry.

#include "app/MessageBoxes.h"
#include "app/ProgramIcon.h"
#include "app/TevraniApplication.h"
#include "app/Unit1.h"

#include <QString>

#include <exception>

int main(int argc, char* argv[])
{
    TTevraniApplication application(argc, argv);
    try {
        // The application name titles the error box; it is not appended to window titles
        // (that would be the display name), so every caption stays exactly as set.
        QApplication::setApplicationName(QStringLiteral("Test Tevrani"));
        QApplication::setApplicationVersion(QStringLiteral(TEVRANI_VERSION));
        // The desktop entry's name lets the desktop match the window to its menu entry; the
        // window icon is built in, so it shows without any image plugin.
        QApplication::setDesktopFileName(QStringLiteral("ro.tevrani.TestTevrani"));
        QApplication::setWindowIcon(ProgramIcon());

        TForm1 form;
        Form1 = &form;
        form.show();
        application.exec();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return 0;
}
