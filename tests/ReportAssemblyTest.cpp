// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportAssembly.h"
#include "report/InterpretationFile.h"
#include "report/NumberText.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace tevrani;

namespace {

// Collects the positions of every line that equals text exactly, in ascending order. The result is
// empty when no line matches; a line with extra spaces never matches.
std::vector<std::size_t> IndicesOf(const TReportLines& lines, const std::string& text)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            found.push_back(i);
    return found;
}

TEST(ReportAssembly, TheFrameAndTheRecordsOfBothSelections)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    TReportLines lines;
    // Each selection's order is the other's reversed. The pairs come from these orders: selection
    // 1's positions 1-2 give colours 1 and 2, and selection 2's give 0 and 7.
    AssembleReport({1, 2, 3, 4, 5, 6, 7, 0}, {0, 7, 6, 5, 4, 3, 2, 1}, dir.path(), '.', lines);

    // Each record of the pair-naming files renders as its heading and its key line's text; the
    // next key line ends it.
    const TReportLines expected = {
        "Obiectivele dorite", "",
        "Selectia 1", "Albastru + verde", " psiho.002 *12  ", "",
        "Selectia 2", "Gri + negru", " psiho.002 *07  ",
        "", "", "Situatia existenta", "",
        "Selectia 1", "Rosu + galben", " psiho.003 *34  ", "",
        "Selectia 2", "Maro + violet", " psiho.003 *65  ",
        "", "", "Caracteristici retinute, comportament nepotrivit situatiei existente", "",
        "Selectia 1", "Violet + maro", " psiho.004 *56  ", "",
        "Selectia 2", "Galben + rosu", " psiho.004 *43  ",
        "", "", "Carcteristici reprimate sau incarcate de anxietate", "",
        "Selectia 1", "Negru + gri", "Interpretare fiziologica:", " psiho.005 *70 body  ", "",
        "Interpretare psihologica:", "mind  ", "", "Concluzie:", "end   ", "",
        "Selectia 2", "Verde + albastru", "Interpretare fiziologica:", " psiho.005 *21 body  ", "",
        "Interpretare psihologica:", "mind  ", "", "Concluzie:", "end   ",
        "", "", "Problema actuala, comportament aparut datorita stresului", "",
        "Selectia 1", "Albastru + gri", " psiho.006 *10  ", "",
        "Selectia 2", "Gri + albastru", " psiho.006 *01  ",
    };
    // Comparing the whole vector also checks the order and every blank line, not just the records.
    EXPECT_EQ(lines, expected);
}

TEST(ReportAssembly, PlacesSayWhereEachRecordLanded)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // With psiho.003 empty, section index 1 still gets its two labels, but each record there
    // covers no lines.
    WriteBytes(dir / "psiho.003", "");  // no records: both places of section 2 are empty
    TReportLines lines;
    TReportRecordPlaces places;
    AssembleReport({1, 2, 3, 4, 5, 6, 7, 0}, {0, 7, 6, 5, 4, 3, 2, 1}, dir.path(), '.', lines,
                   &places);

    // Ten places means five sections times two selections.
    ASSERT_EQ(places.size(), 10u);
    // The pairs of positions 1-2, 3-4, 5-6, 7-8 and 1-8, of selection 1 then 2.
    const std::pair<int, int> pairs[10] = {{1, 2}, {0, 7}, {3, 4}, {6, 5}, {5, 6},
                                           {4, 3}, {7, 0}, {2, 1}, {1, 0}, {0, 1}};
    std::vector<bool> inRecord(lines.size(), false);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TReportRecordPlace& place = places[i];
        // Places run section by section, selection 1 before selection 2. For example, i = 7 is
        // section 3, selection index 1.
        EXPECT_EQ(place.section, i / 2);
        EXPECT_EQ(place.selection, i % 2);
        // Traced from the orders: selection 1's positions 7-8 of {1,...,7,0} give (7,0), and its
        // positions 1-8 give (1,0). Selection 2's positions 1-8 of {0,7,...,1} give (0,1).
        EXPECT_EQ(std::pair(place.first, place.second), pairs[i]) << "record " << i;
        ASSERT_LE(place.begin, place.end);
        ASSERT_LE(place.end, lines.size());
        // A record's range is half-open, [begin, end), and starts on the line right after its
        // selection label. So begin is at least 1 whenever a label precedes it.
        EXPECT_EQ(lines[place.begin - 1], SelectionLabels[place.selection]);
        // Only section index 1 should be empty, because only psiho.003 was emptied.
        EXPECT_EQ(place.begin == place.end, place.section == 1) << "record " << i;
        for (std::size_t line = place.begin; line < place.end; ++line)
            inRecord[line] = true;
    }
    EXPECT_EQ(lines[places[0].begin], "Albastru + verde");
    EXPECT_EQ(lines[places[7].end - 1], "end   ");  // psiho.005, selection 2, to its last line
    // The last record, selection 2 of the fifth section, runs to the very end of the report.
    EXPECT_EQ(places[9].end, lines.size());

    // Outside the records stands the frame alone: section headings, labels and blank lines.
    std::size_t headings = 0;
    // Any line outside every record that is neither blank nor a label must be the next section
    // heading, taken in order.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (inRecord[line] || lines[line].empty() || lines[line] == SelectionLabels[0] ||
            lines[line] == SelectionLabels[1])
            continue;
        // This guard stops the next line from indexing past ReportSections when an extra stray
        // line appears.
        ASSERT_LT(headings, ReportSections.size()) << lines[line];
        EXPECT_EQ(lines[line], ReportSections[headings].heading);
        ++headings;
    }
    EXPECT_EQ(headings, ReportSections.size());
}

// The places kept beside a report's bytes (the register) come back as they were, and text that
// is not such a list, or a place outside the report, is refused whole.
TEST(ReportAssembly, PlacesAsTextComeBackAndWhatDoesNotFitIsRefused)
{
    TReportLines lines;
    TReportRecordPlaces places;
    // psiho.005 (positions 7 and 8) has subsections; these orders put a frequency there too.
    AssembleReport({3, 1, 2, 4, 5, 0, 6, 7}, {1, 3, 2, 4, 5, 6, 0, 7}, TEVRANI_DATA_DIR, ',', lines,
                   &places);
    ASSERT_EQ(places.size(), 10u);
    // The line count lets the parser refuse any place whose end lies beyond the report.
    const std::optional<TReportRecordPlaces> back = PlacesFromText(PlacesText(places), lines.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TReportRecordPlace& a = places[i];
        const TReportRecordPlace& b = (*back)[i];
        // std::tie compares all six fields at once and prints both tuples when they differ.
        EXPECT_EQ(std::tie(a.section, a.selection, a.first, a.second, a.begin, a.end),
                  std::tie(b.section, b.selection, b.first, b.second, b.begin, b.end)) << i;
        EXPECT_EQ(a.shape.frequency, b.shape.frequency) << i;
        EXPECT_EQ(a.shape.subheadings, b.shape.subheadings) << i;
    }
    EXPECT_TRUE(std::any_of(places.begin(), places.end(),
                            [](const TReportRecordPlace& p) { return !p.shape.subheadings.empty(); }));
    // Empty text for a report of zero lines parses to an empty list, not a refusal.
    const std::optional<TReportRecordPlaces> none = PlacesFromText("", 0);  // a report of no record
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // Each text holds these fields in order: section, selection, first colour, second colour,
    // begin, end, frequencies, subheadings. A '-' stands for none, and a subheading is written as
    // offset:letter.
    const struct {
        const char* description;
        const char* text;
        std::size_t lineCount;
        bool fits;
    } cases[] = {
        {"a plain place", "0 0 3 1 4 7 - -\n", 7, true},
        {"frequency and subheadings", "3 1 6 7 10 20 1,5 1:f,3:p,5:c\n", 20, true},
        {"ends beyond the report", "0 0 3 1 4 8 - -\n", 7, false},
        {"begins after it ends", "0 0 3 1 5 4 - -\n", 7, false},
        {"a sixth section", "5 0 3 1 4 7 - -\n", 7, false},
        {"a third selection", "0 2 3 1 4 7 - -\n", 7, false},
        {"a colour beyond 7", "0 0 8 1 4 7 - -\n", 7, false},
        {"a subheading on the pair heading", "3 1 6 7 10 20 - 0:f\n", 20, false},
        {"a subheading past the record", "3 1 6 7 10 20 - 10:f\n", 20, false},
        {"an unknown subheading", "3 1 6 7 10 20 - 2:x\n", 20, false},
        {"a field too few", "0 0 3 1 4 7 -\n", 7, false},
        {"a field too many", "0 0 3 1 4 7 - - -\n", 7, false},
        {"a number that is none", "0 0 3 1 4 x - -\n", 7, false},
        {"a negative number", "0 0 3 1 -4 7 - -\n", 7, false},
    };
    // Only whether the text is accepted is checked. One bad field anywhere refuses the whole text.
    for (const auto& c : cases)
        EXPECT_EQ(PlacesFromText(c.text, c.lineCount).has_value(), c.fits) << c.description;
}

TEST(ReportAssembly, ThirtyThreeFrameLinesWhenNoRecordExists)
{
    TTempDir dir;
    // With every interpretation file empty, no record yields any line.
    for (std::string_view name : InterpretationFileNames)
        WriteBytes(dir / std::string(name), "");
    TReportLines lines;
    AssembleReport({0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, dir.path(), '.', lines);
    // The count is 33 = 5 headings + 10 selection labels + 18 blank lines.
    EXPECT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines.front(), "Obiectivele dorite");
    // The last record is empty, so nothing follows its label.
    EXPECT_EQ(lines.back(), "Selectia 2");
    EXPECT_EQ(IndicesOf(lines, "Selectia 1").size(), 5u);
    EXPECT_EQ(IndicesOf(lines, "").size(), 18u);
}

TEST(ReportAssembly, AFailingRecordKeepsWhatWasAssembled)
{
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    // psiho.004 backs the fourth section, so the first two sections are assembled before this
    // content makes the conversion throw.
    WriteBytes(dir / "psiho.004", "*56 x5x text\r\n");
    // Starting with a line shows that AssembleReport appends to lines and does not clear them
    // first.
    TReportLines lines{"old line"};
    EXPECT_THROW(AssembleReport({1, 2, 3, 4, 5, 6, 7, 0}, {1, 2, 3, 4, 5, 6, 7, 0}, dir.path(),
                                '.', lines),
                 EConvertError);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "old line");
    // The lines assembled up to the failing record, including that record's label, remain after
    // the throw.
    EXPECT_EQ(lines.back(), "Selectia 1");  // the label of the failing record
    EXPECT_EQ(IndicesOf(lines, "Situatia existenta").size(), 1u);

    std::filesystem::remove(dir / "psiho.006");
    lines.clear();
    WritePairNamingFiles(dir.path());
    // WritePairNamingFiles writes psiho.006 again, so this removal is what leaves it missing.
    std::filesystem::remove(dir / "psiho.006");
    try {
        AssembleReport({1, 2, 3, 4, 5, 6, 7, 0}, {1, 2, 3, 4, 5, 6, 7, 0}, dir.path(), '.', lines);
        // This is reached only if AssembleReport returned without throwing.
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EInterpretationFileError& error) {
        // The error message must name the file that could not be read.
        EXPECT_NE(std::string(error.what()).find("psiho.006"), std::string::npos);
    }
    // As before, the lines stop at the label of the record whose file is missing.
    EXPECT_EQ(lines.back(), "Selectia 1");
}

TEST(ReportBytes, EveryLineEndsWithCrLfAndNothingElse)
{
    // CRLF follows every line, the last included, and an empty line becomes a bare CRLF.
    EXPECT_EQ(ReportBytes({"Obiectivele dorite", "", "Selectia 1"}),
              "Obiectivele dorite\r\n\r\nSelectia 1\r\n");
    EXPECT_EQ(ReportBytes({}), "");
    // The explicit length 4 keeps the leading NUL byte, which a plain C string would drop. Bytes
    // pass through unchanged, giving 4 + 2 + 2 + 2 = 10.
    const std::string bytes = ReportBytes({std::string("\x00\x81\xE3 ", 4), "  "});
    EXPECT_EQ(bytes, std::string("\x00\x81\xE3 \r\n  \r\n", 10));
}

} // namespace
