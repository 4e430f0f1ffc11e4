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
// output); nothing when they did.
std::optional<std::string> WriteStandardOutput(std::string_view bytes);

} // namespace tevrani
