// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NativeFile.h"
#include "report/ReportFile.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tevrani;

namespace {

TEST(ReportFile, SavingReplacesTheWholeFile)
{
    TTempDir dir;
    const auto target = dir / "raport.kpr";
    WriteBytes(target, std::string(5000, 'o'));
    ASSERT_TRUE(SaveFileAtomically(target.string(), "new\r\n").Ok());
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Where no file can be made, the save says why, names the file, and leaves nothing behind.
TEST(ReportFile, AFolderThatDoesNotExistIsNamed)
{
    TTempDir dir;
    const auto target = dir / "lipsa" / "raport.kpr";
    const TSaveResult result = SaveFileAtomically(target, "new\r\n");
    EXPECT_EQ(result.error, DisplayName(target) + ": fisierul sau directorul nu exista");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// What follows needs POSIX: names that are bytes, links, permissions, another user, fork and
// file-size limits.
#ifndef _WIN32

// The name is the system's: bytes that are no UTF-8, or as long as the system allows, name the
// file that is written, and nothing else is left beside it.
TEST(ReportFile, TheFileGetsExactlyTheNameGiven)
{
    for (const std::string& name : {std::string("raport\xE9.kpr"), std::string(255, 'n')}) {
        TTempDir dir;
        const TSaveResult result = SaveFileAtomically(dir.path() / name, "new\r\n");
        EXPECT_TRUE(result.Ok()) << result.error;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().native());
        EXPECT_EQ(names, std::vector<std::string>{name});
        EXPECT_EQ(ReadBytes(dir.path() / name), "new\r\n");
    }
}

// A symbolic link stays one: the file it leads to gets the report, even when it does not exist
// yet; a loop of links is named as such.
TEST(ReportFile, ASymbolicLinkLeadsToTheFileSaved)
{
    TTempDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real" / "raport.kpr", "old\r\n");
    std::filesystem::create_symlink("real/raport.kpr", dir / "link.kpr");
    std::filesystem::create_symlink(dir / "real" / "new.kpr", dir / "dangling.kpr");
    std::filesystem::create_symlink("loop-b", dir / "loop-a");
    std::filesystem::create_symlink("loop-a", dir / "loop-b");

    ASSERT_TRUE(SaveFileAtomically(dir / "link.kpr", "new\r\n").Ok());
    ASSERT_TRUE(SaveFileAtomically(dir / "dangling.kpr", "other\r\n").Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.kpr"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.kpr"));
    EXPECT_EQ(ReadBytes(dir / "real" / "raport.kpr"), "new\r\n");
    EXPECT_EQ(ReadBytes(dir / "real" / "new.kpr"), "other\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), {}), 2);

    EXPECT_EQ(SaveFileAtomically(dir / "loop-a", "new\r\n").error,
              (dir / "loop-a").string() + ": prea multe legaturi simbolice");
}

// An existing file that its user may not write is not replaced behind its back, though the
// folder would allow it.
TEST(ReportFile, AReadOnlyFileIsNotReplaced)
{
    TTempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const auto target = dir / "raport.kpr";
    WriteBytes(target, "old\r\n");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const std::string error = AsUnprivilegedUser([&] {
        return SaveFileAtomically(target, "new\r\n").error;
    });
    EXPECT_EQ(error, target.string() + ": acces interzis");
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A replaced file keeps its permissions; a new one gets what the user's umask leaves.
TEST(ReportFile, TheReplacementKeepsThePermissions)
{
    TTempDir dir;
    const auto kept = dir / "kept.kpr";
    WriteBytes(kept, "old\r\n");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(SaveFileAtomically(kept, "new\r\n").Ok());
    EXPECT_EQ(std::filesystem::status(kept).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    const mode_t old = ::umask(022);
    const TSaveResult made = SaveFileAtomically(dir / "new.kpr", "new\r\n");
    ::umask(old);
    ASSERT_TRUE(made.Ok()) << made.error;
    EXPECT_EQ(std::filesystem::status(dir / "new.kpr").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

// Permissions for the user that saves: a folder it may read but not write.
void MakeReadOnlyFolder(const std::filesystem::path& folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
}

TEST(ReportFile, AFailedSaveNamesTheFileAndTheReasonAndKeepsTheOldOne)
{
    TTempDir dir;
    MakeReadOnlyFolder(dir.path());  // the unprivileged user may pass, not write
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directory(dir / "folder.kpr");
    std::filesystem::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "old.kpr", "old\r\n");
    std::filesystem::permissions(dir / "locked" / "old.kpr", std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
    MakeReadOnlyFolder(dir / "locked");
    WriteBytes(dir / "plain", "x");

    const struct {
        std::filesystem::path target;
        const char* reason;
    } cases[] = {
        {dir / "folder.kpr", "este un director"},
        {dir / "locked" / "old.kpr", "acces interzis"},
        {dir / "locked" / "new.kpr", "acces interzis"},
        {dir / "missing" / "new.kpr", "fisierul sau directorul nu exista"},
        {"/dev/null", "nu este un fisier obisnuit"},
        {dir / "plain" / "child.kpr", "nu este un director"},
        {dir / std::string(300, 'n'), "numele este prea lung"},
        // The file exists, and this user may not write it.
        {"/proc/version", "acces interzis"},
    };
    for (const auto& c : cases) {
        // As a user that the permissions hold back: root passes every permission check.
        const std::string error = AsUnprivilegedUser([&] {
            const TSaveResult result = SaveFileAtomically(c.target.string(), "new\r\n");
            return result.Ok() ? std::string("saved") : result.error;
        });
        EXPECT_EQ(error.rfind(c.target.string() + ": " + c.reason, 0), 0u) << error;
    }
    EXPECT_EQ(SaveFileAtomically("", "new\r\n").error, "nu a fost dat niciun nume de fisier");
    // Root may write it, but its folder makes no file beside it: that is the reason.
    if (::geteuid() == 0) {
        EXPECT_EQ(SaveFileAtomically("/proc/version", "new\r\n").error,
                  "/proc/version: in acest director nu se pot crea fisiere");
    }
    EXPECT_EQ(ReadBytes(dir / "locked" / "old.kpr"), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "locked" / "new.kpr"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "locked"), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.kpr"));
}

// A file that the user may write, in a folder that the user may not write, is rewritten in
// place: the same file, with its owner and its links, holds the new bytes. Its owner is the
// one who runs the tests; the saving user is another one when that is root.
TEST(ReportFile, AWritableFileInAFolderThatIsNotIsWrittenInPlace)
{
    TTempDir dir;
    const auto target = dir / "raport.kpr";
    const auto link = dir / "link.kpr";
    WriteBytes(target, std::string(5000, 'o'));
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_write);
    std::filesystem::create_hard_link(target, link);
    MakeReadOnlyFolder(dir.path());
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    const std::string error = AsUnprivilegedUser([&] {
        return SaveFileAtomically(target.string(), "new\r\n").error;
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(ReadBytes(link), "new\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    // There, a write cut short (a file-size limit, as a full disk) is still reported.
    const std::string cutShort = AsUnprivilegedUser([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return SaveFileAtomically(target.string(), std::string(100000, 'n')).error;
    });
    EXPECT_EQ(cutShort, target.string() + ": fisierul este prea mare");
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
        ::_exit(result.error == target.string() + ": fisierul este prea mare" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the short write was not reported, or not why";
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A save killed midway leaves its temporary file behind; the next save of the same target
// removes it, and nothing else: not another target's, not a name that only looks alike, not
// what is no regular file, not another user's.
TEST(ReportFile, TheNextSaveRemovesOnlyItsOwnStaleTemporaries)
{
    TTempDir dir;
    const auto target = dir / "raport.kpr";
    const std::string ownName = TemporaryFileName(target, 1).filename().string();
    enum TKind { File, Folder, Link, OtherUsers };
    const struct {
        const char* description;
        std::string name;
        TKind kind;
        bool removed;
    } cases[] = {
        {"a temporary of this target", ownName, File, true},
        {"another temporary of this target", TemporaryFileName(target, 123456789).filename().string(), File, true},
        {"a temporary of another target", TemporaryFileName(dir / "altul.kpr", 1).filename().string(), File, false},
        {"the name with one more character", ownName + "x", File, false},
        {"the name with a capital letter", ".tevrani-" + ownName.substr(9, 16) + "-Abcdefgh.tmp", File, false},
        {"an older program's name", ".tevrani-abcdefgh.tmp", File, false},
        {"the user's own file", "raport.kpr.tmp", File, false},
        {"a folder of the name", TemporaryFileName(target, 2).filename().string(), Folder, false},
        {"a link of the name", TemporaryFileName(target, 3).filename().string(), Link, false},
        {"another user's file of the name", TemporaryFileName(target, 4).filename().string(),
         ::geteuid() == 0 ? OtherUsers : File, ::geteuid() != 0},
    };
    for (const auto& c : cases) {
        const auto path = dir / c.name;
        switch (c.kind) {
        case File: WriteBytes(path, "stale"); break;
        case Folder: std::filesystem::create_directory(path); break;
        case Link: std::filesystem::create_symlink("raport.kpr.tmp", path); break;
        case OtherUsers:
            WriteBytes(path, "stale");
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            break;
        }
    }
    ASSERT_TRUE(SaveFileAtomically(target, "new\r\n").Ok());
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    for (const auto& c : cases) {
        EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(dir / c.name)), c.removed) << c.description;
    }
}

#endif

} // namespace
