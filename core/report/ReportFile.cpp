// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/ReportFile.h"

#include "report/FileErrorText.h"
#include "report/NativeFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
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

// The save is written on the system's own calls, not on a toolkit's file class: a path passes
// through no text type on its way (a name that is no valid UTF-8 stays the name it is), and the
// reason of a failure is the error number of the very call that failed.

namespace {

std::error_code Errno(int error)
{
    return {error, std::generic_category()};
}

TSaveResult Failure(const std::filesystem::path& path, std::error_code reason)
{
    return {DisplayName(path) + ": " + FileErrorText(reason)};
}

// Unreachable: the path cannot even be looked up (a name too long, a file where a folder should
// be, a folder that may not be passed); errno says why.
enum class TKind { Missing, Unreachable, Regular, Directory, Other };

// What stands at a path before the save, and the permissions it has.
struct TTarget {
    TKind kind = TKind::Missing;
    unsigned mode = 0;
};

// The calls that differ between the systems; the save's logic below is written once.
#ifdef _WIN32

TTarget Inspect(const std::filesystem::path& path)
{
    struct _stat64 info {};
    if (::_wstat64(path.c_str(), &info) != 0)
        return {errno == ENOENT ? TKind::Missing : TKind::Unreachable, 0};
    switch (info.st_mode & _S_IFMT) {
    case _S_IFREG: return {TKind::Regular, static_cast<unsigned>(info.st_mode)};
    case _S_IFDIR: return {TKind::Directory, 0};
    default: return {TKind::Other, 0};
    }
}

bool MayWrite(const std::filesystem::path& path)
{
    return ::_waccess(path.c_str(), 2) == 0;
}

int CreateNew(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

// Windows has no FIFOs among files: a regular file, checked before, opens without blocking.
int OpenInPlace(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
}

bool IsRegular(int fd)
{
    struct _stat64 info {};
    return ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool Truncate(int fd)
{
    return ::_chsize_s(fd, 0) == 0;
}

void KeepMode(int, unsigned) {}

long long WriteSome(int fd, const char* data, std::size_t size)
{
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

bool Sync(int fd)
{
    return ::_commit(fd) == 0;
}

int Close(int fd)
{
    return ::_close(fd);
}

// Replaces `target` with `temporary`; the reason in the system's own numbers on failure.
std::error_code Replace(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    if (::MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD error = ::GetLastError();
    // Windows refuses to replace a file that another program holds open (a report open in an
    // editor) as access denied: a file that cannot be opened alone is said to be in use.
    if (error == ERROR_ACCESS_DENIED) {
        const HANDLE alone = ::CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (alone != INVALID_HANDLE_VALUE)
            ::CloseHandle(alone);
        else if (::GetLastError() == ERROR_SHARING_VIOLATION)
            return {static_cast<int>(ERROR_SHARING_VIOLATION), std::system_category()};
    }
    return {static_cast<int>(error), std::system_category()};
}

void Remove(const std::filesystem::path& path)
{
    ::_wunlink(path.c_str());
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
std::error_code SyncFolder(const std::filesystem::path&)
{
    return {};
}

// Windows has no FIFOs or devices among the names a user gives for a report.
bool IsDeviceOrPipe(const std::filesystem::path&)
{
    return false;
}

int OpenDeviceOrPipe(const std::filesystem::path&)
{
    errno = ENOENT;
    return -1;
}

bool IsDeviceOrPipe(int)
{
    return false;
}

// A temporary file of this user's: every file a user may remove counts.
bool OwnedByUser(const std::filesystem::path&)
{
    return true;
}

#else

TTarget Inspect(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {errno == ENOENT ? TKind::Missing : TKind::Unreachable, 0};
    if (S_ISREG(info.st_mode))
        return {TKind::Regular, static_cast<unsigned>(info.st_mode & 07777)};
    return {S_ISDIR(info.st_mode) ? TKind::Directory : TKind::Other, 0};
}

bool MayWrite(const std::filesystem::path& path)
{
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A new file with the permissions that the user's umask leaves of rw-rw-rw-, as any new file.
int CreateNew(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Without blocking, and without truncating: what stands there may have become a FIFO or a
// device since it was looked at, and is checked once open.
int OpenInPlace(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

bool IsRegular(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool Truncate(int fd)
{
    return ::ftruncate(fd, 0) == 0;
}

// The replacement keeps the permissions of the file it replaces.
void KeepMode(int fd, unsigned mode)
{
    ::fchmod(fd, static_cast<mode_t>(mode));
}

long long WriteSome(int fd, const char* data, std::size_t size)
{
    ssize_t n = 0;
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool Sync(int fd)
{
    // A file system that cannot sync (EINVAL) has nothing more to write.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

int Close(int fd)
{
    return ::close(fd);
}

std::error_code Replace(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    if (::rename(temporary.c_str(), target.c_str()) == 0)
        return {};
    return Errno(errno);
}

void Remove(const std::filesystem::path& path)
{
    ::unlink(path.c_str());
}

// Makes the folder's new entry durable: the rename is written when the folder is. A file system
// that cannot sync a folder (EINVAL) has nothing more to write.
std::error_code SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Errno(errno);
    std::error_code reason;
    if (::fsync(fd) != 0 && errno != EINVAL)
        reason = Errno(errno);
    ::close(fd);
    return reason;
}

// A character device or a pipe: what stands there (a link followed by the system, /proc's too).
bool IsDeviceOrPipe(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

bool IsDeviceOrPipe(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// Blocking, as any program that writes to a pipe waits for its reader; never a controlling
// terminal.
int OpenDeviceOrPipe(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

bool OwnedByUser(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

#endif

// Writes every byte to `fd`; the reason of the write that failed, if one did.
std::error_code WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t written = 0; written < bytes.size();) {
        errno = 0;
        const long long n = WriteSome(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return n < 0 && errno != 0 ? Errno(errno) : make_error_code(TFileProblem::IncompleteWrite);
        written += static_cast<std::size_t>(n);
    }
    return {};
}

// Writes every byte and makes it durable, then closes `fd` in every case. The reason of the
// call that failed, if one did.
std::error_code WriteAndClose(int fd, const std::string& bytes)
{
    std::error_code reason = WriteAll(fd, bytes);
    if (!reason && !Sync(fd))
        reason = Errno(errno);
    // Some file systems report a failed write only when the file is closed.
    if (Close(fd) != 0 && !reason)
        reason = Errno(errno);
    return reason;
}

// The temporary files of a save are named ".tevrani-" HASH "-" SALT ".tmp": HASH, 16 hexadecimal
// digits, stands for the target's name (FNV-1a of its bytes), so the name says whose file it is
// and for which target; SALT, 8 of [0-9a-z], tells two saves apart. Short, whatever the target's
// length, so that a long name that the system allows does not fail for its temporary twin.
constexpr std::string_view kTemporaryPrefix = ".tevrani-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kHashDigits = 16;
constexpr std::size_t kSaltDigits = 8;

std::string TargetHash(const std::filesystem::path& target)
{
    std::uint64_t hash = 14695981039346656037ull;
    const std::filesystem::path name = target.filename();
    for (const auto unit : name.native()) {
        hash ^= static_cast<std::uint64_t>(unit);
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string digits(kHashDigits, '0');
    for (std::size_t i = kHashDigits; i-- > 0; hash >>= 4)
        digits[i] = kHex[hash & 15];
    return digits;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target, std::uint32_t salt)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name(kTemporaryPrefix);
    name += TargetHash(target);
    name += '-';
    for (std::size_t i = 0; i < kSaltDigits; ++i) {
        name += kDigits[salt % 36];
        salt /= 36;
    }
    name += kTemporarySuffix;
    return target.parent_path() / name;
}

// True for a name that a save of the target with hash `hash` gives its temporary file. The name
// is compared as the system holds it (wide characters on Windows), so that no name fails to
// convert.
bool IsTemporaryName(const std::filesystem::path::string_type& name, const std::string& hash)
{
    const std::string start = std::string(kTemporaryPrefix) + hash + '-';
    const std::size_t size = start.size() + kSaltDigits + kTemporarySuffix.size();
    if (name.size() != size)
        return false;
    const auto is = [&](std::size_t at, char c) { return name[at] == static_cast<std::filesystem::path::value_type>(c); };
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (!is(i, start[i]))
            return false;
    }
    for (std::size_t i = 0; i < kTemporarySuffix.size(); ++i) {
        if (!is(size - kTemporarySuffix.size() + i, kTemporarySuffix[i]))
            return false;
    }
    for (std::size_t i = start.size(); i < start.size() + kSaltDigits; ++i) {
        const auto c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// Removes the temporary files that earlier saves of the same target left behind when they were
// killed midway: only this program's, by their name, for this target, regular files of this
// user's. Nothing else in the folder is touched; a failure changes nothing of the save.
void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    const std::string hash = TargetHash(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (IsTemporaryName(path.filename().native(), hash) && OwnedByUser(path))
            Remove(path);
    }
}

// Rewrites an existing file in place, for a folder that takes no new file; failures name the
// file as it was `given`.
TSaveResult WriteInPlace(const std::filesystem::path& path, const std::filesystem::path& given,
                         const std::string& bytes)
{
    const int fd = OpenInPlace(path);
    if (fd < 0)
        return Failure(given, Errno(errno));
    if (!IsRegular(fd)) {
        Close(fd);
        return Failure(given, TFileProblem::NotRegularFile);
    }
    if (!Truncate(fd)) {
        const int error = errno;
        Close(fd);
        return Failure(given, Errno(error));
    }
    if (const std::error_code reason = WriteAndClose(fd, bytes))
        return Failure(given, reason);
    return {};
}

// The file that a save to `path` writes: a symbolic link stays one, and the file it leads to is
// replaced (a link that leads nowhere, to where it points). A loop is left to the system, which
// names it.
std::filesystem::path Followed(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    std::error_code error;
    for (int link = 0; link < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(current, error));
         ++link) {
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

} // namespace

TSaveResult SaveFileAtomically(const std::filesystem::path& given, const std::string& bytes)
{
    if (given.empty())
        return {"nu a fost dat niciun nume de fisier"};
    const std::filesystem::path path = Followed(given);

    // Only a regular file is ever replaced: renaming over a directory fails anyway, and a
    // device or a FIFO must not be swapped for a plain file. An existing file that the user may
    // not write is not replaced behind its back either.
    const TTarget target = Inspect(path);
    switch (target.kind) {
    case TKind::Unreachable: return Failure(given, Errno(errno));
    case TKind::Directory: return Failure(given, std::make_error_code(std::errc::is_a_directory));
    case TKind::Other: return Failure(given, TFileProblem::NotRegularFile);
    case TKind::Regular:
        if (!MayWrite(path))
            return Failure(given, Errno(errno));
        break;
    case TKind::Missing: break;
    }

    RemoveStaleTemporaries(path);

    std::mt19937 random(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device()()));
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryBeside(path, static_cast<std::uint32_t>(random()));
        fd = CreateNew(temporary);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        // A file that may be written in a folder that may not is written in place: no temporary
        // file can be made beside it. Only then is the old content at risk, and a failed write
        // is still reported.
        if ((error == EACCES || error == EPERM) && target.kind == TKind::Regular)
            return WriteInPlace(path, given, bytes);
        // A folder that exists and still says "no such file" (as /proc does) takes no new file.
        const std::filesystem::path folder =
            path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        if (error == ENOENT && Inspect(folder).kind == TKind::Directory)
            return Failure(given, TFileProblem::FolderTakesNoFiles);
        return Failure(given, Errno(error));
    }
    if (target.kind == TKind::Regular)
        KeepMode(fd, target.mode);

    if (std::error_code reason = WriteAndClose(fd, bytes)) {
        Remove(temporary);
        return Failure(given, reason);
    }
    if (const std::error_code reason = Replace(temporary, path)) {
        Remove(temporary);
        return Failure(given, reason);
    }
    // The new name is durable only once the folder is.
    if (const std::error_code reason =
            SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path(".")))
        return Failure(given, reason);
    return {};
}

std::filesystem::path TemporaryFileName(const std::filesystem::path& target, std::uint32_t salt)
{
    return TemporaryBeside(target, salt);
}

TSaveResult WriteOutputFile(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.empty() || !IsDeviceOrPipe(path))
        return SaveFileAtomically(path, bytes);
    const int fd = OpenDeviceOrPipe(path);
    if (fd < 0)
        return Failure(path, Errno(errno));
    // What was opened is checked, not only what was looked at.
    if (!IsDeviceOrPipe(fd)) {
        Close(fd);
        return SaveFileAtomically(path, bytes);
    }
    std::error_code reason = WriteAll(fd, bytes);
    if (Close(fd) != 0 && !reason)
        reason = Errno(errno);
    if (reason)
        return Failure(path, reason);
    return {};
}

} // namespace tevrani
