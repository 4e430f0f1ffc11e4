// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

using namespace tevrani;

namespace {

TEST(FileErrorText, TheCommonReasonsInRomanian)
{
    const struct {
        std::error_code error;
        const char* text;
    } cases[] = {
        {{ENOENT, std::generic_category()}, "fisierul sau directorul nu exista"},
        {{EACCES, std::generic_category()}, "acces interzis"},
        {{EPERM, std::generic_category()}, "acces interzis"},
        {{EISDIR, std::generic_category()}, "este un director"},
        {TFileProblem::NotRegularFile, "nu este un fisier obisnuit"},
        {{ENOSPC, std::generic_category()}, "nu mai este spatiu liber pe disc"},
        {{EFBIG, std::generic_category()}, "fisierul este prea mare"},
        {{EROFS, std::generic_category()}, "sistemul de fisiere poate fi doar citit"},
#ifdef EDQUOT
        {{EDQUOT, std::generic_category()}, "cota de disc a fost depasita"},
#endif
        {TFileProblem::IncompleteWrite, "fisierul nu a putut fi scris complet"},
        {TFileProblem::FolderTakesNoFiles, "in acest director nu se pot crea fisiere"},
        {{ENOTDIR, std::generic_category()}, "nu este un director"},
        {{ENAMETOOLONG, std::generic_category()}, "numele este prea lung"},
        {{ELOOP, std::generic_category()}, "prea multe legaturi simbolice"},
#ifndef _WIN32
        // What std::filesystem reports comes in the system category (on POSIX, errno's numbers;
        // on Windows, the system's own).
        {{EACCES, std::system_category()}, "acces interzis"},
#endif
    };
    for (const auto& c : cases) {
        const std::string text = FileErrorText(c.error);
        EXPECT_EQ(text, c.text) << c.error.message();
        // Like every text of the program: ASCII.
        for (const char ch : text)
            EXPECT_TRUE(static_cast<unsigned char>(ch) < 0x80) << text;
    }
}

TEST(FileErrorText, RarerErrorsKeepTheSystemsTextAfterARomanianLeadIn)
{
    for (const int error : {EIO, EBUSY, EMFILE}) {
        const std::error_code code(error, std::generic_category());
        EXPECT_EQ(FileErrorText(code), "eroare de sistem: " + code.message());
    }
}

#ifdef _WIN32
// Windows' own numbers, as GetLastError gives them (a save's MoveFileExW, say): the common ones
// in Romanian, any other in the system's words decoded from the wide text, never the ANSI code
// page's bytes read as UTF-8.
TEST(FileErrorText, WindowsOwnErrorsInRomanianOrInTheSystemsWideText)
{
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {2, "fisierul sau directorul nu exista"},      // ERROR_FILE_NOT_FOUND
        {5, "acces interzis"},                         // ERROR_ACCESS_DENIED
        {32, "fisierul este folosit de alt program"},  // ERROR_SHARING_VIOLATION
        {33, "fisierul este folosit de alt program"},  // ERROR_LOCK_VIOLATION
        {112, "nu mai este spatiu liber pe disc"},     // ERROR_DISK_FULL
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileErrorText({c.error, std::system_category()}), c.text) << c.error;

    // ERROR_NOT_READY has no text of ours: the system's, whole and valid UTF-8.
    const std::string text = FileErrorText({21, std::system_category()});
    ASSERT_EQ(text.rfind("eroare de sistem: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("eroare de sistem: ").size() + 3) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        ASSERT_NE(length, 0u) << "not UTF-8 at " << i << ": " << text;
        for (std::size_t k = 1; k < length; ++k)
            ASSERT_EQ(static_cast<unsigned char>(text.at(i + k)) & 0xC0, 0x80) << text;
        i += length;
    }
}
#endif

} // namespace
