// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

std::string ReportBytes(const TReportLines& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

TSaveResult Failure(const QString& path, const QString& reason)
{
    return {QStringLiteral("%1: %2").arg(path, reason).toStdString()};
}

} // namespace

TSaveResult SaveFileAtomically(const std::string& path, const std::string& bytes)
{
    const QString target = QString::fromStdString(path);
    if (target.isEmpty())
        return {"no file name"};

    // Only a regular file is ever replaced: renaming over a directory fails anyway, and a
    // device or a FIFO must not be swapped for a plain file.
    const QFileInfo info(target);
    if (info.exists() && info.isDir())
        return Failure(target, QStringLiteral("is a directory"));
    if (info.exists() && !info.isFile())
        return Failure(target, QStringLiteral("is not a regular file"));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(target, file.errorString());

    // QSaveFile of Qt 6.4 can commit a short write (full disk, file-size limit) and leave the
    // target empty, so every write is checked here and a failed one is cancelled.
    const qint64 size = static_cast<qint64>(bytes.size());
    const qint64 written = file.write(bytes.data(), size);
    if (written != size || !file.flush()) {
        QString reason = file.errorString();
        if (reason.isEmpty() || written == size)
            reason = QStringLiteral("the file could not be written completely");
        file.cancelWriting();
        file.commit();
        return Failure(target, reason);
    }
    if (!file.commit())
        return Failure(target, file.errorString());
    return {};
}
