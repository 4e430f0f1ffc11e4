// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// psiho-check: checks the five interpretation files for their authors.
//
//   psiho-check [DIR]
//
// One line per finding, "FILE:LINE: error|warning: MESSAGE" (the file as a whole has no LINE),
// then a summary. Exit codes: 0 no errors (warnings allowed); 1 at least one error;
// 2 wrong arguments.

#include "report/InterpretationCheck.h"
#include "report/NativeFile.h"
#include "platform/UserLocale.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// An argument as text (UTF-8) and as a path.
struct TArgument {
    std::string text;
    std::filesystem::path path;
};

// The arguments after the program's name. On Windows they are read as the system holds them
// (UTF-16), so that a folder named in any script arrives whole, not through the ANSI code page.
std::vector<TArgument> Arguments(int argc, char* argv[])
{
    std::vector<TArgument> arguments;
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            std::filesystem::path path(wide[i]);
            arguments.push_back({DisplayName(path), std::move(path)});
        }
        ::LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 1; i < argc; ++i)
        arguments.push_back({argv[i], std::filesystem::path(argv[i])});
    return arguments;
}

constexpr std::string_view kUsage = "usage: psiho-check [DIR]\n";

constexpr std::string_view kHelp =
    "Checks the interpretation files psiho.002 .. psiho.006 in DIR (default: the current\n"
    "directory) by the program's own reading rules, and prints one line per finding:\n"
    "  FILE:LINE: error: MESSAGE     the program would fail or show garbage\n"
    "  FILE:LINE: warning: MESSAGE   valid, but probably not what the author meant\n"
    "Frequency fields are read with the decimal separator of the user's locale.\n"
    "\n"
    "Exit status: 0 no errors, 1 at least one error, 2 wrong arguments.\n";

} // namespace

int main(int argc, char* argv[])
{
    std::filesystem::path directory = ".";
    bool directoryGiven = false;
    for (const TArgument& argument : Arguments(argc, argv)) {
        const std::string_view arg = argument.text;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kHelp;
            return 0;
        }
        if ((arg.size() > 1 && arg.front() == '-') || directoryGiven) {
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
    for (const TFinding& finding : findings) {
        std::cout << FormatFinding(finding) << '\n';
        (finding.severity == TFinding::Severity::Error ? errors : warnings)++;
    }
    std::cout << "psiho-check: " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
              << (warnings == 1 ? " warning" : " warnings") << " in " << DisplayName(directory) << '\n';
    return errors > 0 ? 1 : 0;
}
