// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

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
        {EFileProblem::NotRegularFile, "nu este un fisier obisnuit"},
        {{ENOSPC, std::generic_category()}, "nu mai este spatiu liber pe disc"},
        {{EFBIG, std::generic_category()}, "fisierul este prea mare"},
        {{EROFS, std::generic_category()}, "sistemul de fisiere poate fi doar citit"},
#ifdef EDQUOT
        {{EDQUOT, std::generic_category()}, "cota de disc a fost depasita"},
#endif
        {EFileProblem::IncompleteWrite, "fisierul nu a putut fi scris complet"},
        {EFileProblem::FolderTakesNoFiles, "in acest director nu se pot crea fisiere"},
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

} // namespace
