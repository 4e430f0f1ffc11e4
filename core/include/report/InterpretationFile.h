// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report/NumberText.h"
#include "report/ReportLines.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tevrani {

// Reading one record of an interpretation file (psiho.002 .. psiho.006) and rendering it into
// report lines. A file is 8-bit Windows-1250 text, taken as bytes and never converted; its lines
// (report/FileLines.h) are whole whatever their length, and its key lines and records follow
// report/RecordGrammar.h.
//
// Rendering: the pair heading ("Rosu + galben", with " (frecventa: 1.5%)" where the field is not
// zero); in psiho.005 "Interpretare fiziologica:"; the key line's text, split at its first "%"
// around "Interpretare psihologica:" (in every file); then each continuation line. In psiho.005
// every "%" in a continuation line starts "Interpretare psihologica:" and every "$" starts
// "Concluzie:": the text before the marker, the subheading, the text after it. That covers the
// arrangements the format provides for (at most one of each, "%" first) and renders any other
// (a marker twice, "$" before "%") marker by marker, so no text is lost.

// A file that cannot be read: not found, not a regular file, no permission, a read error, a
// line longer than LongestFileLine. The message names the file.
class EInterpretationFileError : public std::runtime_error {
public:
    explicit EInterpretationFileError(const std::string& message) : std::runtime_error(message) {}
};

// A line longer than LongestFileLine (report/LineBound.h) among those that the reader passes on
// its way to a record and through it (all of them when the file has no such record). The
// message names the file and the line: "Fisierul psiho.002: linia 3 are peste 65536 de
// caractere".
class ELineTooLong : public EInterpretationFileError {
public:
    ELineTooLong(const std::string& fileName, std::size_t line);
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// A record larger than LongestRecord (report/LineBound.h). The message names the file, the
// record's key and the line at which the record passes the bound: "Fisierul psiho.002:
// inregistrarea *01 trece de 16384 de caractere la linia 412".
class ERecordTooLong : public EInterpretationFileError {
public:
    ERecordTooLong(const std::string& fileName, const std::string& key, std::size_t line);
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// A frequency field that is no number, as AddLines reports it: what() is the conversion error's
// own text (which the window shows as it is); Where() names the file, the key line and the
// pair, for the command-line tools ("data/psiho.002:5: *31 (Rosu + albastru)").
class EFrequencyError : public EConvertError {
public:
    EFrequencyError(const EConvertError& error, std::string where)
        : EConvertError(error), where_(std::move(where)) {}
    const std::string& Where() const { return where_; }
    // Where and what, as the command-line tools say it: "data/psiho.002:5: *31 (Rosu + albastru):
    // frequency field: ...".
    std::string Text() const { return where_ + ": frequency field: " + what(); }

private:
    std::string where_;
};

// The subheadings that a record's rendering sets before its subsections: the physiological one
// (psiho.005 only), the psychological one and the conclusion. They stand alone on their lines.
inline constexpr std::string_view PhysiologicalHeading = "Interpretare fiziologica:";
inline constexpr std::string_view PsychologicalHeading = "Interpretare psihologica:";
inline constexpr std::string_view ConclusionHeading = "Concluzie:";

// What the program says of an interpretation file that is not there: "Fisierul psiho.003
// lipseste", named as given. The reader's error and the window's check at start both say it.
std::string MissingFileText(std::string_view fileName);

// The name of colour `colour` as the first colour of a pair heading ("Rosu + ") and as the
// second ("rosu"); "Eroare! " and "Eroare!" for numbers outside 0..7.
std::string_view FirstColourName(int colour);
std::string_view SecondColourName(int colour);

// The subheadings that a record's rendering sets alone on their lines.
enum class TSubheading { Physiological, Psychological, Conclusion };

// The rendered line of subheading `kind` ("Interpretare fiziologica:").
std::string_view SubheadingLine(TSubheading kind);

// What a record's rendering is made of besides its text, for a reader of the report that sets
// the record out otherwise (the printable report), so that nothing has to be found again in the
// lines' text: the frequency as the pair heading writes it ("1,5" for "(frecventa: 1,5%)"; empty
// when the heading has none), and each subheading with the place of its line in the rendering
// (0 is the pair heading).
struct TRecordShape {
    std::string frequency;
    std::vector<std::pair<std::size_t, TSubheading>> subheadings;
};

// Appends the rendering of the record (first, second) in `fileBytes`, the whole content of the
// interpretation file called `fileName` (the name decides only whether records have subsections).
// Nothing is appended when the file has no such record. A frequency field that is no number
// throws EConvertError, and a line longer than LongestFileLine up to the record's end (the end
// of the file when there is no record) throws ELineTooLong, and a record larger than
// LongestRecord throws ERecordTooLong, before anything of the record is appended. With `shape`,
// says there what the rendering is made of (TRecordShape; empty when nothing is appended).
void RenderRecord(std::string_view fileBytes, std::string_view fileName, int first, int second,
                  char decimalSeparator, TReportLines& lines, TRecordShape* shape = nullptr);

// How many bytes the reader asks the system for at a time: few system calls, and a block that
// stays in the processor's cache while it is searched.
inline constexpr std::size_t InterpretationReadBlock = 256 * 1024;

// Reads `directory`/`fileName` (`directory` empty: the current directory) and appends the
// rendering of its record (first, second), exactly as RenderRecord renders the whole file. It
// reads in blocks of `readBlock` bytes (a file smaller than that at once) and keeps only the
// block being searched and the record found; it reads nothing past the record's end. Throws
// EInterpretationFileError when the file cannot be opened or a read fails, ELineTooLong and
// ERecordTooLong as RenderRecord does (naming the file by its path), and EFrequencyError where
// RenderRecord throws EConvertError. Line numbers are counted in the same read: the file is
// opened once. With `shape`, says what the rendering is made of, as RenderRecord does.
void AddLines(const std::filesystem::path& directory, const std::string& fileName, int first,
              int second, char decimalSeparator, TReportLines& lines,
              std::size_t readBlock = InterpretationReadBlock, TRecordShape* shape = nullptr);

// Opens the interpretation file at `path` and closes it, reading nothing; throws
// EInterpretationFileError, as AddLines would, when it cannot be read.
void OpenInterpretationFile(const std::filesystem::path& path);

// The whole content of a regular file; EInterpretationFileError naming `path` otherwise.
// Never blocks on a FIFO or a device: a file is opened without blocking and read only when the
// opened file is a regular one (TReadOnlyFile). Stops at the first line longer than
// LongestFileLine: the content then ends with that line's first LongestFileLine + 1 bytes, so
// that a file of one endless line costs no more than that.
std::string ReadInterpretationFile(const std::filesystem::path& path);

} // namespace tevrani
