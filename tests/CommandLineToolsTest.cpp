// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (already quoted for the shell) in `dir`.
ToolRun RunProgram(const char* program, const std::filesystem::path& dir, const std::string& arguments,
                   const std::string& environment = "")
{
    TTempDir scratch;
    const auto errPath = scratch / "stderr";
    const std::string command = "cd '" + dir.string() + "' && " + environment + " '" + program + "' " + arguments +
                                " 2>'" + errPath.string() + "'";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadBytes(errPath);
    return run;
}

ToolRun RunTool(const std::filesystem::path& dir, const std::string& arguments)
{
    return RunProgram(TEVRANI_REPORT_PATH, dir, arguments);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(TevraniReportCli, WritesTheReportOfTheTwoOrders)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    const ToolRun run = RunTool(dir.path(), "31245067 13245607");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(run.out.rfind("Obiectivele dorite\r\n\r\nSelectia 1\r\nRosu + albastru\r\n", 0), 0u)
        << run.out;
    EXPECT_TRUE(Contains(run.out, "Selectia 2\r\nAlbastru + rosu\r\n"));
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");

    // The same bytes from another directory with --dir, and into a file with -o.
    TTempDir elsewhere;
    const ToolRun viaDir = RunTool(elsewhere.path(), "--dir '" + dir.path().string() + "' 31245067 13245607");
    EXPECT_EQ(viaDir.exitCode, 0) << viaDir.err;
    EXPECT_EQ(viaDir.out, run.out);
    const auto output = elsewhere / "out.kpr";
    const ToolRun toFile = RunTool(dir.path(), "-o '" + output.string() + "' 31245067 13245607");
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(ReadBytes(output), run.out);
}

TEST(TevraniReportCli, TheDecimalSeparatorIsTheUsersLocales)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    WriteBytes(dir / "psiho.002", "*01 125 text#\r\n");
    const struct {
        const char* environment;
        const char* heading;
    } cases[] = {
        {"env -u LC_ALL -u LC_NUMERIC LANG=C.UTF-8", "Gri + albastru (frecventa: 1.25%)"},
        {"env -u LC_ALL -u LC_NUMERIC LANG=ro_RO.UTF-8", "Gri + albastru (frecventa: 1,25%)"},
        {"env -u LC_ALL LC_NUMERIC=ro_RO.UTF-8 LANG=en_US.UTF-8", "Gri + albastru (frecventa: 1,25%)"},
        {"env LC_ALL=en_US.UTF-8 LC_NUMERIC=ro_RO.UTF-8 LANG=ro_RO.UTF-8", "Gri + albastru (frecventa: 1.25%)"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunProgram(TEVRANI_REPORT_PATH, dir.path(), "01234567 01234567", c.environment);
        EXPECT_EQ(run.exitCode, 0) << c.environment << ": " << run.err;
        EXPECT_TRUE(Contains(run.out, std::string("Selectia 1\r\n") + c.heading + "\r\n"))
            << c.environment;
    }
}

TEST(TevraniReportCli, Utf8ConvertsTheText)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    WriteBytes(dir / "psiho.002", "*01 000 \xE3\xEE\xBA\xFE\xC3#\r\n");
    const ToolRun run = RunTool(dir.path(), "--utf8 01234567 01234567");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Gri + albastru\r\n \xC4\x83\xC3\xAE\xC5\x9F\xC5\xA3\xC4\x82#  \r\n"))
        << run.out;
}

TEST(TevraniReportCli, WrongArgumentsExitWithTwoAndTheUsage)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"", "two preference orders"},
        {"01234567", "two preference orders"},
        {"01234567 01234567 01234567", "two preference orders"},
        {"0123456 01234567", "not eight digits"},
        {"012345678 01234567", "not eight digits"},
        {"01234566 01234567", "appears twice"},
        {"01234567 01234568", "not a colour number"},
        {"0123456a 01234567", "not a colour number"},
        {"--bogus 01234567 01234567", "unknown option"},
        {"01234567 01234567 -o", "needs a value"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
        EXPECT_TRUE(Contains(run.err, c.says)) << c.arguments << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, "usage: tevrani-report")) << c.arguments;
    }
    const ToolRun help = RunTool(dir.path(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Contains(help.out, "usage: tevrani-report [--dir DIR] [-o FILE] [--utf8] ORDER1 ORDER2"));
}

TEST(TevraniReportCli, AReportThatCannotBeBuiltWritesNothing)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    const auto output = dir / "kept.kpr";
    WriteBytes(output, "old\r\n");

    std::filesystem::remove(dir / "psiho.004");
    ToolRun run = RunTool(dir.path(), "-o kept.kpr 01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "psiho.004")) << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");

    run = RunTool(dir.path(), "01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());

    WritePairNamingFiles(dir.path());
    WriteBytes(dir / "psiho.006", "*07 9x9 text\r\n");
    run = RunTool(dir.path(), "-o kept.kpr 01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "'9x9' is not a valid floating point value")) << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");

    WritePairNamingFiles(dir.path());
    std::filesystem::create_directory(dir / "folder.kpr");
    run = RunTool(dir.path(), "-o folder.kpr 01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "folder.kpr")) << run.err;
}

// The tools print the reasons that the window shows, in Romanian.
TEST(CommandLineTools, FileErrorsGiveTheirReason)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    std::filesystem::create_directory(dir / "folder.kpr");

    const struct {
        const char* program;
        std::string arguments;
        std::string says;
    } cases[] = {
        {TEVRANI_REPORT_PATH, "-o missing/r.kpr 01234567 01234567",
         "tevrani-report: missing/r.kpr: fisierul sau directorul nu exista\n"},
        {TEVRANI_REPORT_PATH, "-o folder.kpr 01234567 01234567",
         "tevrani-report: folder.kpr: este un director\n"},
        {TEVRANI_REPORT_PATH, "01234567 01234567 >/dev/full",
         "tevrani-report: standard output: nu mai este spatiu liber pe disc\n"},
        {TEVRANI_REPORT_PATH, "--dir folder.kpr 01234567 01234567",
         "tevrani-report: Fisierul folder.kpr/psiho.002 lipseste\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunProgram(c.program, dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.err, c.says) << c.arguments;
    }

    std::filesystem::remove(dir / "psiho.003");
    std::filesystem::create_directory(dir / "psiho.003");
    const ToolRun run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.out, "./psiho.003: error: Fisierul ./psiho.003 nu poate fi citit: "
                                  "este un director\n")) << run.out;
}

TEST(PsihoCheckCli, ExitStatusAndFindings)
{
    TTempDir dir;
    ToolRun run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "'" TEVRANI_DATA_DIR "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "psiho-check: 0 errors, 0 warnings in " TEVRANI_DATA_DIR "\n");

    WritePairNamingFiles(dir.path());
    WriteBytes(dir / "psiho.004", "*56 abc text\r\n");
    run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.out, "./psiho.004:1: error: *56 (Violet + maro): frequency field: "
                                  "'abc' is not a valid floating point value")) << run.out;
    EXPECT_TRUE(Contains(run.out, "./psiho.004: warning: no record for *01 (Gri + albastru)\n"));
    EXPECT_TRUE(Contains(run.out, "psiho-check: 1 error, 55 warnings in .\n")) << run.out;

    for (const char* wrong : {"--bogus", "a b"}) {
        run = RunProgram(PSIHO_CHECK_PATH, dir.path(), wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong;
        EXPECT_TRUE(Contains(run.err, "usage: psiho-check [DIR]")) << wrong;
    }
    run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.out, "usage: psiho-check [DIR]"));
}

} // namespace
