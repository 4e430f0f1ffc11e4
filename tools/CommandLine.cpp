// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/CommandLine.h"

#include "report/FileErrorText.h"
#include "report/NativeFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

namespace tevrani {

std::vector<TArgument> CommandLineArguments(int argc, char* argv[])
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

std::optional<std::string> WriteStandardOutput(std::string_view bytes)
{
#ifdef _WIN32
    // In text mode every LF would gain a CR before it.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
        return std::nullopt;
    const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category())
                                             : make_error_code(EFileProblem::IncompleteWrite);
    return FileErrorText(error);
}

} // namespace tevrani
