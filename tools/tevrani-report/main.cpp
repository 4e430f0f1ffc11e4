// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-report: the interpretation report of a test from its two preference orders, the same
// bytes that the program saves, without the window.
//
//   tevrani-report [--dir DIR] [-o FILE] [--utf8] ORDER1 ORDER2
//
// ORDER = eight digits 0..7, each once, the most preferred colour first.
// Exit codes: 0 written; 1 the report could not be built or written (nothing is written then);
// 2 wrong arguments.

#include "report/FileErrorText.h"
#include "report/InterpretationFile.h"
#include "report/NumberText.h"
#include "report/ReportAssembly.h"
#include "report/ReportFile.h"
#include "report/UserLocale.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: tevrani-report [--dir DIR] [-o FILE] [--utf8] ORDER1 ORDER2\n";

constexpr std::string_view kHelp =
    "Writes the interpretation report of a colour test, byte for byte as the program saves it\n"
    "(Windows-1250, every line ended by CR LF), from the two preference orders.\n"
    "\n"
    "  ORDER1, ORDER2  the orders of selection 1 and 2: eight digits 0-7, each once, the most\n"
    "                  preferred colour first (0 grey, 1 blue, 2 green, 3 red, 4 yellow,\n"
    "                  5 violet, 6 brown, 7 black). Example: 31245067 13245607\n"
    "  --dir DIR       read psiho.002 .. psiho.006 from DIR (default: the current directory)\n"
    "  -o FILE         write to FILE, replacing it only once the whole report is written\n"
    "                  (default: standard output)\n"
    "  --utf8          convert the text to UTF-8, for reading in a terminal\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 written, 1 the report could not be built or written, 2 wrong arguments.\n";

struct TArguments {
    std::string directory;
    std::optional<std::string> output;
    bool utf8 = false;
    std::vector<std::string> orders;
};

int UsageError(std::string_view message)
{
    std::cerr << "tevrani-report: " << message << '\n' << kUsage;
    return 2;
}

// An order as eight distinct digits 0..7, or the reason it is none.
std::optional<std::string> ParseOrder(std::string_view text, TPreferenceOrder& order)
{
    std::string quoted = "'";
    quoted += text;
    quoted += "'";
    if (text.size() != order.size())
        return quoted + " is not eight digits";
    bool seen[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '7')
            return quoted + ": '" + c + "' is not a colour number 0-7";
        if (seen[c - '0'])
            return quoted + ": colour " + c + " appears twice";
        seen[c - '0'] = true;
        order[i] = c - '0';
    }
    return std::nullopt;
}

std::string ToUtf8(const std::string& windows1250)
{
    QStringDecoder decoder("windows-1250");
    const QString text = decoder(QByteArrayView(windows1250.data(),
                                                static_cast<qsizetype>(windows1250.size())));
    return text.toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    TArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kHelp;
            return 0;
        }
        if (arg == "--dir" || arg == "-o") {
            if (i + 1 >= argc)
                return UsageError(std::string(arg) + " needs a value");
            (arg == "--dir" ? arguments.directory : arguments.output.emplace()) = argv[++i];
        } else if (arg == "--utf8") {
            arguments.utf8 = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return UsageError("unknown option " + std::string(arg));
        } else {
            arguments.orders.emplace_back(arg);
        }
    }
    if (arguments.orders.size() != 2)
        return UsageError("two preference orders are needed");

    TPreferenceOrder selection1{};
    TPreferenceOrder selection2{};
    for (const auto& [text, order] : {std::pair{&arguments.orders[0], &selection1},
                                      std::pair{&arguments.orders[1], &selection2}}) {
        if (const auto problem = ParseOrder(*text, *order))
            return UsageError(*problem);
    }

    TReportLines lines;
    try {
        AssembleReport(selection1, selection2, arguments.directory, UserDecimalSeparator(), lines);
    } catch (const std::exception& error) {
        std::cerr << "tevrani-report: " << error.what() << '\n';
        return 1;
    }

    std::string bytes = ReportBytes(lines);
    if (arguments.utf8)
        bytes = ToUtf8(bytes);

    if (arguments.output) {
        const std::string path = QFile::decodeName(arguments.output->c_str()).toStdString();
        const TSaveResult result = SaveFileAtomically(path, bytes);
        if (!result.ok()) {
            std::cerr << "tevrani-report: " << result.error << '\n';
            return 1;
        }
        return 0;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category())
                                                 : make_error_code(EFileProblem::IncompleteWrite);
        std::cerr << "tevrani-report: standard output: " << FileErrorText(error) << '\n';
        return 1;
    }
    return 0;
}
