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

namespace {

// The few calls that differ between the systems; what the file does with them is written once.
#ifdef _WIN32

int OpenForReading(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// True when the open file is a regular file; its size in `size`. -1 with errno on failure.
int IsRegularFile(int fd, std::uint64_t& size)
{
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0)
        return -1;
    size = static_cast<std::uint64_t>(info.st_size);
    return (info.st_mode & _S_IFMT) == _S_IFREG ? 1 : 0;
}

long long ReadSome(int fd, char* into, std::size_t size)
{
    return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

void Close(int fd) { ::_close(fd); }

#else

// Without blocking: a FIFO opened for reading would wait for a writer.
int OpenForReading(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int IsRegularFile(int fd, std::uint64_t& size)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return -1;
    size = static_cast<std::uint64_t>(info.st_size);
    return S_ISREG(info.st_mode) ? 1 : 0;
}

long long ReadSome(int fd, char* into, std::size_t size)
{
    ssize_t n = 0;
    do {
        n = ::read(fd, into, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

void Close(int fd) { ::close(fd); }

#endif

} // namespace

TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path)
{
#ifdef _WIN32
    // Windows has no FIFOs among files, so the name may be looked at before it is opened: that
    // tells a missing file and a folder from one that cannot be opened.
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
#endif
    fd_ = OpenForReading(path);
    if (fd_ < 0) {
        systemError_ = errno;
        state_ = (errno == ENOENT || errno == ENOTDIR) ? TState::Missing : TState::Unreadable;
        return;
    }
    switch (IsRegularFile(fd_, size_)) {
    case 1: state_ = TState::Open; break;
    case 0: state_ = TState::NotRegular; break;
    default:
        systemError_ = errno;
        state_ = TState::Unreadable;
        break;
    }
}

TReadOnlyFile::~TReadOnlyFile()
{
    if (fd_ >= 0)
        Close(fd_);
}

bool TReadOnlyFile::Read(char* into, std::size_t size, std::size_t& read)
{
    read = 0;
    while (read < size) {
        const long long n = ReadSome(fd_, into + read, size - read);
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
