#include "report/InterpretationCheck.h"

#include "report/FileLines.h"
#include "report/InterpretationFile.h"
#include "report/NumberText.h"
#include "report/ReportAssembly.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

namespace {

constexpr std::size_t kLongestLine = 97;

using Severity = TFinding::Severity;

bool UndefinedInWindows1250(unsigned char byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

bool IsPairKey(std::string_view content)
{
    return content.size() >= 3 && content[0] == '*' && content[1] >= '0' && content[1] <= '7' &&
           content[2] >= '0' && content[2] <= '7' && content[1] != content[2];
}

std::string PairName(std::string_view key)
{
    const int first = key[1] - '0';
    const int second = key[2] - '0';
    std::string name(key.substr(0, 3));
    name += " (";
    name += FirstColourName(first);
    name += SecondColourName(second);
    name += ")";
    return name;
}

std::string Hex(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// One record as the checker walks it: where it starts and the markers of psiho.005 it holds.
struct TRecordMarkers {
    std::string key;
    std::size_t line = 0;
    std::vector<std::pair<char, std::size_t>> markers;  // "%" or "$", with its line
    bool conclusionOnKeyLine = false;
};

void CheckSubsections(const TRecordMarkers& record, const std::string& file,
                      std::vector<TFinding>& findings)
{
    auto warn = [&](std::size_t line, std::string message) {
        findings.push_back({file, line, Severity::Warning, record.key + ": " + std::move(message)});
    };
    if (record.conclusionOnKeyLine)
        warn(record.line, "'$' on the key line is shown as text, it starts no conclusion");
    std::size_t percents = 0, dollars = 0;
    for (const auto& [marker, line] : record.markers) {
        if (marker == '%') {
            if (++percents == 2)
                warn(line, "a second '%' starts the psychological subsection again");
            if (dollars > 0 && percents == 1)
                warn(line, "'%' after '$': the conclusion comes before the psychological part");
        } else if (++dollars == 2) {
            warn(line, "a second '$' starts the conclusion again");
        }
    }
    if (percents == 0)
        warn(record.line, "no '%': the record has no psychological subsection");
    if (dollars == 0)
        warn(record.line, "no '$': the record has no conclusion");
}

} // namespace

std::vector<TFinding> CheckInterpretationFile(std::string_view bytes, std::string_view fileName,
                                              char decimalSeparator)
{
    const std::string file(fileName);
    const bool subsections = fileName == "psiho.005";
    std::vector<TFinding> findings;
    auto add = [&](std::size_t line, Severity severity, std::string message) {
        findings.push_back({file, line, severity, std::move(message)});
    };

    std::map<std::string, std::size_t> firstRecordLine;  // key -> line of its first record
    std::optional<TRecordMarkers> record;                 // the record being read, if any
    bool afterEndMarker = false;  // a record has just ended with "#": what follows is unclaimed
    bool unclaimedReported = false;

    auto closeRecord = [&] {
        if (record && subsections)
            CheckSubsections(*record, file, findings);
        record.reset();
    };

    TFileLines lines(bytes);
    for (std::size_t number = 1; !lines.AtEnd(); ++number) {
        const TFileLine line = lines.Next();
        if (line.content.empty() && line.lineEnd.empty())
            break;  // the end of the file

        for (const char c : line.content) {
            const auto byte = static_cast<unsigned char>(c);
            if (UndefinedInWindows1250(byte)) {
                add(number, Severity::Error, "byte " + Hex(byte) + " is not a Windows-1250 character");
                break;
            }
        }
        if (line.content.size() > kLongestLine)
            add(number, Severity::Warning,
                "line of " + std::to_string(line.content.size()) + " characters; at most " +
                    std::to_string(kLongestLine) + " keep older readers from cutting it");
        if (line.lineEnd == "\n")
            add(number, Severity::Warning, "line ends with LF alone, not CR LF");
        else if (line.lineEnd.empty())
            add(number, Severity::Warning, "the last line has no line end");

        if (!line.content.empty() && line.content.front() == '*') {
            closeRecord();
            afterEndMarker = false;
            unclaimedReported = false;
            if (!IsPairKey(line.content))
                continue;  // ends whatever came before; no pair looks it up
            const std::string key(line.content.substr(0, 3));
            const auto [first, isNew] = firstRecordLine.emplace(key, number);
            if (!isNew) {
                add(number, Severity::Warning,
                    "second record for " + PairName(key) + " is never shown; the first is at line " +
                        std::to_string(first->second));
                continue;
            }
            record.emplace();
            record->key = key;
            record->line = number;
            const std::string_view text =
                line.content.size() > 7 ? line.content.substr(7) : std::string_view();
            if (text.find('%') != std::string_view::npos)
                record->markers.emplace_back('%', number);
            record->conclusionOnKeyLine = text.find('$') != std::string_view::npos;

            // The frequency, converted as the report converts it.
            std::string rendered(line.content);
            rendered += "  ";
            try {
                TextToFloat(std::string_view(rendered).substr(4, 3), decimalSeparator);
            } catch (const EConvertError& error) {
                add(number, Severity::Error,
                    PairName(key) + ": frequency field: " + error.what() + "; the report stops here");
            }
            continue;
        }

        if (afterEndMarker) {
            if (!unclaimedReported)
                add(number, Severity::Warning, "text after the end marker '#' belongs to no record and is never shown");
            unclaimedReported = true;
            continue;
        }
        if (!record)
            continue;  // before the first record, or after a line no pair looks up
        for (const char c : line.content) {
            if (c == '%' || c == '$')
                record->markers.emplace_back(c, number);
        }
        if (!line.content.empty() && line.content.back() == '#') {
            closeRecord();
            afterEndMarker = true;
        }
    }
    closeRecord();

    for (char first = '0'; first <= '7'; ++first) {
        for (char second = '0'; second <= '7'; ++second) {
            if (first == second)
                continue;
            const std::string key{'*', first, second};
            if (!firstRecordLine.count(key))
                add(0, Severity::Warning, "no record for " + PairName(key));
        }
    }

    std::stable_sort(findings.begin(), findings.end(),
                     [](const TFinding& a, const TFinding& b) { return a.line < b.line; });
    return findings;
}

std::vector<TFinding> CheckInterpretationDirectory(const std::filesystem::path& directory,
                                                   char decimalSeparator)
{
    std::vector<TFinding> findings;
    for (const std::string_view name : InterpretationFileNames) {
        const std::filesystem::path path = directory / std::string(name);
        std::string bytes;
        try {
            bytes = ReadInterpretationFile(path);
        } catch (const EInterpretationFileError& error) {
            findings.push_back({path.string(), 0, Severity::Error, error.what()});
            continue;
        }
        for (TFinding& finding : CheckInterpretationFile(bytes, name, decimalSeparator)) {
            finding.file = path.string();
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

std::string FormatFinding(const TFinding& finding)
{
    std::string text = finding.file;
    if (finding.line > 0) {
        text += ':';
        text += std::to_string(finding.line);
    }
    text += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    text += finding.message;
    return text;
}
