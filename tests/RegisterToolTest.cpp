// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-register run as a user runs it: one register, one command line after another.

#include "tests/TestFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

// Holds what one run of a program gave back; exitCode stays -1 unless the program ended normally.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts `program` with LC_ALL set to `locale` and TEVRANI_DATA_DIR as its working folder, waits
// up to 120000 ms (two minutes), then collects both outputs. A crash gives exit code -1, so it can
// never match an expected 0, 1 or 2.
ToolRun RunProgram(const char* program, const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks the other locale variables, so only `locale` decides the tool's separators:
    // the export cases give ',' under C.UTF-8 and ';' under ro_RO.UTF-8.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(TEVRANI_DATA_DIR));
    process.start(QString::fromLocal8Bit(program), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(TevraniRegisterCli, CommandLinesAndWhatTheyAnswer)
{
    TTempDir dir;
    // The file is not made here; the first "list" must answer nothing with exit 0.
    const QString db = QString::fromStdString((dir / "registru.sqlite").string());
    // A ';'-separated CSV with CR LF line ends and a quoted person holding the separator, "P;2".
    // Its rows get ids 3 and 4 because 1 and 2 were given before, even though 2 is removed by
    // then.
    WriteBytes(dir / "study.csv", "person;order1;order2\r\nP1;31245067;13245607\r\n\"P;2\";76543210;01234567\r\n");
    WriteBytes(dir / "bad.csv", "person,order1,order2\nQ1,31245067,13245607\nQ2,3124506,13245607\n");
    const QString study = QString::fromStdString((dir / "study.csv").string());
    const QString bad = QString::fromStdString((dir / "bad.csv").string());
    const QString missing = QString::fromStdString((dir / "nu" / "r.sqlite").string());
    // "show 1" must print the very bytes tevrani-report prints for the same two orders, both plain
    // and with --utf8.
    const QByteArray report = RunProgram(TEVRANI_REPORT_PATH, {"31245067", "13245607"}).out;
    const QByteArray reportUtf8 = RunProgram(TEVRANI_REPORT_PATH, {"--utf8", "31245067", "13245607"}).out;
    // An empty report would let the "show" cases pass on an empty output, so it is checked first.
    ASSERT_FALSE(report.isEmpty());

    // One register through the table, in order: each line sees what the lines before it kept.
    const struct {
        QStringList arguments;
        int exitCode;
        QByteArray out;      // exactly, unless `contains`
        const char* err = "";  // a part of the error output
        bool contains = false;
        const char* locale = "C.UTF-8";
    } cases[] = {
        {{"--db", db, "list"}, 0, ""},
        {{"--db", db, "add", "--person", "Ana Ștefan", "--note", "=1+1", "31245067", "13245607"}, 0, "1\n"},
        {{"--db", db, "add", "01234567", "76543210"}, 0, "2\n"},
        {{"--db", db, "list", "--person", "ȘTEF"}, 0, "\tAna Ștefan\t31245067\t13245607\t=1+1\n", "", true},
        {{"--db", db, "show", "1"}, 0, report},
        {{"--db", db, "show", "--utf8", "1"}, 0, reportUtf8},
        {{"--db", db, "remove", "2"}, 0, ""},
        {{"--db", db, "show", "2"}, 1, "", "Registrul " "%DB%" ": testul 2: nu exista"},
        {{"--db", db, "remove", "2"}, 1, "", "testul 2: nu exista"},
        {{"--db", db, "import", study}, 0, "3\tP1\n4\tP;2\n"},
        {{"--db", db, "import", bad}, 1, "", "linia 3: '3124506' nu este o ordine"},
        {{"--db", db, "list"}, 0, "4\t", "", true},
        {{"--db", db, "export"}, 0, "\xEF\xBB\xBFid,data si ora (UTC),persoana,", "", true},
        {{"--db", db, "export"}, 0, "\xEF\xBB\xBFid;data si ora (UTC);persoana;", "", true, "ro_RO.UTF-8"},
        {{"--db", db, "export"}, 0, "Ana \xC8\x98tefan;31245067;13245607;*31;*13;*24;*24;*50;*56;*67;*07;*37;*17;'=1+1\r\n", "", true, "ro_RO.UTF-8"},
        {{"--db", missing, "list"}, 1, "", "nu poate fi deschis: folderul"},
        {{"--db", db, "--dir", "/nu-exista", "add", "01234567", "76543210"}, 1, "", "/nu-exista"},
        {{"--db", db, "--person"}, 2, "", "--person needs a value"},
        {{"--db", db}, 2, "", "a command is needed"},
        {{"--db", db, "frobnicate"}, 2, "", "unknown command frobnicate"},
        {{"--db", db, "list", "extra"}, 2, "", "list takes no operands"},
        {{"--db", db, "show", "x1"}, 2, "", "'x1' is no test id"},
        {{"--db", db, "show", "-3"}, 2, "", "'-3' is no test id"},
        {{"--db", db, "add", "0123456", "76543210"}, 2, "", "'0123456' is not eight digits"},
        {{"--db", db, "remove", "1", "--note", "x"}, 2, "", "--note goes with add"},
        {{"--db", db, "list", "--bogus"}, 2, "", "unknown option --bogus"},
        {{"--help"}, 0, "usage: tevrani-register", "", true},
    };
    // The cases run in table order against the same register file, so moving a case changes what
    // later ones see.
    for (const auto& c : cases) {
        // Each failure message then names the command line that produced it.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = RunProgram(TEVRANI_REGISTER_PATH, c.arguments, QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.contains) {
            // Partial cases check only a piece of the output; for example, after the import the
            // list holds "4\t".
            EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        } else {
            EXPECT_EQ(run.out, c.out);
        }
        // "%DB%" becomes the register's path in UTF-8, so a message that names the register is
        // checked with its real path. An empty `err` is contained in any output, so those cases
        // ignore the error output.
        const QByteArray err = QByteArray(c.err).replace("%DB%", db.toUtf8());
        EXPECT_TRUE(run.err.contains(err)) << run.err.toStdString();
        // Exit code 2 marks a misused command line, and each of those must also print the usage
        // text.
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.err.contains("usage: tevrani-register")) << run.err.toStdString();
        }
    }
    // The failed import kept none of its rows.
    EXPECT_EQ(RunProgram(TEVRANI_REGISTER_PATH, {"--db", db, "list"}).out.count('\n'), 3);
}

} // namespace
