// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevrani {

// What the command-line tools share at their edges: the arguments as the system holds them, and
// standard output whose every failure is reported. Plain C++ on the core: psiho-check is built
// without Qt.

// An argument as text (UTF-8, for options and messages) and as a path (as the system holds it:
// the very bytes on POSIX, wide characters on Windows), so that a file named in any way the
// system allows arrives whole.
struct TArgument {
    std::string text;
    std::filesystem::path path;
};

// The arguments after the program's name. On Windows they are read as the system holds them
// (UTF-16), not through the ANSI code page.
std::vector<TArgument> CommandLineArguments(int argc, char* argv[]);

// Writes `bytes` to standard output as they are (no CR added on Windows) and flushes it. The
// reason, in Romanian as in the window, when not every byte reached it (a full disk, a closed
// output); nothing when they did. On Windows, UTF-8 text to a console (which shows its own code
// page) goes through WriteConsoleW; anything else (a file, a pipe, a report's Windows-1250
// bytes) goes as the bytes are.
std::optional<std::string> WriteStandardOutput(std::string_view bytes);

// On Windows, makes std::cerr, when it is a console, write its UTF-8 text through WriteConsoleW,
// so that "Fişierul" reads right in cmd.exe; to a file or a pipe it writes UTF-8 bytes, as
// everywhere. Nothing elsewhere. Called first thing in each tool's main.
void UseConsoleForStandardError();

} // namespace tevrani
