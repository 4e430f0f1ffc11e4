// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportFile.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ReportFile, EveryLineEndsWithCrLfAndNothingElse)
{
    EXPECT_EQ(ReportBytes({"Obiectivele dorite", "", "Selectia 1"}),
              "Obiectivele dorite\r\n\r\nSelectia 1\r\n");
    EXPECT_EQ(ReportBytes({}), "");
    const std::string bytes = ReportBytes({std::string("\x00\x81\xE3 ", 4), "  "});
    EXPECT_EQ(bytes, std::string("\x00\x81\xE3 \r\n  \r\n", 10));
}

TEST(ReportFile, SavingReplacesTheWholeFile)
{
    TTempDir dir;
    const auto target = dir / "raport.kpr";
    WriteBytes(target, std::string(5000, 'o'));
    ASSERT_TRUE(SaveFileAtomically(target.string(), "new\r\n").ok());
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReportFile, AFailedSaveNamesTheFileAndKeepsTheOldOne)
{
    TTempDir dir;
    std::filesystem::create_directory(dir / "folder.kpr");
    std::filesystem::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "old.kpr", "old\r\n");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    WriteBytes(dir / "plain", "x");

    const struct {
        std::filesystem::path target;
        const char* description;
        bool skipAsRoot;
    } cases[] = {
        {dir / "folder.kpr", "a directory of that name", false},
        {dir / "locked" / "old.kpr", "a folder without write permission", true},
        {dir / "plain" / "child.kpr", "a parent that is a file", false},
        {"/dev/null", "a device", false},
    };
    for (const auto& c : cases) {
        if (c.skipAsRoot && ::geteuid() == 0)
            continue;
        const TSaveResult result = SaveFileAtomically(c.target.string(), "new\r\n");
        EXPECT_FALSE(result.ok()) << c.description;
        EXPECT_NE(result.error.find(c.target.string()), std::string::npos) << result.error;
    }
    EXPECT_EQ(ReadBytes(dir / "locked" / "old.kpr"), "old\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.kpr"));
}

TEST(ReportFile, AShortWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    // A file-size limit makes the write stop short, as a full disk does.
    TTempDir dir;
    const auto target = dir / "raport.kpr";
    WriteBytes(target, "old\r\n");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const TSaveResult result = SaveFileAtomically(target.string(), std::string(100000, 'n'));
        ::_exit(result.ok() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the short write was not reported";
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace
