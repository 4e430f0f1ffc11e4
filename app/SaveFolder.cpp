// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
// Qt reads a folder's access rights on NTFS only while this is above zero (Qt 6.4; later versions
// wrap it in QNtfsPermissionCheckGuard). Without it a folder under Program Files, where the
// installer starts the program, would count as writable. Qt's own, outside our namespace.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace tevrani {

namespace {

bool UserMayWrite(const QString& folder)
{
#ifdef Q_OS_WIN
    ++::qt_ntfs_permission_lookup;
#endif
    const bool writable = QFileInfo(folder).isWritable();
#ifdef Q_OS_WIN
    --::qt_ntfs_permission_lookup;
#endif
    return writable;
}

} // namespace

QString FirstSaveFolder()
{
    const QString current = QDir::currentPath();
    if (UserMayWrite(current))
        return current;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace tevrani
