// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-report: the interpretation report of a test from its two preference orders, the same
// bytes that the program saves, without the window; or the same report as a printable PDF.
//
//   tevrani-report [--dir DIR] [-o FILE] [--utf8] [--] ORDER1 ORDER2
//   tevrani-report [--dir DIR] --pdf -o FILE [--name TEXT] [--] ORDER1 ORDER2
//
// ORDER = eight digits 0..7, each once, the most preferred colour first. FILE "-" is standard
// output; "--" ends the options.
// The PDF is dated SOURCE_DATE_EPOCH (seconds since 1970, UTC) when that is set, and is then the
// same bytes on every run; otherwise it is dated now.
// Exit codes: 0 written; 1 the report could not be built or written (nothing is written then);
// 2 wrong arguments (or, for the PDF, a SOURCE_DATE_EPOCH that is no time).

#include "report/FileErrorText.h"
#include "report/InterpretationFile.h"
#include "report/NativeFile.h"
#include "report/NumberText.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "report/ReportFile.h"
#include "platform/UserLocale.h"
#include "pdf/PdfDate.h"
#include "pdf/PdfReport.h"
#include "pdf/ReportText.h"
#include "tools/CommandLine.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHashFunctions>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using namespace tevrani;

namespace {

constexpr std::string_view kUsage =
    "usage: tevrani-report [--dir DIR] [-o FILE] [--utf8] ORDER1 ORDER2\n"
    "       tevrani-report [--dir DIR] --pdf -o FILE [--name TEXT] ORDER1 ORDER2\n";

// The name of standard output as the value of -o.
constexpr std::string_view kStandardOutput = "-";

constexpr std::string_view kHelp =
    "Writes the interpretation report of a colour test, byte for byte as the program saves it\n"
    "(Windows-1250, every line ended by CR LF), from the two preference orders.\n"
    "\n"
    "  ORDER1, ORDER2  the orders of selection 1 and 2: eight digits 0-7, each once, the most\n"
    "                  preferred colour first (0 grey, 1 blue, 2 green, 3 red, 4 yellow,\n"
    "                  5 violet, 6 brown, 7 black). Example: 31245067 13245607\n"
    "  --dir DIR       read psiho.002 .. psiho.006 from DIR (default: the current directory)\n"
    "  -o FILE         write to FILE, replacing it only once the whole report is written\n"
    "                  (a device or a pipe is written to as it is; default, and with\n"
    "                  FILE -: standard output)\n"
    "  --utf8          convert the text to UTF-8, for reading in a terminal\n"
    "  --pdf           write a printable PDF document (A4) instead; needs -o\n"
    "  --name TEXT     with --pdf: the person's name or code, shown on the first page\n"
    "  --help          show this help\n"
    "  --              end of the options\n"
    "\n"
    "The PDF is dated SOURCE_DATE_EPOCH (seconds since 1970, UTC) when that is set, and is then\n"
    "the same bytes on every run.\n"
    "\n"
    "Exit status: 0 written, 1 the report could not be built or written, 2 wrong arguments\n"
    "(or, with --pdf, a SOURCE_DATE_EPOCH that is no time).\n";

struct TArguments {
    std::filesystem::path directory;
    std::optional<TArgument> output;  // standard output when absent or "-"
    bool utf8 = false;
    bool pdf = false;
    std::optional<std::string> name;
    std::vector<std::string> orders;
};

int UsageError(std::string_view message)
{
    std::cerr << "tevrani-report: " << message << '\n' << kUsage;
    return 2;
}

QtMessageHandler qtMessages = nullptr;

// Qt's messages, but for its note that the session has no runtime directory (as under sudo or
// cron): the offscreen platform does not need one, and the tool's output stays its own.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtMessages(type, context, message);
}

// The PDF of the report: drawn on Qt's offscreen platform, which needs no display. Qt gets an
// argument list of its own, so nothing the user typed is read as a Qt option. Qt's hash tables
// get a fixed seed: the PDF writer lists what it embeds in hash order, and the same report must
// give the same bytes.
std::string PdfBytes(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                     const TReportLines& lines, const TReportRecordPlaces& places,
                     const TPdfReportHead& head)
{
    char program[] = "tevrani-report";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* qtArguments[] = {program, platformOption, platform, nullptr};
    int qtCount = 3;
    QHashSeed::setDeterministicGlobalSeed();
    qtMessages = qInstallMessageHandler(FilterQtMessages);
    const QGuiApplication application(qtCount, qtArguments);
    return PdfReport(selection1, selection2, lines, places, head).toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    UseConsoleForStandardError();
    TArguments arguments;
    const std::vector<TArgument> given = CommandLineArguments(argc, argv);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string_view arg = given[i].text;
        if (optionsEnded) {
            arguments.orders.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help that did not arrive is a failure like any other output's.
            if (const auto problem = WriteStandardOutput(std::string(kUsage) + '\n' + std::string(kHelp))) {
                std::cerr << "tevrani-report: standard output: " << *problem << '\n';
                return 1;
            }
            return 0;
        } else if (arg == "--dir" || arg == "-o" || arg == "--name") {
            // The value is the next argument, whatever it begins with; an empty name is no file.
            if (i + 1 >= given.size())
                return UsageError(std::string(arg) + " needs a value");
            const TArgument& value = given[++i];
            if (value.text.empty() && arg != "--name")
                return UsageError(std::string(arg) + " needs a name that is not empty");
            if (arg == "--dir")
                arguments.directory = value.path;
            else if (arg == "-o")
                arguments.output = value;
            else
                arguments.name = value.text;
        } else if (arg == "--utf8") {
            arguments.utf8 = true;
        } else if (arg == "--pdf") {
            arguments.pdf = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return UsageError("unknown option " + std::string(arg));
        } else {
            arguments.orders.emplace_back(arg);
        }
    }
    if (arguments.orders.size() != 2)
        return UsageError("two preference orders are needed");
    if (arguments.pdf && arguments.utf8)
        return UsageError("--pdf and --utf8 exclude each other");
    if (arguments.pdf && !arguments.output)
        return UsageError("--pdf needs -o FILE");
    if (arguments.name && !arguments.pdf)
        return UsageError("--name goes with --pdf");

    TPreferenceOrder selection1{};
    TPreferenceOrder selection2{};
    for (const auto& [text, order] : {std::pair{&arguments.orders[0], &selection1},
                                      std::pair{&arguments.orders[1], &selection2}}) {
        if (const auto problem = ParseOrder(*text, *order))
            return UsageError(*problem);
    }

    std::optional<QDateTime> made;
    if (arguments.pdf && !(made = PdfDocumentTime())) {
        std::cerr << "tevrani-report: SOURCE_DATE_EPOCH '" << std::getenv("SOURCE_DATE_EPOCH")
                  << "' is not a whole number of seconds since 1970 (UTC)\n";
        return 2;
    }

    // Every file that cannot be read is named at once, as the window names every missing one.
    if (const auto problem = InterpretationFolderProblem(arguments.directory)) {
        std::cerr << "tevrani-report: " << *problem << '\n';
        return 1;
    }
    if (const std::vector<std::string> problems = UnreadableInterpretationFiles(arguments.directory);
        !problems.empty()) {
        for (const std::string& problem : problems)
            std::cerr << "tevrani-report: " << problem << '\n';
        return 1;
    }

    TReportLines lines;
    TReportRecordPlaces places;
    try {
        AssembleReport(selection1, selection2, arguments.directory, UserDecimalSeparator(), lines,
                       &places);
    } catch (const EFrequencyError& error) {
        std::cerr << "tevrani-report: " << error.Text() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tevrani-report: " << error.what() << '\n';
        return 1;
    }

    std::string bytes;
    if (arguments.pdf) {
        const QString name = arguments.name ? QString::fromUtf8(*arguments.name) : QString();
        bytes = PdfBytes(selection1, selection2, lines, places, {*made, name});
    } else {
        bytes = ReportBytes(lines);
        if (arguments.utf8)
            bytes = Windows1250ToUtf8(bytes);
    }

    if (arguments.output && arguments.output->text != kStandardOutput) {
        const TSaveResult result = WriteOutputFile(arguments.output->path, bytes);
        if (!result.Ok()) {
            std::cerr << "tevrani-report: " << result.error << '\n';
            return 1;
        }
        return 0;
    }
    if (const auto problem = WriteStandardOutput(bytes)) {
        std::cerr << "tevrani-report: standard output: " << *problem << '\n';
        return 1;
    }
    return 0;
}
