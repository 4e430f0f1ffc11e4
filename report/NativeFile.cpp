// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NativeFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string DisplayName(const std::filesystem::path& path)
{
    try {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    } catch (const std::exception&) {
        // A name that is no valid text (an unpaired surrogate on Windows): shown as far as it goes.
        return "(?)";
    }
}

#ifdef _WIN32

TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path)
{
    // Windows has no FIFOs in the file system, so the name may be looked at first: that gives
    // "missing" and "no regular file" apart from "cannot be opened".
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        state_ = TState::Missing;
        systemError_ = ENOENT;
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        state_ = TState::NotRegular;
        return;
    }
    fd_ = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd_ < 0) {
        systemError_ = errno;
        state_ = TState::Unreadable;
        return;
    }
    struct _stat64 info {};
    if (::_fstat64(fd_, &info) != 0) {
        systemError_ = errno;
        state_ = TState::Unreadable;
        return;
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        state_ = TState::NotRegular;
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    state_ = TState::Open;
}

TReadOnlyFile::~TReadOnlyFile()
{
    if (fd_ >= 0)
        ::_close(fd_);
}

bool TReadOnlyFile::Read(char* into, std::size_t size, std::size_t& read)
{
    read = 0;
    while (read < size) {
        const std::size_t ask = std::min<std::size_t>(size - read, 1u << 30);
        const int n = ::_read(fd_, into + read, static_cast<unsigned>(ask));
        if (n < 0) {
            systemError_ = errno;
            return false;
        }
        if (n == 0)
            break;
        read += static_cast<std::size_t>(n);
    }
    return true;
}

#else

TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        systemError_ = errno;
        state_ = (errno == ENOENT || errno == ENOTDIR) ? TState::Missing : TState::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        systemError_ = errno;
        state_ = TState::Unreadable;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        state_ = TState::NotRegular;
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    state_ = TState::Open;
}

TReadOnlyFile::~TReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TReadOnlyFile::Read(char* into, std::size_t size, std::size_t& read)
{
    read = 0;
    while (read < size) {
        const ssize_t n = ::read(fd_, into + read, size - read);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            systemError_ = errno;
            return false;
        }
        if (n == 0)
            break;
        read += static_cast<std::size_t>(n);
    }
    return true;
}

#endif
