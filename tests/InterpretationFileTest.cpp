// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/LineBound.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tevrani;

namespace {

using namespace std::string_literals;

TReportLines Render(const std::string& bytes, const char* file, int first, int second,
                    char separator = '.')
{
    TReportLines lines;
    RenderRecord(bytes, file, first, second, separator, lines);
    return lines;
}

TEST(InterpretationFile, WorkedExampleOfAPlainFile)
{
    const std::string file = CrLf({
        "*05 000 Sample text of another pair.",
        "*60 000 Sample text, first line.",
        "Sample text, second line.",
        "*61 240 Sample text of the next pair.",
    });
    EXPECT_EQ(Render(file, "psiho.002", 6, 0), (TReportLines{
                                                   "Maro + gri",
                                                   " Sample text, first line.  ",
                                                   "Sample text, second line.  ",
                                               }));
}

TEST(InterpretationFile, WorkedExampleWithSubsections)
{
    const std::string file = CrLf({
        "*10 080 Sample text of another pair.",
        "*23 125 Sample physiological text,",
        "its end.%Sample psychological text.",
        "More psychological text.$Sample conclusion.#",
        "*24 000 Sample text of the next pair.",
    });
    EXPECT_EQ(Render(file, "psiho.005", 2, 3), (TReportLines{
                                                   "Verde + rosu (frecventa: 1.25%)",
                                                   "Interpretare fiziologica:",
                                                   " Sample physiological text,  ",
                                                   "its end.",
                                                   "Interpretare psihologica:",
                                                   "Sample psychological text.  ",
                                                   "More psychological text.",
                                                   "Concluzie:",
                                                   "Sample conclusion.   ",
                                               }));
}

TEST(InterpretationFile, FrequencySuffixOfThePairHeading)
{
    const struct {
        const char* field;
        char separator;
        const char* heading;
    } cases[] = {
        {"000", '.', "Rosu + galben"},
        {"100", '.', "Rosu + galben (frecventa: 1%)"},
        {"150", '.', "Rosu + galben (frecventa: 1.5%)"},
        {"075", '.', "Rosu + galben (frecventa: 0.75%)"},
        {"-25", '.', "Rosu + galben (frecventa: -0.25%)"},
        {" 5 ", '.', "Rosu + galben (frecventa: 0.05%)"},
        {"125", ',', "Rosu + galben (frecventa: 1,25%)"},
        {"2,5", ',', "Rosu + galben (frecventa: 0,025%)"},
    };
    for (const auto& c : cases) {
        const std::string file = "*34 " + std::string(c.field) + " Text.#\r\nmore\r\n";
        const TReportLines lines = Render(file, "psiho.003", 3, 4, c.separator);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.heading) << "field '" << c.field << "'";
    }
}

TEST(InterpretationFile, AFieldThatIsNoNumberStopsBeforeAnythingIsAppended)
{
    const struct {
        const char* keyLine;
        const char* message;
    } cases[] = {
        {"*34", "' ' is not a valid floating point value"},  // only the key and CR LF
        {"*34 abc text", "'abc' is not a valid floating point value"},
        {"*34     text", "'   ' is not a valid floating point value"},
        {"*34 1.5 text", "'1.5' is not a valid floating point value"},  // comma separator
    };
    for (const auto& c : cases) {
        TReportLines lines{"earlier"};
        try {
            RenderRecord(CrLf({c.keyLine, "text"}), "psiho.005", 3, 4, ',', lines);
            ADD_FAILURE() << "no error for " << c.keyLine;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(lines, TReportLines{"earlier"}) << c.keyLine;
    }
}

TEST(InterpretationFile, WhereARecordEnds)
{
    const struct {
        const char* description;
        std::string file;
        TReportLines expected;
    } cases[] = {
        {"absent record: nothing", CrLf({"*12 000 a", "b#"}), {}},
        {"the first of two records with the key",
         CrLf({"*34 000 first", "one#", "*34 000 second", "two#"}),
         {"Rosu + galben", " first  ", "one   "}},
        {"a continuation line beginning with * ends it", CrLf({"*34 000 a", "b", "*not a key"}),
         {"Rosu + galben", " a  ", "b  "}},
        {"# at the end of the key line is text", CrLf({"*34 000 a#", "b#", "c"}),
         {"Rosu + galben", " a#  ", "b   "}},
        {"# followed by a blank is text", CrLf({"*34 000 a", "b# ", "c#"}),
         {"Rosu + galben", " a  ", "b#   ", "c   "}},
        {"to the end of a file ending in CR LF: one empty line", CrLf({"*34 000 a", "b"}),
         {"Rosu + galben", " a  ", "b  ", ""}},
        {"an empty continuation line is two spaces", CrLf({"*34 000 a", "", "b#"}),
         {"Rosu + galben", " a  ", "  ", "b   "}},
        {"key line ending with the field", CrLf({"*34 000", "b#"}),
         {"Rosu + galben", "  ", "b   "}},
        {"lines before the key line are skipped whatever they hold",
         CrLf({"garbage", "#", "*3", "x*34 000 no", "*34 000 yes#"}) + "z",
         {"Rosu + galben", " yes#  ", "z  "}},
        {"only three characters of the key are compared", CrLf({"*345000 extra", "t#"}),
         {"Rosu + galben", " extra  ", "t   "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.file, "psiho.002", 3, 4), c.expected) << c.description;
}

TEST(InterpretationFile, LinesAreNeverCutAndAnyLineEndCounts)
{
    const std::string longText(150, 'x');
    const std::string ninetyEight(98, 'y');
    const struct {
        const char* description;
        std::string file;
        TReportLines expected;
    } cases[] = {
        {"a line of 98 characters is whole", "*34 000 a\r\n" + ninetyEight + "#\r\n",
         {"Rosu + galben", " a  ", ninetyEight + "   "}},
        {"a line of 150 characters is whole", "*34 000 " + longText + "\r\nb#\r\n",
         {"Rosu + galben", " " + longText + "  ", "b   "}},
        {"LF alone ends a line", "*34 000 a\nbc\nd#\n", {"Rosu + galben", " a  ", "bc  ", "d   "}},
        {"a last line without a line end", "*34 000 a\r\nlast", {"Rosu + galben", " a  ", "last  "}},
        {"a bare CR is part of the line", "*34 000 a\rb\r\nc#", {"Rosu + galben", " a\rb  ", "c   "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.file, "psiho.004", 3, 4), c.expected) << c.description;
}

TEST(InterpretationFile, SubsectionMarkers)
{
    const struct {
        const char* description;
        const char* file;
        std::string fileName;
        TReportLines expected;
    } cases[] = {
        {"all three in one line", "*34 000 x\r\nbody%mind$end#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " x  ", "body", "Interpretare psihologica:",
          "mind", "Concluzie:", "end   "}},
        {"a line beginning with %", "*34 000 x\r\n%mind#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " x  ", "", "Interpretare psihologica:",
          "mind   "}},
        {"$ just before the line end", "*34 000 x\r\nend$\r\nlast#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " x  ", "end", "Concluzie:", "  ",
          "last   "}},
        {"% on the key line splits it, $ there is text", "*34 000 a$b%c%d\r\ne#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " a$b", "Interpretare psihologica:",
          "c%d  ", "e   "}},
        {"% on the key line splits it in every file", "*34 000 a%b\r\nc%d$e#\r\n", "psiho.002",
         {"Rosu + galben", " a", "Interpretare psihologica:", "b  ", "c%d$e   "}},
        {"the name is compared exactly", "*34 000 a\r\nc%d#\r\n", "PSIHO.005",
         {"Rosu + galben", " a  ", "c%d   "}},
        // Beyond the usual arrangement: every marker opens its subsection, in order, and no
        // text is lost.
        {"$ before %", "*34 000 a\r\nb$c%d#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " a  ", "b", "Concluzie:", "c",
          "Interpretare psihologica:", "d   "}},
        {"% twice in a record", "*34 000 a\r\n%b\r\n%c#\r\n", "psiho.005",
         {"Rosu + galben", "Interpretare fiziologica:", " a  ", "", "Interpretare psihologica:",
          "b  ", "", "Interpretare psihologica:", "c   "}},
    };
    for (const auto& c : cases) {
        TReportLines lines;
        TRecordShape shape;
        RenderRecord(c.file, c.fileName, 3, 4, '.', lines, &shape);
        EXPECT_EQ(lines, c.expected) << c.description;
        // The shape names every subheading's line, and only those.
        std::vector<std::pair<std::size_t, TSubheading>> marked;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (const TSubheading kind : {TSubheading::Physiological, TSubheading::Psychological,
                                           TSubheading::Conclusion})
                if (lines[i] == SubheadingLine(kind))
                    marked.emplace_back(i, kind);
        EXPECT_EQ(shape.subheadings, marked) << c.description;
        EXPECT_EQ(shape.frequency, "") << c.description;
    }
}

// The frequency as the heading writes it, in the user's separator; nothing for a record without
// one or a pair without a record; the block-wise reader says the same as the whole-file one.
TEST(InterpretationFile, TheShapeOfARecordsHeading)
{
    const struct {
        const char* description;
        const char* file;
        char separator;
        const char* heading;
        const char* frequency;
    } cases[] = {
        {"a frequency with a comma", "*34 150 x#\r\n", ',', "Rosu + galben (frecventa: 1,5%)", "1,5"},
        {"a frequency with a point", "*34 150 x#\r\n", '.', "Rosu + galben (frecventa: 1.5%)", "1.5"},
        {"no frequency", "*34 000 x#\r\n", ',', "Rosu + galben", ""},
        {"no record", "*43 150 x#\r\n", ',', nullptr, ""},
    };
    for (const auto& c : cases) {
        TReportLines whole;
        TRecordShape shape{"stale", {{1, TSubheading::Conclusion}}};
        RenderRecord(c.file, "psiho.003", 3, 4, c.separator, whole, &shape);
        EXPECT_EQ(shape.frequency, c.frequency) << c.description;
        EXPECT_TRUE(shape.subheadings.empty()) << c.description;
        if (c.heading)
            EXPECT_EQ(whole.at(0), c.heading) << c.description;
        else
            EXPECT_TRUE(whole.empty()) << c.description;

        TTempDir dir;
        WriteBytes(dir / "psiho.003", c.file);
        TReportLines read;
        TRecordShape readShape{"stale", {}};
        AddLines(dir.path(), "psiho.003", 3, 4, c.separator, read, 2, &readShape);
        EXPECT_EQ(read, whole) << c.description;
        EXPECT_EQ(readShape.frequency, shape.frequency) << c.description;
    }
}

TEST(InterpretationFile, ColourNamesAndNumbersOutsideTheEight)
{
    const std::string file = CrLf({"*-12 000 minus one, two#", "*89 000 eight, nine#",
                                   "*10 000 one ten#", "*07 000 grey, black#"});
    EXPECT_EQ(Render(file, "psiho.002", -1, 2).front(), "Eroare! verde");
    EXPECT_EQ(Render(file, "psiho.002", 8, 9).front(), "Eroare! Eroare!");
    // 10 and 3 make the key "*103": compared on "*10".
    EXPECT_EQ(Render(file, "psiho.002", 10, 3), (TReportLines{"Eroare! rosu", " one ten#  "}));
    EXPECT_EQ(Render(file, "psiho.002", 0, 7).front(), "Gri + negru");
    const char* firsts[] = {"Gri + ", "Albastru + ", "Verde + ", "Rosu + ",
                            "Galben + ", "Violet + ", "Maro + ", "Negru + "};
    const char* seconds[] = {"gri", "albastru", "verde", "rosu", "galben", "violet", "maro", "negru"};
    for (int colour = 0; colour < 8; ++colour) {
        EXPECT_EQ(FirstColourName(colour), firsts[colour]);
        EXPECT_EQ(SecondColourName(colour), seconds[colour]);
    }
}

TEST(InterpretationFile, BytesPassUnchanged)
{
    const std::string file = "*34 000 \xE3\xBA\xFE\x81\x98\r\n\x00\xFF#\r\n"s;
    const TReportLines lines = Render(file, "psiho.002", 3, 4);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], " \xE3\xBA\xFE\x81\x98  ");
    EXPECT_EQ(lines[2], std::string("\x00\xFF   ", 5));
}

#ifndef _WIN32
// POSIX: permissions, a FIFO, and a user without privileges.
TEST(InterpretationFile, FilesThatCannotBeReadAreNamedWithTheReason)
{
    TTempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    std::filesystem::create_directory(dir / "psiho.003");
    WriteBytes(dir / "psiho.004", "*34 000 x#\r\n");
    ::chmod((dir / "psiho.004").c_str(), 0);
    ASSERT_EQ(::mkfifo((dir / "psiho.005").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "closed");
    WriteBytes(dir / "closed" / "psiho.006", "*34 000 x#\r\n");
    ::chmod((dir / "closed").c_str(), 0);

    const struct {
        std::filesystem::path directory;
        const char* name;
        const char* says;
    } cases[] = {
        {dir.path(), "psiho.002", "lipseste"},
        {dir.path(), "psiho.003", "nu poate fi citit: este un director"},
        {dir.path(), "psiho.004", "nu poate fi citit: acces interzis"},
        {dir.path(), "psiho.005", "nu poate fi citit: nu este un fisier obisnuit"},
        {dir / "closed", "psiho.006", "nu poate fi citit: acces interzis"},
    };
    for (const auto& c : cases) {
        // As a user that the permissions hold back: root reads every file.
        const std::string outcome = AsUnprivilegedUser([&] {
            TReportLines lines{"earlier"};
            try {
                AddLines(c.directory, c.name, 3, 4, '.', lines);
                return std::string("read");
            } catch (const EInterpretationFileError& error) {
                return lines == TReportLines{"earlier"} ? std::string(error.what())
                                                        : std::string("lines appended");
            }
        });
        EXPECT_EQ(outcome, "Fisierul " + (c.directory / c.name).string() + " " + c.says);
    }
}
#endif

// A folder whose name has Romanian letters: opened by its native name (wide on Windows), and
// named in messages as UTF-8.
TEST(InterpretationFile, AFolderWithRomanianLettersIsReadAndNamed)
{
    TTempDir base;
    const std::filesystem::path dir = base.path() / std::filesystem::path(u8"dosar-ţ-ă");
    std::filesystem::create_directory(dir);
    WritePairNamingFiles(dir);
    TReportLines lines;
    AddLines(dir, "psiho.003", 3, 4, '.', lines);
    EXPECT_EQ(lines, (TReportLines{"Rosu + galben", " psiho.003 *34  "}));
    EXPECT_TRUE(CheckInterpretationDirectory(dir, '.').size() == 0);

    std::filesystem::remove(dir / "psiho.006");
    try {
        AddLines(dir, "psiho.006", 3, 4, '.', lines);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EInterpretationFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("dosar-\xC5\xA3-\xC4\x83"), std::string::npos) << message;
        EXPECT_NE(message.find("lipseste"), std::string::npos) << message;
    }
    const auto findings = CheckInterpretationDirectory(dir, '.');
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, DisplayName(dir / "psiho.006"));
    EXPECT_NE(findings[0].file.find("dosar-\xC5\xA3-\xC4\x83"), std::string::npos);
}

TEST(InterpretationFile, AddLinesReadsTheFileInTheDirectory)
{
    TTempDir dir;
    WriteBytes(dir / "psiho.005", "*70 000 a\r\n%b\r\n$c#\r\n");
    TReportLines lines;
    AddLines(dir.path(), "psiho.005", 7, 0, '.', lines);
    EXPECT_EQ(lines, (TReportLines{"Negru + gri", "Interpretare fiziologica:", " a  ", "",
                                   "Interpretare psihologica:", "b  ", "", "Concluzie:", "c   "}));
}

// AddLines reads the file in blocks; wherever the key line, its line start or the end of the
// record falls against the block boundaries, it renders what RenderRecord renders from the whole
// file. The filler text holds the key everywhere but at a line start.
TEST(InterpretationFile, AddLinesRendersAsTheWholeFileAcrossBlockBoundaries)
{
    constexpr std::size_t B = 64;  // the read block of this test
    // Lines of `bytes` bytes in all, CR LF included, none beginning with "*" or ending with "#".
    const auto filler = [](std::size_t bytes) {
        std::string text;
        while (bytes > 0) {
            std::size_t length = bytes <= 100 ? bytes : (bytes - 80 == 1 ? 79 : 80);
            for (std::size_t i = 0; i + 2 < length; ++i)
                text += "x*34 "[i % 5];
            text += "\r\n";
            bytes -= length;
        }
        return text;
    };
    const std::string keyLine = "*34 000 key text\r\n";
    const std::size_t noNextRecord = 0;

    for (const std::size_t keyAt : {std::size_t{0}, std::size_t{2}, B - 3, B - 2, B - 1, B, B + 1, B + 2}) {
        const std::size_t afterKey = keyAt + keyLine.size();
        for (const std::size_t nextAt : {afterKey, 2 * B - 2, 2 * B - 1, 2 * B, 2 * B + 1, 3 * B, noNextRecord}) {
            for (const bool lastLineEnded : {true, false}) {
                if (nextAt != noNextRecord && !lastLineEnded)
                    continue;
                std::string bytes = filler(keyAt) + keyLine;
                if (nextAt != noNextRecord) {
                    bytes += filler(nextAt - afterKey) + "*35 000 next record\r\n";
                } else {
                    bytes += filler(2 * B - afterKey);
                    if (!lastLineEnded)
                        bytes += "last line without an end";
                }
                SCOPED_TRACE("key at " + std::to_string(keyAt) + ", next record at " +
                             std::to_string(nextAt) + ", size " + std::to_string(bytes.size()));
                ASSERT_EQ(bytes.compare(keyAt, 3, "*34"), 0);

                TTempDir dir;
                WriteBytes(dir / "psiho.002", bytes);
                TReportLines lines;
                AddLines(dir.path(), "psiho.002", 3, 4, '.', lines, B);
                const TReportLines whole = Render(bytes, "psiho.002", 3, 4);
                ASSERT_EQ(whole.at(1), " key text  ");
                EXPECT_EQ(lines, whole);
            }
        }
    }
}

// What stops the reading of a record, and at which line: the line bound or the record bound.
struct TStop {
    enum TKind { Fits, Line, Record } kind = Fits;
    std::size_t line = 0;
};

// Renders the record (3, 4) of `bytes` in psiho.002 whole, and reads it with AddLines block by
// block for several block sizes: both give the record, or both stop at the same line with the
// same error, having appended nothing.
void ExpectStop(const std::string& bytes, TStop stop)
{
    TTempDir dir;
    WriteBytes(dir / "psiho.002", bytes);
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, LongestRecord - 1, LongestFileLine + 2,
                                    InterpretationReadBlock}) {
        SCOPED_TRACE("block " + std::to_string(block));
        TReportLines whole{"before"};
        TReportLines read{"before"};
        if (stop.kind == TStop::Fits) {
            RenderRecord(bytes, "psiho.002", 3, 4, '.', whole);
            AddLines(dir.path(), "psiho.002", 3, 4, '.', read, block);
            EXPECT_EQ(whole.at(1), "Rosu + galben");
            EXPECT_EQ(read, whole);
            continue;
        }
        const std::string line = std::to_string(stop.line);
        const auto expected = [&](const std::string& name) {
            return stop.kind == TStop::Line
                       ? "Fisierul " + name + ": linia " + line + " are peste 65536 de caractere"
                       : "Fisierul " + name + ": inregistrarea *34 trece de 16384 de caractere la linia " + line;
        };
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "AddLines" : "RenderRecord");
            TReportLines& lines = fromFile ? read : whole;
            try {
                if (fromFile)
                    AddLines(dir.path(), "psiho.002", 3, 4, '.', lines, block);
                else
                    RenderRecord(bytes, "psiho.002", 3, 4, '.', lines);
                ADD_FAILURE() << "rendered";
            } catch (const ELineTooLong& error) {
                EXPECT_EQ(stop.kind, TStop::Line);
                EXPECT_EQ(std::string(error.what()), expected(fromFile ? DisplayName(dir / "psiho.002") : "psiho.002"));
            } catch (const ERecordTooLong& error) {
                EXPECT_EQ(stop.kind, TStop::Record);
                EXPECT_EQ(error.Line(), stop.line);
                EXPECT_EQ(std::string(error.what()), expected(fromFile ? DisplayName(dir / "psiho.002") : "psiho.002"));
            }
            EXPECT_EQ(lines, TReportLines{"before"});
        }
    }
}

// A line beyond the bound, wherever the reader passes it (before the record; the whole file when
// it has no record), stops the reading with an error that names the line, before anything is
// appended; a line that the reader does not pass (after the record's end) is never looked at.
// A line of the record's own passes the record's bound first. Block by block, AddLines finds the
// same line wherever the block boundaries fall.
TEST(InterpretationFile, ALineBeyondTheBoundStopsTheReadingAtIt)
{
    constexpr std::size_t L = LongestFileLine;
    const std::string x(L, 'x');
    const struct {
        const char* description;
        std::string bytes;
        TStop stop;
    } cases[] = {
        {"a key line of the bound", "*34 000 " + x.substr(8) + "\r\nend#\r\n", {TStop::Record, 1}},
        {"a key line one over", "*34 000 " + x.substr(7) + "\r\nend#\r\n", {TStop::Record, 1}},
        {"a line of the bound before the record", "a\r\n" + x + "\r\n*34 000 b#\r\n", {}},
        {"a line one over before the record", "a\r\n" + x + "y\r\n*34 000 b#\r\n", {TStop::Line, 2}},
        {"one over with LF alone", "a\n" + x + "y\n*34 000 b#\n", {TStop::Line, 2}},
        {"the bound and a CR that is no line end", "a\r\n" + x + "\r\r\n*34 000 b#\r\n", {TStop::Line, 2}},
        {"a record line one over", "*34 000 a\r\nb\r\n" + x + "y\r\nend#\r\n", {TStop::Record, 3}},
        {"a last line one over without a line end", "*34 000 a\r\n" + x + "y", {TStop::Record, 2}},
        {"no record, a line one over at the end", "*12 000 a\r\n" + x + "y", {TStop::Line, 2}},
        {"no record, a line one over before others", x + "y\r\n*12 000 a\r\n", {TStop::Line, 1}},
        {"one over after the end marker", "*34 000 a#\r\nb#\r\n" + x + "y\r\n*35 000 c\r\n", {}},
        {"one over after the next record's key", "*34 000 a\r\n*35 000 " + x + "\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        ExpectStop(c.bytes, c.stop);
    }
}

// `count` lines of `line`, each ended by `end`.
std::string Lines(std::size_t count, const std::string& line, const std::string& end = "\r\n")
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += line + end;
    return bytes;
}

// A record is held to LongestRecord from the first byte of its key line to the line end of its
// last line: the line that takes it past the bound stops the report, named with the file and the
// key. Records that the reader does not look up, or text after the record's end, are not held.
TEST(InterpretationFile, ARecordBeyondItsBoundStopsTheReadingAtIt)
{
    constexpr std::size_t R = LongestRecord;
    // A key line of 11 bytes and lines of 16 bytes (14 and CR LF): 1023 of them end at byte
    // 16379, so a last line of 5 bytes reaches the bound and one of 6 passes it.
    const std::string key = "*34 000 a\r\n";
    const std::string body = Lines(1023, "text of a line");
    const struct {
        const char* description;
        std::string bytes;
        TStop stop;
    } cases[] = {
        {"a record of the bound", key + body + "abc\r\n*35 000 b\r\n", {}},
        {"one byte over", key + body + "abcd\r\n*35 000 b\r\n", {TStop::Record, 1025}},
        {"the bound with LF alone", "*34 000 a\n" + Lines(1091, "text of a line", "\n") + "abcdefgh\n", {}},
        {"one byte over with LF alone", "*34 000 a\n" + Lines(1091, "text of a line", "\n") + "abcdefghi\n",
         {TStop::Record, 1093}},
        {"the bound at the end of the file, no line end", key + body + "abcde", {}},
        {"one over at the end of the file, no line end", key + body + "abcdef", {TStop::Record, 1025}},
        {"an end marker at the bound", key + body + "ab#\r\n" + Lines(2000, "after"), {}},
        {"500,000 short lines", key + Lines(500'000, "x"), {TStop::Record, 5459}},
        {"a record after many lines", Lines(3000, "before") + key + body + "abcd\r\n", {TStop::Record, 4025}},
        {"a large record of another pair", "*12 000 a\r\n" + Lines(5000, "x") + key + "b#\r\n", {}},
        {"a large record after the record's end", key + "b#\r\n" + Lines(5000, "x"), {}},
        {"a second record of the pair, never read", key + "b#\r\n" + key + Lines(5000, "x"), {}},
        {"a key line beyond the bound", "*34 000 " + std::string(R, 'k') + "\r\n", {TStop::Record, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        ExpectStop(c.bytes, c.stop);
    }
}

#ifdef __linux__
// The bytes this process has read so far, as the system counts them.
std::uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return 0;
}

// The line that an error names is counted in the one read of the file: the file is not opened
// again by its name (which might by then be another file), nor read a second time.
TEST(InterpretationFile, AnErrorsLineIsCountedInTheOneRead)
{
    const std::string before = Lines(200'000, "a line before the record");  // 5.2 MB
    const struct {
        const char* description;
        std::string bytes;
        TStop stop;
    } cases[] = {
        {"a line beyond its bound", before + std::string(LongestFileLine + 1, 'x') + "\r\n", {TStop::Line, 200'001}},
        {"a record beyond its bound", before + "*34 000 a\r\n" + Lines(20'000, "b"), {TStop::Record, 205'459}},
        {"a frequency that is no number", before + "*34 abc a#\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        TTempDir dir;
        WriteBytes(dir / "psiho.002", c.bytes);
        TReportLines lines;
        const std::uint64_t start = BytesRead();
        std::size_t line = 0;
        try {
            AddLines(dir.path(), "psiho.002", 3, 4, '.', lines);
        } catch (const ELineTooLong& error) {
            line = error.Line();
        } catch (const ERecordTooLong& error) {
            line = error.Line();
        } catch (const EFrequencyError& error) {
            EXPECT_EQ(error.Where(), DisplayName(dir / "psiho.002") + ":200001: *34 (Rosu + galben)");
        }
        const std::uint64_t read = BytesRead() - start;
        EXPECT_EQ(line, c.stop.line);
        EXPECT_LE(read, c.bytes.size() + InterpretationReadBlock) << "the file was read more than once";
    }
}
#endif

// The checker stops where the reader stops, and reads no further than that line when it reads
// the file: a file of one endless line costs it no more than the bound.
TEST(InterpretationFile, TheCheckerStopsAtALineBeyondTheBound)
{
    TTempDir dir;
    WriteBytes(dir / "psiho.002", CrLf({"*01 000 a#", "*02 000 b#"}) + std::string(3 * LongestFileLine, 'x') +
                                      "\r\n*34 000 c#\r\n");
    const std::string bytes = ReadInterpretationFile(dir / "psiho.002");
    EXPECT_EQ(bytes.size(), 24 + LongestFileLine + 1);
    std::vector<std::string> findings;
    for (const TFinding& finding : CheckInterpretationFile(bytes, "psiho.002", '.'))
        findings.push_back(FormatFinding(finding));
    EXPECT_EQ(findings, std::vector<std::string>{
                            "psiho.002:3: error: line of more than 65536 characters: the program stops "
                            "reading the file here, so no record from here on is shown; the rest of the "
                            "file is not checked"});
}

// AddLines names where a frequency that is no number stands, for the command-line tools; the
// message itself stays the conversion error's own.
TEST(InterpretationFile, AFrequencyThatIsNoNumberIsPlacedByAddLines)
{
    TTempDir dir;
    WriteBytes(dir / "psiho.002", CrLf({"*12 000 a#", "", "*31 abc text#"}));
    TReportLines lines{"before"};
    try {
        AddLines(dir.path(), "psiho.002", 3, 1, '.', lines, 5);
        ADD_FAILURE() << "no error";
    } catch (const EFrequencyError& error) {
        EXPECT_EQ(std::string(error.what()), "'abc' is not a valid floating point value");
        EXPECT_EQ(error.Where(), DisplayName(dir / "psiho.002") + ":3: *31 (Rosu + albastru)");
    }
    EXPECT_EQ(lines, TReportLines{"before"});
}

} // namespace
