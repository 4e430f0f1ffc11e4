// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// psiho-check: checks the five interpretation files for their authors.
//
//   psiho-check [DIR]        ("--" before a DIR that begins with "-")
//
// One line per finding, "FILE:LINE: error|warning: MESSAGE" (the file as a whole has no LINE),
// then a summary. Exit codes: 0 no errors (warnings allowed); 1 at least one error, or the
// findings could not be written; 2 wrong arguments.

#include "report/InterpretationCheck.h"
#include "report/NativeFile.h"
#include "platform/UserLocale.h"
#include "tools/CommandLine.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

using namespace tevrani;

namespace {

constexpr std::string_view kUsage = "usage: psiho-check [DIR]\n";

constexpr std::string_view kHelp =
    "Checks the interpretation files psiho.002 .. psiho.006 in DIR (default: the current\n"
    "directory) by the program's own reading rules, and prints one line per finding:\n"
    "  FILE:LINE: error: MESSAGE     the program would fail or show garbage\n"
    "  FILE:LINE: warning: MESSAGE   valid, but probably not what the author meant\n"
    "Frequency fields are read with the decimal separator of the user's locale; a field that\n"
    "holds it gets a warning, since the file then reads only under that separator.\n"
    "\n"
    "Exit status: 0 no errors, 1 at least one error (or the findings could not be written),\n"
    "2 wrong arguments.\n";

} // namespace

int main(int argc, char* argv[])
{
    UseConsoleForStandardError();
    std::filesystem::path directory = ".";
    bool directoryGiven = false;
    bool optionsEnded = false;  // after "--", a name that begins with "-" is a folder's
    for (const TArgument& argument : CommandLineArguments(argc, argv)) {
        const std::string_view arg = argument.text;
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            // Help that did not arrive is a failure like any other output's.
            if (const auto problem = WriteStandardOutput(std::string(kUsage) + '\n' + std::string(kHelp))) {
                std::cerr << "psiho-check: standard output: " << *problem << '\n';
                return 1;
            }
            return 0;
        }
        if ((!optionsEnded && arg.size() > 1 && arg.front() == '-') || directoryGiven) {
            std::cerr << "psiho-check: "
                      << (directoryGiven ? "one directory at most" : "unknown option " + std::string(arg))
                      << '\n'
                      << kUsage;
            return 2;
        }
        directory = argument.path;
        directoryGiven = true;
    }

    std::size_t errors = 0, warnings = 0;
    std::vector<TFinding> findings;
    try {
        findings = CheckInterpretationDirectory(directory, UserDecimalSeparator());
    } catch (const std::exception& error) {
        // Files are reported as findings; what is left (memory for a file far too large) ends
        // the check with its reason, never with an abort.
        std::cerr << "psiho-check: " << error.what() << '\n';
        return 1;
    }
    std::string report;
    for (const TFinding& finding : findings) {
        report += FormatFinding(finding);
        report += '\n';
        (finding.severity == TFinding::TSeverity::Error ? errors : warnings)++;
    }
    report += "psiho-check: " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
              std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") + " in " +
              DisplayName(directory) + '\n';
    // A check whose findings did not all arrive is no check.
    if (const auto problem = WriteStandardOutput(report)) {
        std::cerr << "psiho-check: standard output: " << *problem << '\n';
        return 1;
    }
    return errors > 0 ? 1 : 0;
}
