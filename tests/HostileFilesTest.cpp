// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Interpretation files that people did not mean to write: each gives a clear result, and nothing
// crashes or hangs, in the reader and in the checker (a hang runs into the test's time-out).

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/LineBound.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tevrani;

namespace {

// Same seed on every run, so this noise, and anything it makes fail, comes back byte for byte;
// each byte is the low eight bits of one draw.
std::string Noise(std::size_t size)
{
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Records "*ab 000" of nine bytes each, cycling through all 64 digit pairs, the doubles too. *34
// is pair 28, so i = 28, 92, … gives it 15625 records, and the checker reports the 15624 after the
// first.
std::string MillionRecords()
{
    std::string bytes;
    // Nine bytes a record make 9 MB, which this reserve holds in one allocation.
    bytes.reserve(12'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        const int pair = i % 64;
        bytes += '*';
        bytes += static_cast<char>('0' + pair / 8);
        bytes += static_cast<char>('0' + pair % 8);
        bytes += " 000\r\n";
    }
    return bytes;
}

// `count` copies of `line`, each ended by CR LF.
std::string RepeatedLine(const std::string& line, std::size_t count)
{
    std::string bytes;
    // Each copy adds the line and its CR LF, so this size fills the string with no further
    // allocation.
    bytes.reserve((line.size() + 2) * count);
    for (std::size_t i = 0; i < count; ++i)
        bytes += line + "\r\n";
    return bytes;
}

// What reading the record *34 ends in: nothing appended, lines appended, or the exception that
// stopped it.
enum class Outcome { Nothing, Record, ConversionError, LineTooLong, RecordTooLarge, FileError };

struct HostileCase {
    const char* description;
    std::string bytes;        // the file's content; unused for the special kinds below
    Outcome reading;          // of the record *34 in psiho.005
    std::string finding;      // what the checker says of the file, the case's own point
    // Picks what is put at the path: the bytes as a file, an empty directory, or a FIFO.
    enum Kind { File, Directory, Fifo } kind = File;
};

TEST(HostileFiles, ClearResults)
{
    // One character past the line bound, so any line made of it must stop the reader.
    const std::string longLine(LongestFileLine + 1, 'x');
    const HostileCase cases[] = {
        {"empty", "", Outcome::Nothing, "psiho.005: warning: no record for *34 (Rosu + galben)"},
        {"a lone *", "*", Outcome::Nothing, "psiho.005: warning: no record for *34 (Rosu + galben)"},
        {"binary noise", Noise(1 << 20), Outcome::Nothing, "is not a Windows-1250 character"},
        {"a NUL inside a line", std::string("*34 000 a\0b\r\nc\0#\r\n", 18), Outcome::Record,
         "psiho.005:1: warning: *34: no '%': the record has no psychological subsection"},
        {"one line of 10 MB", "*34 000 " + std::string(10'000'000, 'x'), Outcome::RecordTooLarge,
         "psiho.005:1: error: line of more than 65536 characters"},
        {"a record of 500,000 short lines", "*34 000 a\r\n" + RepeatedLine("text of a line", 500'000),
         Outcome::RecordTooLarge,
         "psiho.005:1025: error: *34 (Rosu + galben): the record passes 16384 bytes at this line"},
        {"a record of 500,000 lines, its key line after them", RepeatedLine("text of a line", 500'000) +
         "*34 000 a\r\n" + RepeatedLine("b", 500'000), Outcome::RecordTooLarge,
         "psiho.005:505459: error: *34 (Rosu + galben): the record passes 16384 bytes at this line"},
        {"a line far too long before the record", "*12 000 a#\r\n" + longLine + "\r\n*34 000 b#\r\n",
         Outcome::LineTooLong, "psiho.005:2: error: line of more than 65536 characters"},
        {"a million one-line records", MillionRecords(), Outcome::Record,
         "psiho.005: warning: 15624 records for *34 (Rosu + galben) after the first are never shown"},
        {"a key line of only * and two digits", "*34", Outcome::ConversionError,
         "psiho.005:1: error: *34 (Rosu + galben): frequency field"},
        {"CR without LF", "*12 000 a\r*34 000 b\rc#\r", Outcome::Nothing,
         "psiho.005: warning: no record for *34 (Rosu + galben)"},
        {"a directory", "", Outcome::FileError, "nu poate fi citit: este un director",
         HostileCase::Directory},
#ifndef _WIN32
        {"a FIFO", "", Outcome::FileError, "nu poate fi citit: nu este un fisier obisnuit",
         HostileCase::Fifo},
#endif
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.description);
        // A fresh directory for each case, holding only psiho.005, so no case sees another case's
        // file.
        TTempDir dir;
        const auto path = dir / "psiho.005";
        switch (c.kind) {
        case HostileCase::File: WriteBytes(path, c.bytes); break;
        case HostileCase::Directory: std::filesystem::create_directory(path); break;
        case HostileCase::Fifo:
#ifndef _WIN32
            // Inside the loop, a failed ASSERT ends the whole test, not just this case.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
#endif
            break;
        }

        TReportLines lines;
        Outcome outcome = Outcome::Nothing;
        // 3 and 4 select the key *34 and '.' is the decimal separator. The catch clauses are tried
        // in order, so if the line and record errors derive from EInterpretationFileError they
        // must stay above it.
        try {
            AddLines(dir.path(), "psiho.005", 3, 4, '.', lines);
            outcome = lines.empty() ? Outcome::Nothing : Outcome::Record;
        } catch (const EConvertError&) {
            outcome = Outcome::ConversionError;
        } catch (const ELineTooLong& error) {
            outcome = Outcome::LineTooLong;
            // rfind at position 0 matches only at the start: the message must begin with the
            // file's display name.
            EXPECT_EQ(std::string(error.what()).rfind("Fisierul " + DisplayName(path) + ": linia ", 0), 0u)
                << error.what();
        } catch (const ERecordTooLong& error) {
            outcome = Outcome::RecordTooLarge;
            EXPECT_EQ(std::string(error.what()).rfind("Fisierul " + DisplayName(path) + ": inregistrarea *34 trece de 16384 de caractere la linia ", 0), 0u)
                << error.what();
        } catch (const EInterpretationFileError& error) {
            outcome = Outcome::FileError;
            EXPECT_NE(std::string(error.what()).find(DisplayName(path)), std::string::npos);
        }
        EXPECT_EQ(outcome, c.reading);
        if (outcome == Outcome::Record) {
            // The first appended line is the heading of colours 3 and 4.
            EXPECT_EQ(lines.front(), "Rosu + galben");
        }

        // The other four files are missing: only psiho.005's findings are the case's.
        std::string findings;
        // The whole directory is checked, and the four absent files give findings of their own;
        // only those naming psiho.005 are kept.
        for (const TFinding& finding : CheckInterpretationDirectory(dir.path(), '.')) {
            if (finding.file == DisplayName(path))
                findings += FormatFinding(finding) + '\n';
        }
        // The case's finding may stand anywhere in the text; the failure output is cut to 2000
        // characters.
        EXPECT_NE(findings.find(c.finding), std::string::npos) << findings.substr(0, 2000);
    }
}

TEST(HostileFiles, TheCheckerNamesWhatIsWrong)
{
    // A NUL and binary noise hold bytes Windows-1250 does not define or lines far too long; a
    // key line of only the key cannot give a frequency.
    const auto noise = CheckInterpretationFile(Noise(4096), "psiho.002", '.');
    // Checked from bytes alone, with no file on disk: noise must give at least one error, whatever
    // its text.
    EXPECT_TRUE(std::any_of(noise.begin(), noise.end(), [](const TFinding& f) {
        return f.severity == TFinding::TSeverity::Error;
    }));
    const auto onlyKey = CheckInterpretationFile("*34", "psiho.002", '.');
    EXPECT_TRUE(std::any_of(onlyKey.begin(), onlyKey.end(), [](const TFinding& f) {
        // A starts-with check, so the text after "frequency field" is left free.
        return FormatFinding(f).rfind("psiho.002:1: error: *34 (Rosu + galben): frequency field", 0) == 0;
    }));
}

} // namespace
