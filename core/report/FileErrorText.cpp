// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/FileErrorText.h"

#include <cerrno>

namespace {

class TFileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "tevrani-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<EFileProblem>(value)) {
        case EFileProblem::NotRegularFile:
            return "not a regular file";
        case EFileProblem::IncompleteWrite:
            return "the file could not be written completely";
        case EFileProblem::FolderTakesNoFiles:
            return "no file can be made in the folder";
        }
        return "unknown file problem";
    }
};

} // namespace

const std::error_category& FileProblemCategory()
{
    static const TFileProblemCategory category;
    return category;
}

std::error_code make_error_code(EFileProblem problem)
{
    return {static_cast<int>(problem), FileProblemCategory()};
}

std::string FileErrorText(std::error_code error)
{
    if (error.category() == FileProblemCategory()) {
        switch (static_cast<EFileProblem>(error.value())) {
        case EFileProblem::NotRegularFile:
            return "nu este un fisier obisnuit";
        case EFileProblem::IncompleteWrite:
            return "fisierul nu a putut fi scris complet";
        case EFileProblem::FolderTakesNoFiles:
            return "in acest director nu se pot crea fisiere";
        }
    }
    // The system's own numbers (errno, or the system category, which maps onto them).
    if (const std::error_condition condition = error.default_error_condition();
        condition.category() == std::generic_category()) {
        switch (condition.value()) {
        case ENOENT:
            return "fisierul sau directorul nu exista";
        case EACCES:
        case EPERM:
            return "acces interzis";
        case EISDIR:
            return "este un director";
        case ENOTDIR:
            return "nu este un director";
        case ENAMETOOLONG:
            return "numele este prea lung";
        case ELOOP:
            return "prea multe legaturi simbolice";
        case ENOSPC:
            return "nu mai este spatiu liber pe disc";
        case EFBIG:
            return "fisierul este prea mare";
        case EROFS:
            return "sistemul de fisiere poate fi doar citit";
#ifdef EDQUOT
        case EDQUOT:
            return "cota de disc a fost depasita";
#endif
        default:
            break;
        }
    }
    std::string text(SystemErrorLeadIn);
    text += error.message();
    return text;
}
