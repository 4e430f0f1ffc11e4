// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/BoardGeometry.h"
#include "pdf/PdfTexts.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tevrani;

namespace {

// Runs the command-line programs tevrani-report, psiho-check and tevrani-register as child
// processes through the shell, and checks their exit statuses, standard output, standard error and
// the files they leave behind. Shell reads a command's output through popen. RunProgram wraps that
// output with a change of directory, an optional env prefix and a redirect of standard error to a
// scratch file, and collects all three results in a ToolRun. Most tests build the psiho.* data
// files in a temporary folder with WritePairNamingFiles before running a program. The PDF tests
// read the printed report back with pdftotext, pdfinfo, pdffonts and pdftoppm, and pass the text
// through Normalised, CommaBelow and WithoutPageFeet before comparing it with the lines that
// AssembleReport builds. The cases expect 0 for success, 1 for a report or file that fails, and 2
// for wrong arguments or a wrong SOURCE_DATE_EPOCH.
struct ToolRun {
    // Stays -1 when popen fails, because Shell then returns before setting it, and it is set to -1
    // when the child did not exit normally.
    int exitCode = -1;
    // The bytes of standard output exactly as the pipe gave them, so a PDF written to "-" can be
    // compared byte for byte.
    std::string out;
    std::string err;
};

// The standard output of a shell command, and its exit status.
std::string Shell(const std::string& command, int* exitCode = nullptr)
{
    // Stays empty when popen fails, and the caller then sees no output.
    std::string out;
    // popen hands the command to /bin/sh -c, so it may carry "&&", env prefixes and redirections
    // such as ">/dev/full".
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    // fread returns 0 at end of file or on error, which ends the loop. Appending exactly n bytes
    // keeps NULs and binary data intact.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    // pclose waits for the child, so its output is complete and any standard error file it wrote
    // is finished before the caller reads it.
    const int status = ::pclose(pipe);
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Runs `program` with `arguments` (already quoted for the shell) in `dir`.
ToolRun RunProgram(const char* program, const std::filesystem::path& dir, const std::string& arguments,
                   const std::string& environment = "")
{
    TTempDir scratch;
    const auto errPath = scratch / "stderr";
    // Example: dir /t, environment "env A=1", program /p and arguments "-o f 1 2" give "cd '/t' &&
    // env A=1 '/p' -o f 1 2 2>'<scratch>/stderr'". Arguments go in unquoted, so a case may add its
    // own ">/dev/full", and the pipe then receives nothing.
    const std::string command = "cd '" + dir.string() + "' && " + environment + " '" + program + "' " + arguments +
                                " 2>'" + errPath.string() + "'";
    ToolRun run;
    run.out = Shell(command, &run.exitCode);
    // Read while scratch still exists and after pclose has waited, so the whole of standard error
    // is there.
    run.err = ReadBytes(errPath);
    return run;
}

// The report tool with the test's own environment, in folder dir.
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
    // rfind(x, 0) can match only at index 0, so comparing the result with 0 is a starts-with test.
    // The report opens with its first section and uses CRLF line ends.
    EXPECT_EQ(run.out.rfind("Obiectivele dorite\r\n\r\nSelectia 1\r\nRosu + albastru\r\n", 0), 0u)
        << run.out;
    EXPECT_TRUE(Contains(run.out, "Selectia 2\r\nAlbastru + rosu\r\n"));
    // The report ends with a CRLF line end.
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");

    // The same bytes from another directory with --dir, and into a file with -o.
    TTempDir elsewhere;
    // Run from an unrelated folder, so the data can come only through --dir. The output must be
    // the same bytes as the plain run.
    const ToolRun viaDir = RunTool(elsewhere.path(), "--dir '" + dir.path().string() + "' 31245067 13245607");
    EXPECT_EQ(viaDir.exitCode, 0) << viaDir.err;
    EXPECT_EQ(viaDir.out, run.out);
    const auto output = elsewhere / "out.kpr";
    // With -o, standard output stays empty and the file holds what the plain run printed.
    const ToolRun toFile = RunTool(dir.path(), "-o '" + output.string() + "' 31245067 13245607");
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    EXPECT_EQ(ReadBytes(output), run.out);
}

TEST(TevraniReportCli, TheDecimalSeparatorIsTheUsersLocales)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // A single record *01 with frequency field 125, which the heading shows as 1.25 or 1,25
    // depending on the locale.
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
        // With both orders 01234567, the first selection is colours 0 and 1, and its record is the
        // *01 written above.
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
    // The record text is in the single-byte code page that the data files use, and the expected
    // line below holds the UTF-8 bytes that --utf8 must produce.
    WriteBytes(dir / "psiho.002", "*01 000 \xE3\xEE\xBA\xFE\xC3#\r\n");
    const ToolRun run = RunTool(dir.path(), "--utf8 01234567 01234567");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compared byte for byte, including the blank before the text and the two blanks after "#" as
    // the tool writes them.
    EXPECT_TRUE(Contains(run.out, "Gri + albastru\r\n \xC4\x83\xC3\xAE\xC5\x9F\xC5\xA3\xC4\x82#  \r\n"))
        << run.out;
}

// "-" is standard output, for the text and the PDF; "--" ends the options, so that what follows
// is taken as it stands; a name that begins with "-" is a file's after -o.
TEST(TevraniReportCli, DashIsStandardOutputAndDoubleDashEndsTheOptions)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    const ToolRun plain = RunTool(dir.path(), "01234567 01234567");
    // The reference bytes for every variant below. ASSERT stops the test here, because without
    // them nothing else can be compared.
    ASSERT_EQ(plain.exitCode, 0) << plain.err;

    // "-o -" means standard output: the same bytes, and no file named "-".
    const ToolRun dash = RunTool(dir.path(), "-o - 01234567 01234567");
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(dash.out, plain.out);
    // After "--", the two orders are still read as orders.
    const ToolRun ended = RunTool(dir.path(), "-o - -- 01234567 01234567");
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(ended.out, plain.out);
    // The value of -o is taken even though it starts with "-", so a file named "-x.kpr" appears in
    // dir.
    const ToolRun dashName = RunTool(dir.path(), "-o -x.kpr 01234567 01234567");
    EXPECT_EQ(dashName.exitCode, 0) << dashName.err;
    EXPECT_EQ(ReadBytes(dir / "-x.kpr"), plain.out);
    EXPECT_FALSE(std::filesystem::exists(dir / "-"));

    // A fixed SOURCE_DATE_EPOCH makes both PDF runs stamp the same time. Without it, the file and
    // the standard output copy could differ in their dates.
    const std::string epoch = "env SOURCE_DATE_EPOCH=1797206400";
    const ToolRun pdfFile = RunProgram(TEVRANI_REPORT_PATH, dir.path(), "--pdf -o r.pdf 01234567 01234567", epoch);
    ASSERT_EQ(pdfFile.exitCode, 0) << pdfFile.err;
    const ToolRun pdfOut = RunProgram(TEVRANI_REPORT_PATH, dir.path(), "--pdf -o - 01234567 01234567", epoch);
    EXPECT_EQ(pdfOut.exitCode, 0) << pdfOut.err;
    // EXPECT_TRUE on "==" keeps gtest from printing two whole PDFs when they differ.
    EXPECT_TRUE(pdfOut.out == ReadBytes(dir / "r.pdf")) << "the PDF on standard output differs";
    EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}

// The name of the file written is the one given, byte for byte, even when it is no UTF-8.
// Output that cannot be written is a failure, help included; a character device or a pipe named
// with -o is written to as it is (no file is put in its place).
TEST(CommandLineTools, OutputToDevicesAndPipes)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // The plain report, used as the expected output for /dev/stdout and for the FIFO reader.
    const std::string report = RunTool(dir.path(), "31245067 13245607").out;
    ASSERT_FALSE(report.empty());
    const struct {
        const char* description;
        const char* program;
        std::string arguments;
        int exitCode;
        // A prefix: only the first out.size() bytes are compared, so "" accepts anything and the
        // help case checks just its first words.
        std::string out;  // what the pipe of standard output gets
    } cases[] = {
        {"tevrani-report's help to a full disk", TEVRANI_REPORT_PATH, "--help >/dev/full", 1, ""},
        {"psiho-check's help to a full disk", PSIHO_CHECK_PATH, "--help >/dev/full", 1, ""},
        {"tevrani-register's help to a full disk", TEVRANI_REGISTER_PATH, "--help >/dev/full", 1, ""},
        {"tevrani-register's export to /dev/stdout on a pipe", TEVRANI_REGISTER_PATH,
         "--db registru.sqlite export -o /dev/stdout", 0, "\xEF\xBB\xBF"},
        {"tevrani-register's export to /dev/full", TEVRANI_REGISTER_PATH,
         "--db registru.sqlite export -o /dev/full", 1, ""},
        {"tevrani-report's help", TEVRANI_REPORT_PATH, "--help", 0, "usage: tevrani-report"},
        {"-o /dev/null", TEVRANI_REPORT_PATH, "-o /dev/null 31245067 13245607", 0, ""},
        {"-o /dev/stdout on a pipe", TEVRANI_REPORT_PATH, "-o /dev/stdout 31245067 13245607", 0, report},
        {"-o /dev/full", TEVRANI_REPORT_PATH, "-o /dev/full 31245067 13245607", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const ToolRun run = RunProgram(c.program, dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Comparing only the prefix lets "--help" match whatever follows its first line.
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        // A success leaves standard error empty. A failure must name /dev/full, or "standard
        // output" when the redirect came from the shell.
        if (c.exitCode == 0)
            EXPECT_EQ(run.err, "");
        else
            EXPECT_TRUE(Contains(run.err, "/dev/full") || Contains(run.err, "standard output")) << run.err;
    }
    // Confirms that the "-o /dev/null" case above really wrote to a character device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // A FIFO named with -o: its reader gets the report.
    const auto fifo = dir / "pipe";
    // A named pipe in dir, mode 0600, for the tool to write into.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so cat is started in the
    // background first. "$0" is the tool path given after the script. s=$? keeps the tool's
    // status, and "wait" lets cat finish copying to standard output before the shell exits with
    // that status.
    const ToolRun viaFifo = RunProgram("/bin/sh", dir.path(),
                                       "-c 'cat pipe & \"$0\" -o pipe 31245067 13245607; s=$?; wait; exit $s' '" +
                                           std::string(TEVRANI_REPORT_PATH) + "'");
    EXPECT_EQ(viaFifo.exitCode, 0) << viaFifo.err;
    EXPECT_EQ(viaFifo.out, report);
    // The FIFO is still a FIFO, so the tool wrote into it and did not replace it with a new file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A save is durable: the file is synced before the rename, and its folder after it, so that the
// new name survives a power cut right after the save.
TEST(CommandLineTools, ASaveSyncsTheFolderAfterTheRename)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // Both a new name and the replacement of an existing file must give the same order of calls.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        if (existing)
            WriteBytes(dir / "out.kpr", "old\r\n");
        else
            std::filesystem::remove(dir / "out.kpr");
        const auto log = dir / "sync.log";
        // Removing the log leaves only this run's entries for the comparison.
        std::filesystem::remove(log);
        // The library at SYNC_RECORDER_PATH is preloaded and logs to the file named by
        // TEVRANI_SYNC_LOG. verify_asan_link_order=0 stops AddressSanitizer from refusing to start
        // when a preloaded library comes before its runtime.
        const ToolRun run = RunProgram(TEVRANI_REPORT_PATH, dir.path(), "-o out.kpr 31245067 13245607",
                                       "env ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" +
                                           std::string(SYNC_RECORDER_PATH) + "' TEVRANI_SYNC_LOG='" +
                                           log.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Exactly three calls in this order: the data is synced, then renamed into place, then the
        // folder holding the new name is synced.
        EXPECT_EQ(ReadBytes(log), "fsync file\nrename\nfsync folder\n");
    }
}

TEST(TevraniReportCli, TheOutputFileHasExactlyTheNameGiven)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // The lone byte 0xE9 is not valid UTF-8, so any re-encoding of the name would show up as a
    // different file name.
    const std::string name = "raport\xE9.kpr";
    const ToolRun run = RunTool(dir.path(), "-o '" + name + "' 01234567 01234567");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // native() holds the raw bytes on POSIX. The psiho.* data files are skipped.
        if (entry.path().filename().native().rfind("psiho.", 0) != 0)
            written.push_back(entry.path().filename().native());
    }
    // Exactly one new entry with the given name, so no temporary file or re-encoded name is left
    // behind.
    EXPECT_EQ(written, std::vector<std::string>{name});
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
        {"--pdf 01234567 01234567", "--pdf needs -o FILE"},
        {"--pdf --utf8 -o out.pdf 01234567 01234567", "exclude each other"},
        {"--name Ana -o out.kpr 01234567 01234567", "--name goes with --pdf"},
        {"--pdf -o out.pdf 01234567 01234567 --name", "needs a value"},
        {"-o '' 01234567 01234567", "-o needs a name that is not empty"},
        {"--dir '' 01234567 01234567", "--dir needs a name that is not empty"},
        {"-- -o 01234567", "'-o' is not eight digits"},
        {"01234567 -- --utf8", "'--utf8' is not eight digits"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(dir.path(), c.arguments);
        // Wrong usage exits with 2, prints nothing on standard output, and prints the reason and
        // the usage line on standard error.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
        EXPECT_TRUE(Contains(run.err, c.says)) << c.arguments << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, "usage: tevrani-report")) << c.arguments;
        // Even the cases that name out.pdf or out.kpr with -o create nothing.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf")) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.kpr")) << c.arguments;
    }
    const ToolRun help = RunTool(dir.path(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    // --help succeeds and prints the usage line on standard output, not on standard error.
    EXPECT_TRUE(Contains(help.out, "usage: tevrani-report [--dir DIR] [-o FILE] [--utf8] ORDER1 ORDER2"));
}

TEST(TevraniReportCli, AReportThatCannotBeBuiltWritesNothing)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    const auto output = dir / "kept.kpr";
    // An existing output file whose content must survive every failed run below.
    WriteBytes(output, "old\r\n");

    // Without psiho.004 the report cannot be built. The error names that file, and kept.kpr keeps
    // its old bytes.
    std::filesystem::remove(dir / "psiho.004");
    ToolRun run = RunTool(dir.path(), "-o kept.kpr 01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "psiho.004")) << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");

    // Without -o, nothing reaches standard output either, so nothing is printed before the report
    // is complete.
    run = RunTool(dir.path(), "01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());

    // A frequency that is no number: named with its file, its line and its pair, as psiho-check
    // names it.
    WritePairNamingFiles(dir.path());
    // The second line of psiho.006 is record *07 with a frequency field of "9x9".
    WriteBytes(dir / "psiho.006", "*12 000 a\r\n*07 9x9 text\r\n");
    run = RunTool(dir.path(), "-o kept.kpr 01234567 01234567");
    EXPECT_EQ(run.exitCode, 1);
    // The exact message: tool, file:line, record with its colour pair, the field, and the reason.
    EXPECT_EQ(run.err, "tevrani-report: psiho.006:2: *07 (Gri + negru): frequency field: "
                       "'9x9' is not a valid floating point value\n");
    EXPECT_EQ(ReadBytes(output), "old\r\n");

    WritePairNamingFiles(dir.path());
    std::filesystem::create_directory(dir / "folder.kpr");
    // A folder in the target's place is a failure that names it.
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
    // "partly" holds only psiho.004, so every other data file is missing from it.
    std::filesystem::create_directory(dir / "partly");
    std::filesystem::copy_file(dir / "psiho.004", dir / "partly" / "psiho.004");
    // A plain file, so any path through it fails because it is not a folder.
    WriteBytes(dir / "plain", "x");

    const struct {
        const char* program;
        std::string arguments;
        std::string says;
    } cases[] = {
        {TEVRANI_REPORT_PATH, "-o missing/r.kpr 01234567 01234567",
         "tevrani-report: missing/r.kpr: fisierul sau directorul nu exista\n"},
        {TEVRANI_REPORT_PATH, "-o folder.kpr 01234567 01234567",
         "tevrani-report: folder.kpr: este un director\n"},
        {TEVRANI_REPORT_PATH, "-o plain/r.kpr 01234567 01234567",
         "tevrani-report: plain/r.kpr: nu este un director\n"},
        // The file exists: the reason is the real one, for root and for any other user.
        {TEVRANI_REPORT_PATH, "-o /proc/version 01234567 01234567",
         ::geteuid() == 0 ? "tevrani-report: /proc/version: in acest director nu se pot crea fisiere\n"
                          : "tevrani-report: /proc/version: acces interzis\n"},
        {TEVRANI_REPORT_PATH, "01234567 01234567 >/dev/full",
         "tevrani-report: standard output: nu mai este spatiu liber pe disc\n"},
        {TEVRANI_REPORT_PATH, "-o - 01234567 01234567 >/dev/full",
         "tevrani-report: standard output: nu mai este spatiu liber pe disc\n"},
        // Every file that is missing is named, as the window names them.
        {TEVRANI_REPORT_PATH, "--dir partly 01234567 01234567",
         "tevrani-report: Fisierul partly/psiho.002 lipseste\n"
         "tevrani-report: Fisierul partly/psiho.003 lipseste\n"
         "tevrani-report: Fisierul partly/psiho.005 lipseste\n"
         "tevrani-report: Fisierul partly/psiho.006 lipseste\n"},
        {TEVRANI_REPORT_PATH, "--dir plain 01234567 01234567", "tevrani-report: plain: nu este un director\n"},
        {TEVRANI_REPORT_PATH, "--dir missing 01234567 01234567",
         "tevrani-report: missing: fisierul sau directorul nu exista\n"},
        {PSIHO_CHECK_PATH, ". >/dev/full", "psiho-check: standard output: nu mai este spatiu liber pe disc\n"},
    };
    // Every case exits 1 and prints exactly the expected message, with nothing more on standard
    // error.
    for (const auto& c : cases) {
        const ToolRun run = RunProgram(c.program, dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.err, c.says) << c.arguments;
    }

    std::filesystem::remove(dir / "psiho.003");
    // A folder named psiho.003. psiho-check with no argument checks ".", as the "./" prefix of its
    // finding shows.
    std::filesystem::create_directory(dir / "psiho.003");
    const ToolRun run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "");
    EXPECT_EQ(run.exitCode, 1);
    // psiho-check reports its findings on standard output, not on standard error.
    EXPECT_TRUE(Contains(run.out, "./psiho.003: error: Fisierul ./psiho.003 nu poate fi citit: "
                                  "este un director\n")) << run.out;
}

// A line far beyond any record stops both tools at it, each naming the file and the line.
TEST(CommandLineTools, ALineOrARecordBeyondItsBoundIsNamed)
{
    std::string shortLines;
    for (int line = 0; line < 500'000; ++line)
        shortLines += "o linie scurta\r\n";
    const struct {
        const char* description;
        std::string before;  // put before the file's records
        std::string reportError;
        std::string checkFinding;
    } cases[] = {
        {"a line of 70,000 characters", "*01 000 a#\r\n" + std::string(70000, 'x') + "\r\n",
         "tevrani-report: Fisierul psiho.002: linia 2 are peste 65536 de caractere\n",
         "./psiho.002:2: error: line of more than 65536 characters: the program stops reading the file here"},
        {"a record of 500,000 short lines", "*31 000 a\r\n" + shortLines,
         "tevrani-report: Fisierul psiho.002: inregistrarea *31 trece de 16384 de caractere la linia 1025\n",
         "./psiho.002:1025: error: *31 (Rosu + albastru): the record passes 16384 bytes at this line: "
         "the program stops the report here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        TTempDir dir;
        WritePairNamingFiles(dir.path());
        const std::string rest = ReadBytes(dir / "psiho.002");
        // The case's lines go before the data file's own records, so the error is hit at the line
        // the messages name.
        WriteBytes(dir / "psiho.002", c.before + rest);

        ToolRun run = RunTool(dir.path(), "-o r.kpr 31245067 13245607");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.reportError);
        // A report stopped at the bound leaves no file.
        EXPECT_FALSE(std::filesystem::exists(dir / "r.kpr"));

        run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Contains(run.out, c.checkFinding)) << run.out.substr(0, 1000);
        // Only the error count is pinned. The warning count that follows is not checked.
        EXPECT_TRUE(Contains(run.out, "psiho-check: 1 error, ")) << run.out.substr(0, 1000);
    }
}

// The printable report, read back with the PDF tools of poppler-utils.

// Every run of white space as one blank, none at the ends; no hyphens.
std::string Normalised(const std::string& text)
{
    // Example: "  Rosu +\t\r\nalbastru - x " becomes "Rosu + albastru x". Leading blanks are
    // dropped, each run becomes one blank, the "-" is skipped, and the last blank is removed.
    std::string out;
    for (const char c : text) {
        // pdftotext joins a line that ends in a hyphen ("v-" / "ar") without it ("var"): the
        // hyphens go on both sides.
        if (c == '-')
            continue;
        // Form feed is included because pdftotext separates pages with it.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The text of the whole file, or of page `page` alone.
std::string PdfText(const std::filesystem::path& pdf, int page = 0)
{
    // For page 3 the command becomes "pdftotext -f 3 -l 3 -enc UTF-8 'file' -". The trailing "-"
    // sends the text to standard output.
    const std::string pages = page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
    return Shell("pdftotext " + pages + "-enc UTF-8 '" + pdf.string() + "' -");
}

int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string info = Shell("pdfinfo '" + pdf.string() + "'");
    const std::size_t at = info.find("Pages:");
    // 6 is the length of "Pages:". atoi skips the blanks before the number. 0 means pdfinfo
    // printed no count.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" occurs three times in "aaaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The running foot of every page ("Test Tevrani – Interpretări  Pagina 2 din 3", a name between
// them when one is given) lands in the extracted text wherever a page break falls, even inside a
// paragraph: the report's own text is what is left without it.
// UTF-8 text with the cedilla letters ş ţ Ş Ţ as the PDF prints them: ș ț Ș Ț.
std::string CommaBelow(std::string text)
{
    // Each pair maps one two-byte UTF-8 letter to another two-byte letter, so the text length
    // never changes.
    const struct {
        const char* cedilla;
        const char* comma;
    } letters[] = {{"\xC5\x9F", "\xC8\x99"}, {"\xC5\xA3", "\xC8\x9B"},
                   {"\xC5\x9E", "\xC8\x98"}, {"\xC5\xA2", "\xC8\x9A"}};
    for (const auto& letter : letters)
        for (std::size_t at = text.find(letter.cedilla); at != std::string::npos;
             at = text.find(letter.cedilla, at + 2))
            text.replace(at, 2, letter.comma);
    return text;
}

std::string WithoutPageFeet(std::string text)
{
    // The foot's title followed by the single blank that Normalised leaves.
    const std::string title = "Test Tevrani \xE2\x80\x93 Interpret\xC4\x83ri ";
    // The separator and blank that come before a name in the foot.
    const std::string name = "\xC2\xB7 ";
    // Returns the index just past a run of ASCII digits that starts at from, or from itself when
    // there is none.
    const auto digitsEnd = [&text](std::size_t from) {
        while (from < text.size() && text[from] >= '0' && text[from] <= '9')
            ++from;
        return from;
    };
    // Example: "X Test Tevrani – Interpretări Pagina 2 din 3 Y" becomes "X Y". The foot is erased
    // from the title through the blank after the count.
    for (std::size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) {
        std::size_t pos = at + title.size();
        if (text.compare(pos, name.size(), name) == 0) {
            // A name of a few words, shortened by the foot when long.
            const std::size_t page = text.find(" Pagina ", pos + name.size());
            // A name ends at the next " Pagina " only when that is under 120 bytes on. Otherwise
            // pos stays, and the check below then leaves this title alone.
            pos = page != std::string::npos && page - pos < 120 ? page + 1 : pos;
        }
        if (text.compare(pos, 7, "Pagina ") != 0)
            continue;  // the title at the head of the first page
        std::size_t end = digitsEnd(pos + 7);
        // "Pagina " must be followed by at least one digit and then " din ".
        if (end == pos + 7 || text.compare(end, 5, " din ") != 0)
            continue;
        const std::size_t last = digitsEnd(end + 5);
        if (last == end + 5)
            continue;
        // One blank after the count is erased too, so the text on both sides joins with a single
        // blank.
        end = last < text.size() && text[last] == ' ' ? last + 1 : last;
        text.erase(at, end - at);
        // Steps back one, so the next find, starting at at + 1, begins where the erased foot
        // stood.
        at = at == 0 ? 0 : at - 1;
    }
    return text;
}

// The same two orders as digits for the tool and as arrays for AssembleReport. Both must describe
// the same orders, or the comparison below checks a different report.
const std::string kShippedOrders = "31245067 13245607";
const TPreferenceOrder kShippedOrder1 = {3, 1, 2, 4, 5, 0, 6, 7};
const TPreferenceOrder kShippedOrder2 = {1, 3, 2, 4, 5, 6, 0, 7};

TEST(TevraniReportPdf, HoldsTheTextOfEveryRecordInOrderASharedOneOnce)
{
    // The fixture adds what the shipped files lack: frequencies, a "%" on a key line, a record
    // of several lines with a blank one and runs of blanks.
    TTempDir fixture;
    WritePairNamingFiles(fixture.path());
    // Record *13 has a negative frequency. Record *31 has frequency 150, a "%" on its key line,
    // runs of blanks, an empty line and a final "#".
    WriteBytes(fixture / "psiho.002", CrLf({"*13 -25 short", "*31 150 Key line \xBAi %after it",
                                           "second   line  ", "", "third \xE3 line#"}));
    const struct {
        const char* description;
        std::string dir;
    } cases[] = {
        {"the shipped files", TEVRANI_DATA_DIR},
        {"frequencies, blank lines, blanks", fixture.path().string()},
    };
    for (const auto& c : cases) {
        TTempDir out;
        const ToolRun pdf = RunTool(out.path(), "--dir '" + c.dir + "' --pdf -o report.pdf " + kShippedOrders);
        ASSERT_EQ(pdf.exitCode, 0) << c.description << ": " << pdf.err;
        EXPECT_TRUE(pdf.err.empty()) << pdf.err;
        EXPECT_TRUE(pdf.out.empty());
        const std::string pdfText = WithoutPageFeet(Normalised(PdfText(out / "report.pdf")));

        // The records' text as the report holds it, line by line; the headings are the PDF's own.
        TReportLines lines;
        TReportRecordPlaces places;
        // '.' is the decimal separator. places gets each record's span of lines in lines.
        AssembleReport(kShippedOrder1, kShippedOrder2, c.dir, '.', lines, &places);
        ASSERT_EQ(places.size(), 10u);
        std::size_t at = 0;
        std::size_t checked = 0;
        for (const TReportRecordPlace& place : places) {
            // Both orders have green and yellow at positions 3 and 4: that text stands once.
            const bool shared = place.section == 1 && place.selection == 1;
            // begin + 1 skips the record's own heading, which the PDF prints in its own words.
            for (std::size_t i = place.begin + 1; i < place.end; ++i) {
                // lines hold the data files' code page. Converting them to UTF-8 with comma-below
                // letters and normalising them gives the form that pdftotext reads back.
                const std::string wanted = Normalised(CommaBelow(Windows1250ToUtf8(lines[i])));
                // Empty lines and the three sub-headings are printed by the PDF in its own words,
                // so they are not searched for.
                if (wanted.empty() || lines[i] == PhysiologicalHeading ||
                    lines[i] == PsychologicalHeading || lines[i] == ConclusionHeading)
                    continue;
                if (shared) {
                    // A shared line is counted but does not move at, so the order check of the
                    // other records goes on from where it was.
                    EXPECT_EQ(Occurrences(pdfText, wanted), 1u) << c.description << ": " << wanted;
                    continue;
                }
                // Searching from at forces the lines to appear in the report's order. at then
                // moves past each match.
                const std::size_t found = pdfText.find(wanted, at);
                ASSERT_NE(found, std::string::npos)
                    << c.description << ": '" << wanted << "' not found after: "
                    << pdfText.substr(at, 300);
                at = found + wanted.size();
                ++checked;
            }
        }
        // Guards against a pass in which almost every line was skipped.
        EXPECT_GT(checked, 10u) << c.description;
        if (c.dir == fixture.path().string()) {
            // Stops at "1", so the check holds for frequency 150 whatever decimal separator is
            // printed.
            EXPECT_TRUE(Contains(pdfText, "Roșu + albastru (frecvența: 1")) << pdfText.substr(0, 600);
        }
    }
}

TEST(TevraniReportPdf, HeadingsLabelsAndColourNamesInRomanian)
{
    TTempDir out;
    const ToolRun run = RunTool(out.path(), "--dir '" TEVRANI_DATA_DIR "' --pdf -o report.pdf " + kShippedOrders);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = WithoutPageFeet(Normalised(PdfText(out / "report.pdf")));

    // The first page's swatches (numbers, then names), then the report's headings in order.
    const char* const inOrder[] = {
        "Selecția 1", "Roșu Albastru Verde Galben Violet Gri Maro Negru",
        "Selecția 2", "Albastru Roșu Verde Galben Violet Maro Gri Negru",
        "Obiectivele dorite",
        "Selecția 1", "Roșu + albastru", "Selecția 2", "Albastru + roșu",
        "Situația existentă",
        "Selecțiile 1 și 2", "Verde + galben",
        "Caracteristici reținute, comportament nepotrivit situației existente",
        "Selecția 1", "Violet + gri", "Selecția 2", "Violet + maro",
        "Caracteristici reprimate sau încărcate de anxietate",
        "Selecția 1", "Maro + negru",
        "Interpretare fiziologică", "Interpretare psihologică", "Concluzie",
        "Selecția 2", "Gri + negru",
        "Interpretare fiziologică", "Interpretare psihologică", "Concluzie",
        "Problema actuală, comportament apărut din cauza stresului",
        "Selecția 1", "Roșu + negru", "Selecția 2", "Albastru + negru",
    };
    std::size_t at = 0;
    for (const char* heading : inOrder) {
        const std::size_t found = text.find(heading, at);
        ASSERT_NE(found, std::string::npos) << "'" << heading << "' not found after: " << text.substr(at, 200);
        at = found + std::string(heading).size();
    }
    // The shared record's heading is printed once.
    EXPECT_EQ(Occurrences(text, "Verde + galben"), 1u);

    // Nothing of the report's plain words.
    for (const char* plain : {"Selectia", "Situatia", "existenta", "Carcteristici", "retinute",
                              "incarcate", "actuala", "datorita", "Rosu", "fiziologica",
                              "psihologica", "Concluzie:"})
        EXPECT_FALSE(Contains(text, plain)) << plain;
}

TEST(TevraniReportPdf, TheFirstPageFramesBothSelectionsAndEachSectionSaysWhatItAnswers)
{
    TTempDir out;
    const ToolRun run = RunTool(out.path(), "--dir '" TEVRANI_DATA_DIR "' --pdf -o report.pdf " + kShippedOrders);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // On page 1, under the second row of swatches and before the first section: the passage on
    // how to read two selections, with its Romanian letters as pdftotext reads them back.
    const std::string guide = Normalised(PrintedReadingGuide().toStdString());
    // Checks that the passage holds non-ASCII letters, so finding it proves they survived the trip
    // through the PDF.
    ASSERT_TRUE(Contains(guide, "\xC4\x83") && Contains(guide, "\xC8\x9B")) << "ă and ț: " << guide;
    // Page 1 only: the passage must not drift to page 2.
    const std::string first = Normalised(PdfText(out / "report.pdf", 1));
    const std::size_t swatches = first.find("Albastru Roșu Verde Galben Violet Maro Gri Negru");
    const std::size_t passage = first.find(guide);
    const std::size_t section = first.find("Obiectivele dorite");
    ASSERT_NE(swatches, std::string::npos) << first.substr(0, 400);
    ASSERT_NE(passage, std::string::npos) << "the passage is not on page 1: " << first.substr(0, 1200);
    EXPECT_LT(swatches, passage);
    EXPECT_LT(passage, section);

    // Each section's heading is followed at once by its own line, and by nothing else first.
    const std::string text = WithoutPageFeet(Normalised(PdfText(out / "report.pdf")));
    for (std::size_t s = 0; s < ReportSections.size(); ++s) {
        // The blank added after the heading makes the question start right after one blank, with
        // nothing else in between.
        const std::string heading = Normalised(PrintedSectionHeading(s).toStdString()) + " ";
        const std::string question = Normalised(PrintedSectionQuestion(s).toStdString());
        const std::size_t at = text.find(heading);
        ASSERT_NE(at, std::string::npos) << heading;
        EXPECT_EQ(text.substr(at + heading.size(), question.size()), question) << heading;
        // Each question is printed once in the whole report.
        EXPECT_EQ(Occurrences(text, question), 1u) << question;
    }
}

TEST(TevraniReportPdf, NumberedA4PagesInEmbeddedFonts)
{
    TTempDir out;
    const ToolRun run = RunTool(out.path(), "--dir '" TEVRANI_DATA_DIR "' --pdf -o report.pdf " + kShippedOrders);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string pdf = (out / "report.pdf").string();

    // With -f and -l, pdfinfo prints a size line for each page in that range. 1000 is more than
    // the report has.
    const std::string info = Shell("pdfinfo -f 1 -l 1000 '" + pdf + "'");
    const std::size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    const int pages = std::atoi(info.c_str() + pagesAt + 6);
    EXPECT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        char size[64];
        // "%4d" matches pdfinfo's right-aligned page number. 595 x 842 points is A4.
        std::snprintf(size, sizeof size, "Page %4d size:  595 x 842 pts (A4)", page);
        EXPECT_TRUE(Contains(info, size)) << size << " in:\n" << info;
    }

    // Each page carries its number and the count, the count being the pages the file has.
    const std::string text = Normalised(PdfText(out / "report.pdf"));
    // Goes one page past the count, so "Pagina N+1 din N" must be absent and the count must equal
    // the real number of pages.
    for (int page = 1; page <= pages + 1; ++page) {
        const std::string number =
            "Pagina " + std::to_string(page) + " din " + std::to_string(pages);
        EXPECT_EQ(Contains(text, number), page <= pages) << number;
    }

    // pdffonts: a row per font, "emb" fifth from the end.
    std::istringstream fonts(Shell("pdffonts '" + pdf + "'"));
    std::string row;
    // Skips the two header lines of the table: the column titles and the dashes.
    std::getline(fonts, row);
    std::getline(fonts, row);
    int count = 0;
    while (std::getline(fonts, row)) {
        std::istringstream columns(row);
        std::vector<std::string> words;
        for (std::string word; columns >> word;)
            words.push_back(word);
        ASSERT_GE(words.size(), 7u) << row;
        // Counting from the end avoids font names that contain blanks. The last columns are emb,
        // sub, uni and the two-word object ID, so emb is fifth from the end.
        EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << row;
        ++count;
    }
    EXPECT_GE(count, 2);
}

// The first page rendered at 30 dots an inch, as RGB pixels.
struct TImage {
    int width = 0;
    int height = 0;
    std::string rgb;
    // Row-major, 3 bytes a pixel. The casts through unsigned char keep bytes above 127 from
    // turning negative where char is signed.
    std::array<int, 3> at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

TImage FirstPage(const std::filesystem::path& pdf, const std::filesystem::path& scratch)
{
    // -singlefile names the output page.ppm, with no page-number suffix.
    Shell("pdftoppm -r 30 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
          (scratch / "page").string() + "'");
    const std::string ppm = ReadBytes(scratch / "page.ppm");
    TImage image;
    std::istringstream header(ppm);
    std::string magic;
    int maximum = 0;
    // A binary PPM header: "P6", width, height and the maximum value, followed by one whitespace
    // byte and then the pixels.
    header >> magic >> image.width >> image.height >> maximum;
    // Any other format gives the empty image, width 0, which the test reports as "no page image".
    if (magic != "P6" || maximum != 255)
        return {};
    // tellg is left on the single whitespace byte after the maximum value. Adding 1 skips it to
    // the first pixel.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    image.rgb = ppm.substr(start);
    // The data must be exactly width × height × 3 bytes, so that at() stays within rgb.
    if (image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return {};
    return image;
}

TEST(TevraniReportPdf, TheFirstPageShowsBothOrdersAsSwatches)
{
    TTempDir out;
    // Two orders with the colours at different places, so each swatch row can be told apart from
    // the other.
    const std::string orders[] = {"31245067", "70651423"};
    const ToolRun run = RunTool(out.path(), "--dir '" TEVRANI_DATA_DIR "' --pdf -o report.pdf " +
                                                orders[0] + " " + orders[1]);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const TImage page = FirstPage(out / "report.pdf", out.path());
    ASSERT_GT(page.width, 0) << "no page image";

    // A swatch row: a band of rows, each crossed by exactly eight runs of colour at least half a
    // swatch wide (a swatch is 17.5 mm, 20 pixels); a line of text is never that tall.
    auto inked = [&](int x, int y) {
        const auto c = page.at(x, y);
        // A pixel counts as inked when its darkest channel is below 231, so near-white is
        // background.
        return 255 - std::min({c[0], c[1], c[2]}) > 24;
    };
    struct TBand {
        int top;
        int bottom;
        std::vector<int> centres;
    };
    std::vector<TBand> bands;
    for (int y = 0; y < page.height; ++y) {
        std::vector<int> centres;
        // At 30 dpi a 17.5 mm swatch is about 20.7 pixels wide. Runs of at least 10 pixels are
        // kept by their centre, and x ends one past the run.
        for (int x = 0; x < page.width;) {
            if (!inked(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < page.width && inked(x, y))
                ++x;
            if (x - start >= 10)
                centres.push_back((start + x) / 2);
        }
        if (centres.size() != 8)
            continue;
        // A row extends the band above only if it is adjacent and its eight centres are the same.
        // Otherwise it starts a new band.
        if (!bands.empty() && bands.back().bottom == y - 1 && bands.back().centres == centres)
            bands.back().bottom = y;
        else
            bands.push_back({y, y, centres});
    }
    // Drops bands of fewer than 13 rows. Example: top 100 and bottom 111 give 11, so that band is
    // removed as text.
    std::erase_if(bands, [](const TBand& band) { return band.bottom - band.top < 12; });
    // Exactly two bands: the first page's two rows of swatches, in page order.
    ASSERT_EQ(bands.size(), 2u) << "swatch rows found";

    for (std::size_t s = 0; s < 2; ++s) {
        const int y = (bands[s].top + bands[s].bottom) / 2;
        for (std::size_t k = 0; k < 8; ++k) {
            // The order's digit, minus '0', indexes ColourTable. The middle row of the band is
            // sampled at each centre, with up to 6 of slack a channel for rendering.
            const TColor expected = ColourTable[static_cast<std::size_t>(orders[s][k] - '0')];
            const auto seen = page.at(bands[s].centres[k], y);
            const int want[3] = {TColorRed(expected), TColorGreen(expected), TColorBlue(expected)};
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(seen[channel], want[channel], 6)
                    << "selection " << s + 1 << ", position " << k + 1 << ", channel " << channel;
        }
    }
}

TEST(TevraniReportPdf, AReportThatCannotBeMadeWritesNothing)
{
    const struct {
        const char* description;
        const char* target;
        // nullptr removes psiho.006 and "" leaves an empty one, so the failure comes from the data
        // or from the target as each case intends.
        const char* psiho006;  // replaces psiho.006; nullptr: removed
        const char* says;
    } cases[] = {
        {"a missing file", "report.pdf", nullptr, "psiho.006"},
        {"a frequency that is no number", "report.pdf", "*37 9x9 text\r\n",
         "'9x9' is not a valid floating point value"},
        {"a folder in the target's place", "folder", "", "folder"},
        {"a target in a folder that does not exist", "missing/report.pdf", "", "missing"},
    };
    for (const auto& c : cases) {
        TTempDir dir;
        WritePairNamingFiles(dir.path());
        if (c.psiho006)
            WriteBytes(dir / "psiho.006", c.psiho006);
        else
            std::filesystem::remove(dir / "psiho.006");
        // The folder exists in every case, so the case that targets "folder" collides with it, and
        // the check below shows it was not replaced.
        std::filesystem::create_directory(dir / "folder");
        // The count of entries before the run. A temporary file left after the failure would
        // change it.
        const auto before = std::distance(std::filesystem::directory_iterator(dir.path()),
                                          std::filesystem::directory_iterator());
        const ToolRun run = RunTool(dir.path(), std::string("--pdf -o ") + c.target + " " + kShippedOrders);
        EXPECT_EQ(run.exitCode, 1) << c.description;
        EXPECT_TRUE(Contains(run.err, c.says)) << c.description << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "report.pdf")) << c.description;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "folder")) << c.description;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  before)
            << c.description << ": something was left behind";
    }
}

TEST(TevraniReportPdf, SourceDateEpochGivesTheSameBytesAndTheDate)
{
    TTempDir out;
    // The literal is split after "\xC8\x9A" because a \x escape takes every hex digit that
    // follows, and "e" is one.
    const std::string arguments =
        "--dir '" TEVRANI_DATA_DIR "' --pdf --name 'Ana \xC8\x9A" "epe\xC8\x99' -o ";
    // 1797206400 is 14 December 2026, 00:00 UTC.
    const std::string epoch = "env SOURCE_DATE_EPOCH=1797206400";
    for (const char* name : {"first.pdf", "second.pdf"}) {
        const ToolRun run =
            RunProgram(TEVRANI_REPORT_PATH, out.path(), arguments + name + " " + kShippedOrders, epoch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const std::string first = ReadBytes(out / "first.pdf");
    EXPECT_EQ(first.rfind("%PDF-", 0), 0u);
    // Two runs with the same epoch and arguments must give identical bytes.
    EXPECT_TRUE(first == ReadBytes(out / "second.pdf")) << "two runs, two different files";

    const std::string text = Normalised(PdfText(out / "first.pdf"));
    // Page 1 opens with the title, the given name and the day, then the first selection's heading.
    EXPECT_EQ(text.rfind("Test Tevrani \xE2\x80\x93 Interpret\xC4\x83ri Ana \xC8\x9A" "epe\xC8\x99 "
                         "14 decembrie 2026 Selec\xC8\x9Bia 1", 0), 0u)
        << text.substr(0, 200);
    // pdfinfo shows the creation time as the epoch given, in UTC.
    EXPECT_TRUE(Contains(Shell("pdfinfo '" + (out / "first.pdf").string() + "'"),
                         "CreationDate:    Mon Dec 14 00:00:00 2026 UTC"));

    // Without --name no name. The day is the day in UTC, wherever the clock is set.
    const struct {
        const char* epoch;
        const char* date;
    } days[] = {
        {"0", "1 ianuarie 1970"},
        {"1781000000", "9 iunie 2026"},
        {"1797206399", "13 decembrie 2026"},
    };
    // TZ is set to Kiritimati, fourteen hours ahead of UTC, so the expected days show that the
    // printed day follows UTC and not the local clock. The last case is one second before the
    // epoch used above.
    for (const auto& day : days) {
        const ToolRun run = RunProgram(
            TEVRANI_REPORT_PATH, out.path(),
            "--dir '" TEVRANI_DATA_DIR "' --pdf -o plain.pdf " + kShippedOrders,
            std::string("env TZ=Pacific/Kiritimati SOURCE_DATE_EPOCH=") + day.epoch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string head = std::string("Test Tevrani \xE2\x80\x93 Interpret\xC4\x83ri ") +
                                 day.date + " Selec\xC8\x9Bia 1";
        const std::string plain = Normalised(PdfText(out / "plain.pdf"));
        EXPECT_EQ(plain.rfind(head, 0), 0u) << plain.substr(0, 100);
    }

    // A time that is no number of seconds is refused.
    ToolRun run;
    // Rejected values: words, a negative number, an empty value ('' sets it, it does not unset it)
    // and an oversized number. Each exits 2, names the variable and writes no file.
    for (const char* wrong : {"yesterday", "-1", "", "99999999999999"}) {
        run = RunProgram(TEVRANI_REPORT_PATH, out.path(),
                         "--dir '" TEVRANI_DATA_DIR "' --pdf -o wrong.pdf " + kShippedOrders,
                         std::string("env SOURCE_DATE_EPOCH='") + wrong + "'");
        EXPECT_EQ(run.exitCode, 2) << wrong;
        EXPECT_TRUE(Contains(run.err, "SOURCE_DATE_EPOCH")) << wrong;
        EXPECT_FALSE(std::filesystem::exists(out / "wrong.pdf")) << wrong;
    }
}

// The creation date that pdfinfo reads from the file ("D:20261214000000Z"), in seconds since
// 1970; -1 when there is none.
long long CreationSeconds(const std::filesystem::path& pdf)
{
    // -rawdates prints the PDF's own date string rather than a formatted date.
    const std::string info = Shell("pdfinfo -rawdates '" + pdf.string() + "'");
    const std::size_t at = info.find("CreationDate:");
    if (at == std::string::npos)
        return -1;
    // Skips the blanks after the 13 characters of "CreationDate:". 24 characters cover the longest
    // form, which has an offset.
    const std::string date = info.substr(info.find_first_not_of(' ', at + 13), 24);
    std::tm tm{};
    char zone = 0;
    int offsetHours = 0;
    int offsetMinutes = 0;
    // Needs at least the six date and time fields and the zone character. The offset hours and
    // minutes are read only when present.
    if (std::sscanf(date.c_str(), "D:%4d%2d%2d%2d%2d%2d%c%2d'%2d", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &zone, &offsetHours,
                    &offsetMinutes) < 7)
        return -1;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    const long long offset = (offsetHours * 60 + offsetMinutes) * 60;
    // timegm reads the fields as UTC. A "+05'30" offset is (5 × 60 + 30) × 60 = 19800 seconds,
    // which is subtracted, and "-" adds it. "Z" adds nothing.
    return static_cast<long long>(::timegm(&tm)) - (zone == '+' ? offset : zone == '-' ? -offset : 0);
}

// The day of `seconds` in time zone `zone`, as the first page shows it: "14 decembrie 2026".
std::string RomanianDay(const std::string& zone, long long seconds)
{
    static const char* const kMonths[] = {"ianuarie", "februarie", "martie", "aprilie",
                                          "mai", "iunie", "iulie", "august", "septembrie",
                                          "octombrie", "noiembrie", "decembrie"};
    std::istringstream date(
        Shell("env TZ=" + zone + " date -d @" + std::to_string(seconds) + " '+%-d %-m %Y'"));
    int day = 0;
    int month = 0;
    int year = 0;
    date >> day >> month >> year;
    // Output that cannot be parsed leaves month 0, which gives a string no page can start with.
    if (month < 1 || month > 12)
        return "no date";
    return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

TEST(TevraniReportPdf, TheSameMomentInEveryTimeZone)
{
    TTempDir out;
    const std::string arguments = "--dir '" TEVRANI_DATA_DIR "' --pdf -o ";
    const std::string title = "Test Tevrani – Interpretări ";
    std::string reproducible;
    for (const std::string zone :
         {"UTC", "Europe/Bucharest", "America/New_York", "Pacific/Kiritimati"}) {
        // SOURCE_DATE_EPOCH (14 December 2026, 00:00 UTC): the same bytes wherever the clock is set.
        ToolRun run = RunProgram(TEVRANI_REPORT_PATH, out.path(), arguments + "epoch.pdf " + kShippedOrders,
                                 "env TZ=" + zone + " SOURCE_DATE_EPOCH=1797206400");
        ASSERT_EQ(run.exitCode, 0) << zone << ": " << run.err;
        const std::string bytes = ReadBytes(out / "epoch.pdf");
        // The first zone's bytes become the reference for the others.
        if (reproducible.empty())
            reproducible = bytes;
        EXPECT_TRUE(bytes == reproducible) << zone << " gives other bytes than UTC";
        // Whatever TZ is, the creation date is the epoch itself.
        EXPECT_EQ(CreationSeconds(out / "epoch.pdf"), 1797206400) << zone;

        // Now: the file is dated the moment it was made, and the first page shows that day
        // where the clock is.
        const long long before = std::time(nullptr);
        run = RunProgram(TEVRANI_REPORT_PATH, out.path(), arguments + "now.pdf " + kShippedOrders,
                         "env -u SOURCE_DATE_EPOCH TZ=" + zone);
        const long long after = std::time(nullptr);
        ASSERT_EQ(run.exitCode, 0) << zone << ": " << run.err;
        const long long made = CreationSeconds(out / "now.pdf");
        EXPECT_GE(made, before) << zone;
        EXPECT_LE(made, after) << zone;
        const std::string text = Normalised(PdfText(out / "now.pdf"));
        // Either day is accepted, because the run may cross midnight in that zone.
        EXPECT_TRUE(text.rfind(title + RomanianDay(zone, before), 0) == 0 ||
                    text.rfind(title + RomanianDay(zone, after), 0) == 0)
            << zone << ": " << text.substr(0, 80);
    }
}

TEST(TevraniReportPdf, ARecordThatGoesOnRepeatsItsPairHeading)
{
    // Selection 1 opens with red and blue: a record of some thirty paragraphs (under the record
    // bound of 16 KiB), over pages.
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // Record *13 serves the second selection, which starts with colours 1 and 3. Record *31 serves
    // the first and is the long one.
    std::string record = "*13 000 short\r\n*31 000 Inceputul textului.\r\n";
    // 32 paragraphs of five lines of about 87 bytes each, plus the blank lines, come to some 14
    // KB. That is long enough to span pages and still under the record bound.
    for (int paragraph = 0; paragraph < 32; ++paragraph) {
        for (int line = 0; line < 5; ++line)
            record += "Paragraful " + std::to_string(paragraph) +
                      " are aici un rand de text destul de lung cat sa umple o parte din pagina.\r\n";
        record += "\r\n";
    }
    WriteBytes(dir / "psiho.002", record + "Sfarsit.#\r\n");
    const ToolRun run = RunTool(dir.path(), "--pdf -o report.pdf " + kShippedOrders);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Every page that the record goes on to starts with its heading marked as a continuation,
    // and no other page has that heading.
    const int pages = PdfPageCount(dir / "report.pdf");
    int continued = 0;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfText(dir / "report.pdf", page);
        // Pages after the first that hold paragraph text are the ones the record continues on.
        const bool goesOn = page > 1 && Contains(text, "Paragraful");
        // The raw page text, not normalised, so the continuation heading must be the very first
        // line of the page.
        EXPECT_EQ(text.rfind("Roșu + albastru (continuare)\n", 0) == 0, goesOn)
            << "page " << page << ": " << text.substr(0, 80);
        EXPECT_EQ(Occurrences(text, "Roșu + albastru (continuare)"), goesOn ? 1u : 0u) << "page " << page;
        continued += goesOn;
    }
    // At least two continuation pages, so the record covers three pages or more.
    EXPECT_GE(continued, 2);
}

TEST(TevraniReportPdf, ALongNameWithoutSpacesStaysOnThePage)
{
    // One long word with no blanks, which the layout cannot break at a space.
    std::string name = "Ţ";
    for (int i = 0; i < 30; ++i)
        name += "ăranuPopescu";
    TTempDir out;
    const ToolRun run = RunTool(out.path(), "--dir '" TEVRANI_DATA_DIR "' --pdf -o report.pdf --name '" +
                                                name + "' " + kShippedOrders);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Every word between the side margins of 20 mm (56.7 pt) of the 595.3 pt wide page.
    const std::string boxes = Shell("pdftotext -bbox '" + (out / "report.pdf").string() + "' -");
    std::size_t words = 0;
    for (std::size_t at = boxes.find("<word xMin=\""); at != std::string::npos;
         at = boxes.find("<word xMin=\"", at + 1)) {
        // 12 is the length of "<word xMin=\"" and 6 is the length of "xMax=\"".
        const double left = std::atof(boxes.c_str() + at + 12);
        const std::size_t right = boxes.find("xMax=\"", at);
        ASSERT_NE(right, std::string::npos);
        const double rightEdge = std::atof(boxes.c_str() + right + 6);
        const std::size_t wordAt = boxes.find('>', at) + 1;
        const std::string word = boxes.substr(wordAt, boxes.find('<', wordAt) - wordAt);
        // 56.7 pt less 0.5 pt of slack gives 56.2. 595.3 − 56.7 = 538.6, plus 0.5 gives 539.1.
        EXPECT_GE(left, 56.2) << word;
        EXPECT_LE(rightEdge, 539.1) << word;
        ++words;
    }
    // Proves the box output was parsed at all.
    EXPECT_GT(words, 100u);

    // The first page holds the whole name, broken over lines; the foot of every page shortens it.
    std::string firstPage;
    // With blanks and newlines removed, the name broken over lines joins back into one string.
    for (const char c : PdfText(out / "report.pdf", 1))
        if (c != ' ' && c != '\n')
            firstPage += c;
    EXPECT_TRUE(Contains(firstPage, name)) << firstPage.substr(0, 600);
    // One ellipsis on each page: each foot shortens the name.
    EXPECT_EQ(Occurrences(PdfText(out / "report.pdf"), "…"),
              static_cast<std::size_t>(PdfPageCount(out / "report.pdf")));
}

TEST(PsihoCheckCli, ExitStatusAndFindings)
{
    TTempDir dir;
    // Run from an empty folder, with the shipped data passed as DIR. The summary names that
    // folder.
    ToolRun run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "'" TEVRANI_DATA_DIR "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "psiho-check: 0 errors, 0 warnings in " TEVRANI_DATA_DIR "\n");

    WritePairNamingFiles(dir.path());
    // psiho.004 becomes a single record with a frequency field that is not a number.
    WriteBytes(dir / "psiho.004", "*56 abc text\r\n");
    run = RunProgram(PSIHO_CHECK_PATH, dir.path(), "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.out, "./psiho.004:1: error: *56 (Violet + maro): frequency field: "
                                  "'abc' is not a valid floating point value")) << run.out;
    EXPECT_TRUE(Contains(run.out, "./psiho.004: warning: no record for *01 (Gri + albastru)\n"));
    // The record with the bad field is the one error, and the records missing from psiho.004 are
    // warnings.
    EXPECT_TRUE(Contains(run.out, "psiho-check: 1 error, 55 warnings in .\n")) << run.out;

    // "a b" is two arguments, one more than the single DIR allowed.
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
