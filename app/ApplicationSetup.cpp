// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ApplicationSetup.h"

#include "app/ProgramIcon.h"
#include "register/TestRegister.h"

#include <QApplication>
#include <QString>

namespace tevrani {

// Sets process-wide application properties through QApplication's static setters; MainWindow names
// its settings file after the application name, so this must be called before any settings are
// read.
void SetUpApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QApplication::setApplicationVersion(QStringLiteral(TEVRANI_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TEVRANI_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace tevrani
