// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramIcon.h"

#include <QDirIterator>
#include <QString>

namespace tevrani {

QIcon ProgramIcon()
{
    QIcon icon;
    QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (png.hasNext())
        icon.addFile(png.next());
    return icon;
}

} // namespace tevrani
