// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/FileErrorText.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tevrani {

namespace {

#ifdef _WIN32
// Windows' own error numbers (GetLastError, as the system category carries them there) that a
// save or a read meets; the C library's numbers come by the generic category below.
const char* WindowsErrorText(DWORD error)
{
    // Returns null for any number not listed, which sends FileErrorText to the system's own
    // message for it instead.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "fisierul sau directorul nu exista";
    case ERROR_ACCESS_DENIED:
        return "acces interzis";
    // Replacing a file that another program holds open (a report open in an editor, say).
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "fisierul este folosit de alt program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "nu mai este spatiu liber pe disc";
    case ERROR_WRITE_PROTECT:
        return "discul este protejat la scriere";
    case ERROR_FILENAME_EXCED_RANGE:
        return "numele este prea lung";
    case ERROR_DIRECTORY:
        return "nu este un director";
    case ERROR_INVALID_NAME:
        return "numele nu este valid";
    default:
        return nullptr;
    }
}

// The system's own text for `error`, in the user's language, as UTF-8: the wide FormatMessageW,
// since the narrow texts (which std::system_category gives) are in the ANSI code page.
std::string WindowsSystemMessage(DWORD error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text itself and stores its
    // address through the pointer passed as the buffer, hence the cast of &text; LocalFree below
    // releases it.
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (length > 0) {
        // Trailing CR, LF, spaces and full stops are cut so the message can follow the lead-in
        // within a sentence: a text ending in ".\r\n" loses all three.
        DWORD end = length;
        while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n' || text[end - 1] == L' ' ||
                           text[end - 1] == L'.'))
            --end;
        // The first call, with no buffer, returns the UTF-8 size needed; the second writes into
        // the string sized to it. A size of 0 leaves the message empty.
        const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(end), nullptr, 0,
                                                nullptr, nullptr);
        message.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
        if (bytes > 0)
            ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(end), message.data(), bytes,
                                  nullptr, nullptr);
    }
    ::LocalFree(text);
    // No system text, or a failed conversion, still yields something to show: the bare number, as
    // in "cod 1234".
    if (message.empty())
        message = "cod " + std::to_string(error);
    return message;
}
#endif

// Gives the program's own file problems a category of their own, so they travel in std::error_code
// beside system errors and are told apart by category rather than by number. These English texts
// serve error_code::message(); users see FileErrorText's texts.
class TFileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "tevrani-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<TFileProblem>(value)) {
        case TFileProblem::NotRegularFile:
            return "not a regular file";
        case TFileProblem::IncompleteWrite:
            return "the file could not be written completely";
        case TFileProblem::FolderTakesNoFiles:
            return "no file can be made in the folder";
        }
        // Reached for a value outside the enumeration, which the static_cast lets through.
        return "unknown file problem";
    }
};

} // namespace

const std::error_category& FileProblemCategory()
{
    // One instance for the whole program: error categories compare by address, so every code made
    // below must refer to this same object.
    static const TFileProblemCategory category;
    return category;
}

std::error_code make_error_code(TFileProblem problem)
{
    return {static_cast<int>(problem), FileProblemCategory()};
}

std::string FileErrorText(std::error_code error)
{
    // An unknown value of this category falls out of the switch to the generic texts and the
    // lead-in below.
    if (error.category() == FileProblemCategory()) {
        switch (static_cast<TFileProblem>(error.value())) {
        case TFileProblem::NotRegularFile:
            return "nu este un fisier obisnuit";
        case TFileProblem::IncompleteWrite:
            return "fisierul nu a putut fi scris complet";
        case TFileProblem::FolderTakesNoFiles:
            return "in acest director nu se pot crea fisiere";
        }
    }
#ifdef _WIN32
    // Here the system category carries GetLastError numbers, not errno, so they are looked up by
    // their own table first.
    if (error.category() == std::system_category()) {
        const DWORD code = static_cast<DWORD>(error.value());
        if (const char* text = WindowsErrorText(code))
            return text;
        return std::string(SystemErrorLeadIn) + WindowsSystemMessage(code);
    }
#endif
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
    // Anything unlisted: the lead-in, then the library's own message for the code.
    std::string text(SystemErrorLeadIn);
    text += error.message();
    return text;
}

} // namespace tevrani
