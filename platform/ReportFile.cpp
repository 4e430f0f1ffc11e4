// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ReportFile.h"

#include "report/FileErrorText.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <system_error>

namespace {

TSaveResult Failure(const QString& path, const std::string& reason)
{
    return {path.toStdString() + ": " + reason};
}

// The reason of the Qt file call that has just failed: the error number that the system left
// (errno, cleared before the call), else Qt's own text, else `otherwise`.
std::string Reason(int error, const QString& qtText, EFileProblem otherwise)
{
    if (error != 0)
        return FileErrorText(std::error_code(error, std::generic_category()));
    if (!qtText.isEmpty())
        return std::string(SystemErrorLeadIn) + qtText.toStdString();
    return FileErrorText(otherwise);
}

} // namespace

TSaveResult SaveFileAtomically(const std::string& path, const std::string& bytes)
{
    const QString target = QString::fromStdString(path);
    if (target.isEmpty())
        return {"nu a fost dat niciun nume de fisier"};

    // Only a regular file is ever replaced: renaming over a directory fails anyway, and a
    // device or a FIFO must not be swapped for a plain file.
    const QFileInfo info(target);
    if (info.exists() && info.isDir())
        return Failure(target, FileErrorText(std::make_error_code(std::errc::is_a_directory)));
    if (info.exists() && !info.isFile())
        return Failure(target, FileErrorText(EFileProblem::NotRegularFile));

    QSaveFile file(target);
    // A file that may be written in a folder that may not is written in place: no temporary
    // file can be made beside it. Only then is the old content at risk, and a failed write is
    // still reported.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Failure(target, Reason(errno, file.errorString(), EFileProblem::IncompleteWrite));

    // QSaveFile of Qt 6.4 can commit a short write (full disk, file-size limit) and leave the
    // target empty, so every write is checked here and a failed one is cancelled. The system's
    // error number of the write that stopped it says why, where there is one.
    const qint64 size = static_cast<qint64>(bytes.size());
    errno = 0;
    const qint64 written = file.write(bytes.data(), size);
    if (written != size || !file.flush()) {
        const int error = errno;
        const std::string reason =
            Reason(error, written == size ? QString() : file.errorString(),
                   EFileProblem::IncompleteWrite);
        file.cancelWriting();
        file.commit();
        return Failure(target, reason);
    }
    errno = 0;
    if (!file.commit())
        return Failure(target, Reason(errno, file.errorString(), EFileProblem::IncompleteWrite));
    return {};
}
