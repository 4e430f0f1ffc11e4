#include "report/InterpretationFile.h"

#include "report/FileLines.h"
#include "report/NumberText.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

constexpr std::string_view kPhysiological = "Interpretare fiziologica:";
constexpr std::string_view kPsychological = "Interpretare psihologica:";
constexpr std::string_view kConclusion = "Concluzie:";
constexpr std::string_view kSubsectionFile = "psiho.005";
constexpr std::string_view kLineEnd = "  ";  // how the report renders a file's line end

constexpr std::array<std::string_view, 8> kFirstNames = {
    "Gri + ", "Albastru + ", "Verde + ", "Rosu + ", "Galben + ", "Violet + ", "Maro + ", "Negru + ",
};
constexpr std::array<std::string_view, 8> kSecondNames = {
    "gri", "albastru", "verde", "rosu", "galben", "violet", "maro", "negru",
};

// A file's line as the report renders it: its bytes, then two spaces for its line end. The
// empty line read at the end of the file (no bytes, no line end) stays empty.
std::string Rendered(const TFileLine& line)
{
    std::string text;
    if (line.content.empty() && line.lineEnd.empty())
        return text;
    text.reserve(line.content.size() + kLineEnd.size());
    text.append(line.content);
    text.append(kLineEnd);
    return text;
}

// Where the line that begins with `key3` starts, or npos. Lines start at 0 and after every LF;
// the key holds no CR, LF or blank, so comparing it with a line's raw bytes is comparing it with
// the rendered line.
std::size_t FindKeyLine(std::string_view bytes, std::string_view key3)
{
    for (std::size_t from = 0;;) {
        const std::size_t hit = bytes.find(key3, from);
        if (hit == std::string_view::npos || hit == 0 || bytes[hit - 1] == '\n')
            return hit;
        from = hit + 1;
    }
}

// Appends a continuation line of psiho.005 cut at each "%" and "$", in order of appearance: the
// text before the marker (even when empty), the marker's subheading, and so on; the text after
// the last marker ends it.
void AppendSubsections(std::string_view text, TReportLines& lines)
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view heading;
        if (text[i] == '%')
            heading = kPsychological;
        else if (text[i] == '$')
            heading = kConclusion;
        else
            continue;
        lines.emplace_back(text.substr(begin, i - begin));
        lines.emplace_back(heading);
        begin = i + 1;
    }
    lines.emplace_back(text.substr(begin));
}

} // namespace

std::string_view FirstColourName(int colour)
{
    return colour >= 0 && colour < 8 ? kFirstNames[static_cast<std::size_t>(colour)] : "Eroare! ";
}

std::string_view SecondColourName(int colour)
{
    return colour >= 0 && colour < 8 ? kSecondNames[static_cast<std::size_t>(colour)] : "Eroare!";
}

void RenderRecord(std::string_view fileBytes, std::string_view fileName, int first, int second,
                  char decimalSeparator, TReportLines& lines)
{
    std::string heading(FirstColourName(first));
    heading += SecondColourName(second);
    std::string key = "*";
    key += std::to_string(first);
    key += std::to_string(second);
    const bool subsections = fileName == kSubsectionFile;

    const std::size_t keyLineStart = FindKeyLine(fileBytes, std::string_view(key).substr(0, 3));
    if (keyLineStart == std::string_view::npos)
        return;

    TFileLines reader(fileBytes, keyLineStart);
    const std::string keyLine = Rendered(reader.Next());

    // Columns 4..6: the frequency in hundredths of a percent. Converted before anything of the
    // record is appended, so a field that is no number leaves the report as it was.
    const double frequency = TextToFloat(std::string_view(keyLine).substr(4, 3), decimalSeparator);
    if (frequency != 0) {
        heading += " (frecventa: ";
        heading += FloatToText(frequency * 0.01, decimalSeparator);
        heading += "%)";
    }
    lines.push_back(std::move(heading));
    if (subsections)
        lines.emplace_back(kPhysiological);

    // Only the first "%" of the key line's text splits it, in every file.
    const std::string_view keyText =
        keyLine.size() > 7 ? std::string_view(keyLine).substr(7) : std::string_view();
    const std::size_t percent = keyText.find('%');
    if (percent == std::string_view::npos) {
        lines.emplace_back(keyText);
    } else {
        lines.emplace_back(keyText.substr(0, percent));
        lines.emplace_back(kPsychological);
        lines.emplace_back(keyText.substr(percent + 1));
    }

    bool endMarkerRead = false;
    while (!reader.AtEnd() && !endMarkerRead) {
        std::string line = Rendered(reader.Next());
        if (!line.empty() && line.front() == '*')
            break;
        if (line.size() >= 3 && line[line.size() - 3] == '#') {
            line[line.size() - 3] = ' ';
            endMarkerRead = true;
        }
        if (subsections)
            AppendSubsections(line, lines);
        else
            lines.push_back(std::move(line));
    }
}

std::string ReadInterpretationFile(const std::filesystem::path& path)
{
    const std::string name = path.string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        throw EInterpretationFileError("Fisierul " + name + " lipseste");
    if (!std::filesystem::is_regular_file(status))
        throw EInterpretationFileError("Fisierul " + name + " nu este un fisier obisnuit");

    struct TFileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        const int error = errno;
        throw EInterpretationFileError("Fisierul " + name + " nu poate fi citit: " +
                                       std::strerror(error));
    }
    std::string bytes;
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(file.get())) {
        const int error = errno;
        throw EInterpretationFileError("Fisierul " + name + " nu poate fi citit: " +
                                       std::strerror(error));
    }
    return bytes;
}

void AddLines(const std::filesystem::path& directory, const std::string& fileName, int first,
              int second, char decimalSeparator, TReportLines& lines)
{
    const std::string bytes = ReadInterpretationFile(directory / fileName);
    RenderRecord(bytes, fileName, first, second, decimalSeparator, lines);
}
