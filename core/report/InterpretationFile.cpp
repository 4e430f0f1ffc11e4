// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/InterpretationFile.h"

#include "report/FileErrorText.h"
#include "report/FileLines.h"
#include "report/LineBound.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "report/RecordGrammar.h"
#include "report/ReportSections.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>

namespace tevrani {

namespace {

constexpr std::array<std::string_view, 8> kFirstNames = {
    "Gri + ", "Albastru + ", "Verde + ", "Rosu + ", "Galben + ", "Violet + ", "Maro + ", "Negru + ",
};
constexpr std::array<std::string_view, 8> kSecondNames = {
    "gri", "albastru", "verde", "rosu", "galben", "violet", "maro", "negru",
};

// Where the first line at or after `from` that begins with `key` (RecordKey) starts, or npos;
// the bytes begin a line at 0 only when `startsLine`. The key holds no CR or LF, so the raw bytes
// after an LF begin as the line's rendering does. memchr from one "*" to the next ("*" is rare
// outside key lines) keeps the search at memory speed.
std::size_t FindKeyLine(std::string_view bytes, std::string_view key, std::size_t from = 0,
                        bool startsLine = true)
{
    if (bytes.size() < 3 || from > bytes.size() - 3)
        return std::string_view::npos;
    const char* const begin = bytes.data();
    if (from == 0) {
        if (startsLine && std::memcmp(begin, key.data(), 3) == 0)
            return 0;
        from = 1;
    }
    const char* const last = begin + bytes.size() - 2;  // the last place a key fits, plus one
    for (const char* at = begin + from; at < last;) {
        const auto* hit =
            static_cast<const char*>(std::memchr(at, key[0], static_cast<std::size_t>(last - at)));
        if (!hit)
            break;
        if (hit[-1] == '\n' && hit[1] == key[1] && hit[2] == key[2])
            return static_cast<std::size_t>(hit - begin);
        at = hit + 1;
    }
    return std::string_view::npos;
}

// Where a record's lines have been walked to: the next line to look at, from the record's key
// line on.
struct TRecordScan {
    std::size_t lineStart = 0;
    bool keyLine = true;
};

enum class TRecordStep { NeedMore, Ended, LineTooLong, RecordTooLong };

// Walks the lines of `record` (bytes from a key line on; `complete`: up to the end of the file)
// from `scan` by the record's rules (RecordGrammar.h), as the rendering will, checking each line
// against the bounds as it goes. Ended: `end` is how many bytes the rendering needs: up to and
// including the "*" of the line after the record, up to the line end of the line that carries the
// end marker, or all of them. RecordTooLong: the line at scan.lineStart takes the record past
// LongestRecord; LineTooLong: that line is longer than LongestFileLine (a record's line passes
// LongestRecord first). NeedMore: the bytes do not tell yet.
TRecordStep ScanRecord(std::string_view record, bool complete, TRecordScan& scan, std::size_t& end)
{
    for (;;) {
        const std::size_t start = scan.lineStart;
        if (!scan.keyLine && BeginsWithStar(record.substr(start))) {
            end = start + 1;
            return TRecordStep::Ended;
        }
        const std::size_t lf = record.find('\n', start);
        if (lf == std::string_view::npos) {
            // The line under way belongs to the record, every byte of it so far.
            if (record.size() > LongestRecord)
                return TRecordStep::RecordTooLong;
            const std::size_t length = record.size() - start;
            if (complete) {
                end = record.size();
                return length > LongestFileLine ? TRecordStep::LineTooLong : TRecordStep::Ended;
            }
            // A CR at the end may still be part of a CR LF.
            return length > LongestFileLine + 1 ? TRecordStep::LineTooLong : TRecordStep::NeedMore;
        }
        if (lf + 1 > LongestRecord)
            return TRecordStep::RecordTooLong;
        const std::size_t contentEnd = lf > start && record[lf - 1] == '\r' ? lf - 1 : lf;
        if (contentEnd - start > LongestFileLine)
            return TRecordStep::LineTooLong;
        if (!scan.keyLine && EndsWithEndMarker(record.substr(start, contentEnd - start))) {
            end = lf + 1;
            return TRecordStep::Ended;
        }
        scan.lineStart = lf + 1;
        scan.keyLine = false;
    }
}

[[noreturn]] void ThrowUnreadable(const std::string& name, std::error_code error)
{
    throw EInterpretationFileError("Fisierul " + name + " nu poate fi citit: " +
                                   FileErrorText(error));
}

std::error_code SystemError(int error)
{
    return {error, std::generic_category()};
}

// The interpretation file at `path`, open for reading, unbuffered: every read goes straight
// into the caller's buffer. Only a regular file is ever read, so nothing blocks.
class TInterpretationFile {
public:
    explicit TInterpretationFile(const std::filesystem::path& path)
        : name_(DisplayName(path)), file_(path)
    {
        switch (file_.State()) {
        case TReadOnlyFile::TState::Open: return;
        case TReadOnlyFile::TState::Missing:
            throw EInterpretationFileError(MissingFileText(name_));
        case TReadOnlyFile::TState::Directory:
            ThrowUnreadable(name_, std::make_error_code(std::errc::is_a_directory));
        case TReadOnlyFile::TState::NotRegular:
            ThrowUnreadable(name_, TFileProblem::NotRegularFile);
        case TReadOnlyFile::TState::Unreadable: break;
        }
        ThrowUnreadable(name_, SystemError(file_.SystemError()));
    }

    std::uint64_t Size() const { return file_.Size(); }
    const std::string& Name() const { return name_; }

    // Reads up to `size` bytes; fewer only at the end of the file.
    std::size_t ReadBlock(char* into, std::size_t size)
    {
        std::size_t n = 0;
        if (!file_.Read(into, size, n))
            ThrowUnreadable(name_, SystemError(file_.SystemError()));
        return n;
    }

private:
    std::string name_;
    TReadOnlyFile file_;
};

// Appends a record's lines, and says where its subheadings fall when asked (TRecordShape).
class TRecordLines {
public:
    TRecordLines(TReportLines& lines, TRecordShape* shape)
        : lines_(lines), shape_(shape), first_(lines.size())
    {
        if (shape_)
            *shape_ = {};
    }

    void Text(std::string text) { lines_.push_back(std::move(text)); }
    void Text(std::string_view text) { lines_.emplace_back(text); }
    void Subheading(TSubheading kind)
    {
        if (shape_)
            shape_->subheadings.emplace_back(lines_.size() - first_, kind);
        lines_.emplace_back(SubheadingLine(kind));
    }
    void Frequency(std::string text)
    {
        if (shape_)
            shape_->frequency = std::move(text);
    }

private:
    TReportLines& lines_;
    TRecordShape* shape_;
    std::size_t first_;
};

// Every marker opens its subsection, in order of appearance, whatever the arrangement; the text
// before a marker is a line of its own even when empty.
void AppendSubsections(std::string_view text, TRecordLines& lines)
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        TSubheading heading;
        if (text[i] == PsychologicalMarker)
            heading = TSubheading::Psychological;
        else if (text[i] == ConclusionMarker)
            heading = TSubheading::Conclusion;
        else
            continue;
        lines.Text(text.substr(begin, i - begin));
        lines.Subheading(heading);
        begin = i + 1;
    }
    lines.Text(text.substr(begin));
}

} // namespace

std::string_view SubheadingLine(TSubheading kind)
{
    switch (kind) {
    case TSubheading::Physiological: return PhysiologicalHeading;
    case TSubheading::Psychological: return PsychologicalHeading;
    case TSubheading::Conclusion: break;
    }
    return ConclusionHeading;
}

std::string MissingFileText(std::string_view fileName)
{
    std::string text = "Fisierul ";
    text += fileName;
    text += " lipseste";
    return text;
}

std::string_view FirstColourName(int colour)
{
    return colour >= 0 && colour < 8 ? kFirstNames[static_cast<std::size_t>(colour)] : "Eroare! ";
}

std::string_view SecondColourName(int colour)
{
    return colour >= 0 && colour < 8 ? kSecondNames[static_cast<std::size_t>(colour)] : "Eroare!";
}

void RenderRecord(std::string_view fileBytes, std::string_view fileName, int first, int second,
                  char decimalSeparator, TReportLines& lines, TRecordShape* shape)
{
    if (shape)
        *shape = {};
    std::string heading(FirstColourName(first));
    heading += SecondColourName(second);
    const bool subsections = HasSubsections(fileName);

    const std::size_t keyLineStart = FindKeyLine(fileBytes, RecordKey(first, second));

    // Every line that the reader passes, up to the record's end, fits the bound.
    const bool found = keyLineStart != std::string_view::npos;
    TLongLineFinder before;
    if (const std::uint64_t at = before.Feed(fileBytes.substr(0, found ? keyLineStart : fileBytes.size()), !found);
        at != TLongLineFinder::None)
        throw ELineTooLong(std::string(fileName), LineNumberAt(fileBytes, static_cast<std::size_t>(at)));
    if (!found)
        return;
    TRecordScan scan;
    std::size_t recordEnd = 0;
    switch (ScanRecord(fileBytes.substr(keyLineStart), true, scan, recordEnd)) {
    case TRecordStep::LineTooLong:
        throw ELineTooLong(std::string(fileName), LineNumberAt(fileBytes, keyLineStart + scan.lineStart));
    case TRecordStep::RecordTooLong:
        throw ERecordTooLong(std::string(fileName), RecordKey(first, second),
                             LineNumberAt(fileBytes, keyLineStart + scan.lineStart));
    default: break;
    }

    TFileLines reader(fileBytes, keyLineStart);
    const TKeyLineFields keyLine = KeyLineFields(reader.Next());

    // Converted before anything of the record is appended, so a field that is no number leaves
    // the report as it was.
    const double frequency = TextToFloat(keyLine.frequency, decimalSeparator);
    TRecordLines record(lines, shape);
    if (frequency != 0) {
        const std::string number = FloatToText(frequency * 0.01, decimalSeparator);
        heading += " (frecventa: ";
        heading += number;
        heading += "%)";
        record.Frequency(number);
    }
    record.Text(std::move(heading));
    if (subsections)
        record.Subheading(TSubheading::Physiological);

    const std::string_view keyText = keyLine.text;
    const std::size_t percent = keyText.find(PsychologicalMarker);
    if (percent == std::string_view::npos) {
        record.Text(keyText);
    } else {
        record.Text(keyText.substr(0, percent));
        record.Subheading(TSubheading::Psychological);
        record.Text(keyText.substr(percent + 1));
    }

    while (!reader.AtEnd()) {
        const TFileLine line = reader.Next();
        if (BeginsWithStar(line.content))
            break;
        std::string text = RenderedContinuation(line);
        if (subsections)
            AppendSubsections(text, record);
        else
            record.Text(std::move(text));
        if (EndsWithEndMarker(line.content))
            break;
    }
}

void OpenInterpretationFile(const std::filesystem::path& path)
{
    TInterpretationFile file(path);
}

std::string ReadInterpretationFile(const std::filesystem::path& path)
{
    TInterpretationFile file(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(file.Size(), InterpretationReadBlock + LongestFileLine)));
    const std::unique_ptr<char[]> block(new char[InterpretationReadBlock]);
    TLongLineFinder lines;
    for (;;) {
        const std::size_t n = file.ReadBlock(block.get(), InterpretationReadBlock);
        bytes.append(block.get(), n);
        const bool atEnd = n < InterpretationReadBlock;
        if (const std::uint64_t at = lines.Feed(std::string_view(block.get(), n), atEnd);
            at != TLongLineFinder::None) {
            bytes.resize(static_cast<std::size_t>(at) + LongestFileLine + 1);
            break;
        }
        if (atEnd)
            break;
    }
    return bytes;
}

// Reads the file block by block, keeping nothing but the block being searched, until the key
// line is found; from there it keeps the bytes up to the record's end (ScanRecord): the line that
// carries the end marker, the "*" of the next line that begins with one, or the end of the file.
// Those bytes render exactly as the whole file would. Every line passed on the way is held to
// the bound as it comes, so that no line beyond it is ever held whole, and so is the record. The
// lines are counted as the blocks pass, for the errors that name one.
void AddLines(const std::filesystem::path& directory, const std::string& fileName, int first,
              int second, char decimalSeparator, TReportLines& lines, std::size_t readBlock,
              TRecordShape* shape)
{
    if (shape)
        *shape = {};
    TInterpretationFile file(directory / fileName);
    const std::string key = RecordKey(first, second);

    // A file smaller than a block is read in one; the end of the file shows as a short read.
    const std::size_t block = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::min<std::uint64_t>(readBlock, file.Size() + 1)));

    // The block, after the last bytes of the one before: a key line may begin in them.
    constexpr std::size_t kKept = 3;
    const std::unique_ptr<char[]> buffer(new char[kKept + block]);
    std::size_t kept = 0;
    std::uint64_t windowStart = 0;  // where the window begins in the file
    std::size_t linesBeforeNew = 0; // LFs in the file before the window's new bytes
    bool atEnd = false;
    std::string record;
    std::size_t keyLineNumber = 0;  // the number of the record's key line
    TLongLineFinder linesBefore;     // the lines before the key line fit the bound
    while (!atEnd) {
        const std::size_t n = file.ReadBlock(buffer.get() + kept, block);
        atEnd = n < block;
        const std::string_view window(buffer.get(), kept + n);
        // The number of the line that starts at `at` (a line start at or after the start of the
        // line under way, so no LF lies between `at` and the window's new bytes when it is before
        // them).
        const auto lineNumberAt = [&](std::uint64_t at) {
            const std::size_t from = at > windowStart ? static_cast<std::size_t>(at - windowStart) : 0;
            const auto count = [&](std::size_t begin, std::size_t end) {
                return static_cast<std::size_t>(std::count(window.begin() + static_cast<std::ptrdiff_t>(begin),
                                                            window.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            };
            return 1 + (from >= kept ? linesBeforeNew + count(kept, from) : linesBeforeNew - count(from, kept));
        };
        // A key line that starts at the window's first byte was searched for in the window
        // before, unless the window begins the file.
        const bool startsFile = windowStart == 0;
        const std::size_t keyLine = FindKeyLine(window, key, startsFile ? 0 : 1, startsFile);
        const bool found = keyLine != std::string_view::npos;
        const std::size_t passed = found ? std::max(keyLine, kept) : window.size();
        if (const std::uint64_t at = linesBefore.Feed(window.substr(kept, passed - kept), !found && atEnd);
            at != TLongLineFinder::None)
            throw ELineTooLong(file.Name(), lineNumberAt(at));
        if (found) {
            record.assign(window.substr(keyLine));
            keyLineNumber = lineNumberAt(windowStart + keyLine);
            break;
        }
        linesBeforeNew += static_cast<std::size_t>(std::count(window.begin() + static_cast<std::ptrdiff_t>(kept), window.end(), '\n'));
        // Too short a window keeps all its bytes, and still begins the file.
        kept = window.size() < kKept ? window.size() : kKept;
        windowStart += window.size() - kept;
        std::memmove(buffer.get(), buffer.get() + window.size() - kept, kept);
    }
    if (record.empty())
        return;

    // The number of the record's line that starts at `offset` of the record.
    const auto recordLineAt = [&](std::size_t offset) {
        return keyLineNumber + LineNumberAt(record, offset) - 1;
    };
    TRecordScan scan;
    for (;;) {
        std::size_t end = 0;
        const TRecordStep step = ScanRecord(record, atEnd, scan, end);
        if (step == TRecordStep::LineTooLong)
            throw ELineTooLong(file.Name(), recordLineAt(scan.lineStart));
        if (step == TRecordStep::RecordTooLong)
            throw ERecordTooLong(file.Name(), key, recordLineAt(scan.lineStart));
        if (step == TRecordStep::Ended) {
            record.resize(end);
            break;
        }
        const std::size_t size = record.size();
        record.resize(size + block);
        const std::size_t n = file.ReadBlock(record.data() + size, block);
        record.resize(size + n);
        atEnd = n < block;
    }
    try {
        RenderRecord(record, fileName, first, second, decimalSeparator, lines, shape);
    } catch (const EConvertError& error) {
        std::string where = file.Name() + ':' + std::to_string(keyLineNumber) + ": ";
        where += key;
        where += " (";
        where += FirstColourName(first);
        where += SecondColourName(second);
        where += ')';
        throw EFrequencyError(error, std::move(where));
    }
}

ERecordTooLong::ERecordTooLong(const std::string& fileName, const std::string& key, std::size_t line)
    : EInterpretationFileError("Fisierul " + fileName + ": inregistrarea " + key + " trece de " +
                               std::to_string(LongestRecord) + " de caractere la linia " +
                               std::to_string(line)),
      line_(line)
{
}

ELineTooLong::ELineTooLong(const std::string& fileName, std::size_t line)
    : EInterpretationFileError("Fisierul " + fileName + ": linia " + std::to_string(line) +
                               " are peste " + std::to_string(LongestFileLine) + " de caractere"),
      line_(line)
{
}

} // namespace tevrani
