// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/InterpretationCheck.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tevrani;

namespace {

// Every ordered pair once, in key order, each record ended by "#": a clean file.
std::string CompleteFile(bool subsections, const std::string& skipKey = "")
{
    std::string bytes;
    for (char a = '0'; a <= '7'; ++a) {
        for (char b = '0'; b <= '7'; ++b) {
            const std::string key{'*', a, b};
            // The doubles *00 to *77 are skipped. The default empty skipKey never equals a
            // three-character key, so nothing else is skipped.
            if (a == b || key == skipKey)
                continue;
            bytes += key + " 000 text\r\n";
            // psiho.005 is checked for '%' and '$', so its clean records carry both markers.
            bytes += subsections ? "body\r\n%mind\r\n$end#\r\n" : "more#\r\n";
        }
    }
    return bytes;
}

// Joins `count` copies of `text` with nothing added between them.
std::string Repeated(const std::string& text, std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += text;
    return bytes;
}

// Turns findings into FormatFinding's text, so a mismatch prints readable lines.
std::vector<std::string> Formatted(const std::vector<TFinding>& findings)
{
    std::vector<std::string> lines;
    for (const TFinding& f : findings)
        lines.push_back(FormatFinding(f));
    return lines;
}

TEST(InterpretationCheck, EachFindingAtItsLine)
{
    const struct {
        const char* description;
        const char* file;
        std::string bytes;  // put before a complete set of records unless `whole`
        std::vector<std::string> expected;
        bool whole = false;
        char separator = '.';  // the user's decimal separator
    } cases[] = {
        {"a clean file", "psiho.002", "", {}},
        {"a clean psiho.005", "psiho.005", "", {}},
        {"frequency that is no number", "psiho.003", "*01 x1x text#\r\n",
         {"psiho.003:1: error: *01 (Gri + albastru): frequency field: 'x1x' is not a valid floating "
          "point value; the report stops here",
          "psiho.003:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"a key line of only the key", "psiho.003", "*01\r\nx#\r\n",
         {"psiho.003:1: error: *01 (Gri + albastru): frequency field: ' ' is not a valid floating "
          "point value; the report stops here",
          "psiho.003:3: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"byte Windows-1250 does not define", "psiho.002", "*01 000 a\x81 b#\r\n",
         {"psiho.002:1: error: byte 0x81 is not a Windows-1250 character",
          "psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"missing pair", "psiho.004", CompleteFile(false, "*34"),
         {"psiho.004: warning: no record for *34 (Rosu + galben)"}, true},
        {"long line, LF alone", "psiho.006", "*01 000 " + std::string(90, 'x') + "\r\nshort\nend#\r\n",
         {"psiho.006:1: warning: line of 98 characters; at most 97 keep older readers from cutting it",
          "psiho.006:1: warning: line of 98 characters; over 66 the report view may wrap it at the "
          "window's starting size",
          "psiho.006:2: warning: line ends with LF alone, not CR LF",
          "psiho.006:4: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"lines that fit the report view and one that may wrap", "psiho.003",
         "*01 000 " + std::string(58, 'x') + "\r\n" + std::string(66, 'x') + "\r\n" +
             std::string(65, 'x') + "y#\r\n",
         {"psiho.003:3: warning: line of 67 characters; over 66 the report view may wrap it at the "
          "window's starting size",
          "psiho.003:4: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"no last line end", "psiho.006", CompleteFile(false).substr(0, CompleteFile(false).size() - 2),
         {"psiho.006:112: warning: the last line has no line end"}, true},
        {"text after an end marker", "psiho.002", "*01 000 a\r\nb#\r\nlost\r\nlost too\r\n",
         {"psiho.002:3: warning: text after the end marker '#' belongs to no record and is never shown",
          "psiho.002:5: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"005 without markers", "psiho.005", "*01 000 a$b\r\nc#\r\n",
         {"psiho.005:1: warning: *01: '$' on the key line is shown as text, it starts no conclusion",
          "psiho.005:1: warning: *01: no '%': the record has no psychological subsection",
          "psiho.005:1: warning: *01: no '$': the record has no conclusion",
          "psiho.005:3: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"005 markers out of order and twice", "psiho.005", "*01 000 a\r\n$b\r\n%c%d\r\n$e#\r\n",
         {"psiho.005:3: warning: *01: '%' after '$': the conclusion comes before the psychological part",
          "psiho.005:3: warning: *01: a second '%' starts the psychological subsection again",
          "psiho.005:4: warning: *01: a second '$' starts the conclusion again",
          "psiho.005:5: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"three records of a key: the second at its line, the rest summed up", "psiho.002",
         "*01 000 a#\r\n*01 000 b#\r\n*01 000 c#\r\n",
         {"psiho.002: warning: 3 records for *01 (Gri + albastru) after the first are never shown",
          "psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"a record beyond its bound", "psiho.002",
         "*01 000 a\r\n" + Repeated("text of a line\r\n", 1023) + "abcd\r\n",
         {"psiho.002:1025: error: *01 (Gri + albastru): the record passes 16384 bytes at this line: "
          "the program stops the report here",
          "psiho.002:1026: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"a record of its bound", "psiho.002", "*01 000 a\r\n" + Repeated("text of a line\r\n", 1023) + "abc\r\n",
         {"psiho.002:1026: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"a frequency with a point, read with a point", "psiho.002", "*01 1.5 a#\r\n",
         {"psiho.002:1: warning: *01 (Gri + albastru): frequency field '1.5' is read with '.' as the "
          "decimal separator: the file reads only where the user's decimal separator is '.'; "
          "elsewhere the report stops here",
          "psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"}},
        {"a frequency with a comma, read with a comma", "psiho.002", "*01 1,5 a#\r\n",
         {"psiho.002:1: warning: *01 (Gri + albastru): frequency field '1,5' is read with ',' as the "
          "decimal separator: the file reads only where the user's decimal separator is ','; "
          "elsewhere the report stops here",
          "psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"},
         false, ','},
        {"a frequency with a point, read with a comma", "psiho.002", "*01 1.5 a#\r\n",
         {"psiho.002:1: error: *01 (Gri + albastru): frequency field: '1.5' is not a valid floating "
          "point value; the report stops here",
          "psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"},
         false, ','},
        {"a frequency without a separator, read with a comma", "psiho.002", "*01 150 a#\r\n",
         {"psiho.002:2: warning: second record for *01 (Gri + albastru) is never shown; the first "
          "is at line 1"},
         false, ','},
    };
    for (const auto& c : cases) {
        // Only psiho.005 needs the subsection markers in its complete set.
        const bool subsections = std::string(c.file) == "psiho.005";
        const std::string bytes = c.whole ? c.bytes : c.bytes + CompleteFile(subsections);
        // The same bytes give a warning or an error depending on the user's separator, as the
        // "1.5" cases show.
        EXPECT_EQ(Formatted(CheckInterpretationFile(bytes, c.file, c.separator)), c.expected) << c.description;
    }
}

TEST(InterpretationCheck, MissingAndUnreadableFiles)
{
    // A full set, then one file removed and one replaced by a directory: one missing and one
    // unreadable file.
    TTempDir dir;
    WritePairNamingFiles(dir.path());
    std::filesystem::remove(dir / "psiho.003");
    std::filesystem::remove(dir / "psiho.005");
    std::filesystem::create_directory(dir / "psiho.005");
    const auto findings = CheckInterpretationDirectory(dir.path(), '.');
    std::vector<std::string> errors;
    for (const TFinding& f : findings)
        if (f.severity == TFinding::TSeverity::Error)
            errors.push_back(FormatFinding(f));
    // ASSERT, so the two indexes below never read past the end.
    ASSERT_EQ(errors.size(), 2u);
    // The missing psiho.003 comes first among the errors, named by its full path both as the
    // finding's file and in the message.
    EXPECT_EQ(errors[0], (dir / "psiho.003").string() + ": error: Fisierul " +
                             (dir / "psiho.003").string() + " lipseste");
    EXPECT_NE(errors[1].find("psiho.005 nu poate fi citit: este un director"), std::string::npos) << errors[1];
}

TEST(ShippedInterpretationFiles, AreClean)
{
    // A frequency holding '.' or ',' gives a warning under one separator and a finding under the
    // other too, so a clean result under both means no field holds a separator.
    for (const char separator : {'.', ','}) {
        const auto findings = CheckInterpretationDirectory(TEVRANI_DATA_DIR, separator);
        // gtest evaluates the streamed message only on failure, so front() is never called on an
        // empty vector.
        EXPECT_TRUE(findings.empty()) << Formatted(findings).front();
    }
}

TEST(ShippedInterpretationFiles, EveryPairOfEveryFileRendersItsRecord)
{
    // Each shipped file and all 56 ordered pairs must give a heading and at least 150 characters
    // of text after it.
    for (const std::string_view name : InterpretationFileNames) {
        const std::string bytes = ReadInterpretationFile(std::filesystem::path(TEVRANI_DATA_DIR) / std::string(name));
        for (int first = 0; first < 8; ++first) {
            for (int second = 0; second < 8; ++second) {
                if (first == second)
                    continue;
                // A fresh list for each pair, so each count covers only this record.
                TReportLines lines;
                RenderRecord(bytes, name, first, second, '.', lines);
                ASSERT_GE(lines.size(), 2u) << name << " *" << first << second;
                std::size_t text = 0;
                for (std::size_t i = 1; i < lines.size(); ++i)
                    text += lines[i].size();
                EXPECT_GE(text, 150u) << name << " *" << first << second;
                // A psiho.005 record must open the psychological part and the conclusion exactly
                // once each.
                if (name == "psiho.005") {
                    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Interpretare psihologica:"), 1);
                    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Concluzie:"), 1);
                }
            }
        }
    }
}

// Words a reader takes for a medical matter. A colour order is no ground for sending anyone to a
// doctor, naming an illness or pointing at a part of the body, and a reader with a real complaint
// must not find it explained by a colour. Each entry matches every word that begins with its stem
// (all inflections), except the words that begin with one of its exceptions; a stem marked whole
// matches only the word itself.
struct TClinicalStem {
    // Compared with a lower-cased word, as a prefix, or as the whole word when `whole` is set.
    std::u16string stem;
    // Prefixes that take a word out of this stem's reach, such as "inimagin" for "inim".
    std::vector<std::u16string> exceptions = {};
    bool whole = false;
};

const std::vector<TClinicalStem>& ClinicalStems()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<TClinicalStem> stems = {
        // who treats, and how
        {u"medic"}, {u"doctor"}, {u"psiholog"}, {u"psihiatr"}, {u"psihoterap"}, {u"terapi"},
        {u"terapeut"}, {u"tratament"}, {u"spital"},
        // illness and its signs
        {u"boal"}, {u"boli", {}, true}, {u"bolile"}, {u"bolnav"}, {u"maladi"}, {u"simptom"},
        {u"diagnos"}, {u"sindrom"}, {u"durer"}, {u"insomni"}, {u"obos"}, {u"epuiz"}, {u"migren"},
        {u"ame\u0163eal"}, {u"anxiet"}, {u"depresi"}, {u"tulburare"}, {u"tulbur\u0103ri"},
        // organs and parts of the body
        {u"inim", {u"inimagin"}}, {u"piept"}, {u"pl\u0103m\u00e2n"}, {u"stomac"}, {u"creier"},
        {u"ficat"}, {u"rinichi"}, {u"intestin"}, {u"mu\u015fchi"}, {u"organ", {u"organiz"}},
        {u"cap", {}, true}, {u"capul"}, {u"capului"}, {u"g\u00e2t", {}, true}, {u"g\u00e2tul"},
        {u"puls"}, {u"s\u00e2nge"}, {u"piele", {}, true}, {u"pielea"}, {u"pielii"},
    };
    return stems;
}

bool IsLetter(char16_t c)
{
    // ASCII letters, plus U+00C0 to U+017F without × and ÷, the range that holds ă, â, î and the
    // cedilla forms ş and ţ.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0x00C0 && c <= 0x017F && c != 0x00D7 && c != 0x00F7);
}

// Lower case for the letters the files use: ASCII and the Romanian capitals.
char16_t Lower(char16_t c)
{
    // ASCII capitals move down by 32; the switch maps the Romanian capitals, and any other
    // character comes back unchanged.
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    switch (c) {
    case 0x0102: return 0x0103;  // Ă
    case 0x00C2: return 0x00E2;  // Â
    case 0x00CE: return 0x00EE;  // Î
    case 0x015E: return 0x015F;  // Ş
    case 0x0162: return 0x0163;  // Ţ
    // The cedilla and comma-below forms each fold to their own small letter, not to each other.
    case 0x0218: return 0x0219;  // Ș
    case 0x021A: return 0x021B;  // Ț
    default: return c;
    }
}

// The clinical words of a text, lower-cased, in the order they stand.
std::vector<std::u16string> ClinicalWords(std::u16string_view text)
{
    std::vector<std::u16string> found;
    // A word is a maximal run of letters; everything between runs is skipped.
    for (std::size_t i = 0; i < text.size();) {
        if (!IsLetter(text[i])) {
            ++i;
            continue;
        }
        std::u16string word;
        for (; i < text.size() && IsLetter(text[i]); ++i)
            word += Lower(text[i]);
        // Stems are tried in order, and the first match records the word once and stops.
        for (const TClinicalStem& s : ClinicalStems()) {
            // Example: "capăt" starts with "cap", but that entry is whole, so it does not match;
            // "capul" matches its own entry; "capete" matches none.
            const bool stemmed = s.whole ? word == s.stem : word.starts_with(s.stem);
            // An exception vetoes only its own stem: "organizaţi" starts with "organ" and with its
            // exception "organiz", so it is passed over.
            const bool excepted = std::any_of(s.exceptions.begin(), s.exceptions.end(),
                [&](const std::u16string& e) { return word.starts_with(e); });
            if (stemmed && !excepted) {
                found.push_back(word);
                break;
            }
        }
    }
    return found;
}

// Writes only one- and two-byte UTF-8 forms, enough for code units below 0x800, which covers every
// letter ClinicalWords keeps. Example: ţ, U+0163, gives 0xC0 | 5 = 0xC5 and 0x80 | 0x23 = 0xA3.
std::string Utf8(const std::u16string& word)
{
    std::string bytes;
    for (const char16_t c : word) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

// Words come out lower-cased and in text order: "Medic" and "INIMA" show the folding, and "capăt"
// and "inimaginabil" are words that must not match.
TEST(ClinicalWords, MatchEveryInflectionAndNothingElse)
{
    const struct {
        std::u16string text;
        std::vector<std::string> expected;
    } cases[] = {
        {u"O discu\u0163ie cu un Medic sau cu psihologului, nu o terapie.",
         {"medic", "psihologului", "terapie"}},
        {u"Boala, bolile, o boal\u0103; simptomele \u015fi INIMA, \u00een piept.",
         {"boala", "bolile", "boal\u0103", "simptomele", "inima", "piept"}},
        {u"Organiza\u0163i ziua; de la cap\u0103t, capul sus, f\u0103r\u0103 cap.",
         {"capul", "cap"}},
        {u"Un plan inimaginabil, \u00een spatele lor, pe capete de list\u0103.", {}},
        {u"Pl\u0103m\u00e2nii, ame\u0163eala \u015fi oboseala.",
         {"pl\u0103m\u00e2nii", "ame\u0163eala", "oboseala"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        for (const std::u16string& w : ClinicalWords(c.text))
            words.push_back(Utf8(w));
        std::vector<std::string> expected;
        for (const std::string& e : c.expected)
            expected.push_back(e);
        // The case's text goes into the failure message as UTF-8.
        EXPECT_EQ(words, expected) << Utf8(c.text);
    }
}

TEST(ShippedInterpretationFiles, NameNoDoctorTherapyIllnessSymptomOrOrgan)
{
    for (const std::string_view name : InterpretationFileNames) {
        // The shipped bytes are Windows-1250, decoded to UTF-16 so the stems' Romanian letters
        // compare. Each clinical word found is its own failure, naming the file.
        const std::string bytes = ReadInterpretationFile(std::filesystem::path(TEVRANI_DATA_DIR) / std::string(name));
        for (const std::u16string& word : ClinicalWords(Windows1250ToUtf16(bytes)))
            ADD_FAILURE() << name << " names '" << Utf8(word) << "'";
    }
}
