// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/CommandLine.h"

#include "report/FileErrorText.h"
#include "report/NativeFile.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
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

#ifdef _WIN32
namespace {

// The console behind `handle`, or null when it is a file, a pipe or nothing.
HANDLE ConsoleOf(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle && ::GetConsoleMode(handle, &mode) ? handle
                                                                                       : nullptr;
}

// How many bytes at the start of `bytes` are whole UTF-8 sequences: a sequence cut by the end
// waits for the rest.
std::size_t WholeUtf8(std::string_view bytes)
{
    std::size_t end = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for its lead
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            end = bytes.size() - back;
        break;
    }
    return end;
}

// True when `bytes` are UTF-8 text (a report in Windows-1250 with its letters is not).
bool IsUtf8(std::string_view bytes)
{
    return bytes.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                  static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// Writes UTF-8 `bytes` to `console` as UTF-16; false when the console refused them.
bool WriteToConsole(HANDLE console, std::string_view bytes)
{
    if (bytes.empty())
        return true;
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                             nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                              length);
    DWORD written = 0;
    return ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
           written == wide.size();
}

// A stream buffer that hands its text to a console whole sequence by whole sequence.
class TConsoleBuffer : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof())
            pending_ += static_cast<char>(c);
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        pending_.append(s, static_cast<std::size_t>(n));
        return sync() == 0 ? n : 0;
    }
    int sync() override
    {
        const std::size_t whole = WholeUtf8(pending_);
        const bool ok = WriteToConsole(console_, std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        return ok ? 0 : -1;
    }

private:
    HANDLE console_;
    std::string pending_;
};

} // namespace
#endif

void UseConsoleForStandardError()
{
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
        static TConsoleBuffer buffer(console);
        std::cerr.rdbuf(&buffer);
    }
#endif
}

std::optional<std::string> WriteStandardOutput(std::string_view bytes)
{
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE); console && IsUtf8(bytes)) {
        std::fflush(stdout);
        if (WriteToConsole(console, bytes))
            return std::nullopt;
        return FileErrorText({static_cast<int>(::GetLastError()), std::system_category()});
    }
    // In text mode every LF would gain a CR before it.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
        return std::nullopt;
    const std::error_code error = errno != 0 ? std::error_code(errno, std::generic_category())
                                             : make_error_code(TFileProblem::IncompleteWrite);
    return FileErrorText(error);
}

} // namespace tevrani
