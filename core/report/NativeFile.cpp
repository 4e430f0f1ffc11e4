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

namespace tevrani {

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
enum class TKind { Regular, Directory, Other, Unknown };

#ifdef _WIN32

int OpenForReading(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// What the open file is, and its size in `size`; Unknown with errno when the system cannot say.
TKind KindOf(int fd, std::uint64_t& size)
{
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0)
        return TKind::Unknown;
    size = static_cast<std::uint64_t>(info.st_size);
    switch (info.st_mode & _S_IFMT) {
    case _S_IFREG: return TKind::Regular;
    case _S_IFDIR: return TKind::Directory;
    default: return TKind::Other;
    }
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

TKind KindOf(int fd, std::uint64_t& size)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return TKind::Unknown;
    size = static_cast<std::uint64_t>(info.st_size);
    if (S_ISREG(info.st_mode))
        return TKind::Regular;
    return S_ISDIR(info.st_mode) ? TKind::Directory : TKind::Other;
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
    // Windows has no FIFOs among files, so the name may be looked at before it is opened: a
    // folder cannot be opened as a file there, and would read as a refusal.
    // Whether the name is missing or cannot be opened, opening it tells.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_directory(status)) {
        state_ = TState::Directory;
        return;
    }
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        state_ = TState::NotRegular;
        return;
    }
#endif
    fd_ = OpenForReading(path);
    if (fd_ < 0) {
        systemError_ = errno;
        state_ = errno == ENOENT ? TState::Missing : TState::Unreadable;
        return;
    }
    switch (KindOf(fd_, size_)) {
    case TKind::Regular: state_ = TState::Open; break;
    case TKind::Directory: state_ = TState::Directory; break;
    case TKind::Other: state_ = TState::NotRegular; break;
    case TKind::Unknown:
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

} // namespace tevrani
