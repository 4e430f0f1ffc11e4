// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/TestFiles.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tevrani {

// Each attempt names the folder after a fresh random number; a name that already exists makes
// create_directory return false, so another number is tried, and after 100 such collisions the
// constructor throws instead of reusing a folder that another test may own.
TTempDir::TTempDir()
{
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tevrani-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

// Every call here takes an error_code, so nothing can throw out of the destructor; a failure only
// means files are left behind.
TTempDir::~TTempDir()
{
    // Folders that a test made read-only must be writable again for their files to go.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // The walk stops at its first error. Symlinked folders are skipped so that permissions are
    // never widened on targets outside the temporary folder.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

// The mode includes trunc, so an existing file is replaced, not appended to. A file that cannot be
// opened also fails the check below, because the stream's failbit is already set.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A missing or unreadable file yields an empty string rather than an error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string bytes;
    for (const char* line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void WritePairNamingFiles(const std::filesystem::path& dir)
{
    // The files are psiho.002 to psiho.006. Each gets 56 records, one per ordered pair of distinct
    // digits 0 to 7; for example, file 3 with pair (2, 7) gives "*27 000 psiho.003 *27" followed
    // by CR LF.
    for (int file = 2; file <= 6; ++file) {
        std::string name = "psiho.00";
        name += std::to_string(file);
        std::string bytes;
        for (int first = 0; first < 8; ++first) {
            for (int second = 0; second < 8; ++second) {
                if (first == second)
                    continue;
                std::string key = "*";
                key += std::to_string(first);
                key += std::to_string(second);
                if (file == 5)
                    bytes += key + " 000 " + name + " " + key + " body\r\n%mind\r\n$end#\r\n";
                else
                    bytes += key + " 000 " + name + " " + key + "\r\n";
            }
        }
        WriteBytes(dir / name, bytes);
    }
}

#ifndef _WIN32

namespace {

// In a child process: drops to `nobody` when root. False when that failed.
bool DropPrivileges()
{
    // A process that is not root already lacks privileges and is left as it is.
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    // Groups and gid must change before setuid, since a non-root process can no longer change
    // them. The last two checks prove that root cannot be regained.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0 && ::geteuid() != 0 && ::setuid(0) != 0;
}

// Waiting is retried when a signal interrupts it. The result is the exit code, or 128 plus the
// signal number for a killed child, and -1 on any other outcome or error.
int WaitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// The child exits with this value only when dropping privileges failed, so a body that returns 125
// itself is reported the same way.
constexpr int kCannotDrop = 125;

} // namespace

int RunAsUnprivilegedUser(const std::function<int()>& body)
{
    // Buffers are flushed before fork so that pending output is not written once by each process.
    // The child leaves through _exit, skipping atexit handlers and the parent's destructors, and
    // only the low 8 bits of body's result survive as the status.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == -1)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        if (!DropPrivileges())
            ::_exit(kCannotDrop);
        const int status = body();
        std::fflush(nullptr);
        ::_exit(status);
    }
    const int status = WaitFor(child);
    if (status == kCannotDrop)
        throw std::runtime_error("the child process could not drop to the user nobody");
    return status;
}

std::string AsUnprivilegedUser(const std::function<std::string()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == -1)
        throw std::runtime_error("fork failed");
    // The child keeps only the write end. An exception from body becomes result text rather than a
    // failed status, and partial writes are resumed until everything is sent.
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!DropPrivileges())
            ::_exit(kCannotDrop);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        }
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(pipeEnds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[4096];
    // Zero means end of data, an interrupted read is retried, and any other error stops reading
    // with whatever has arrived.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    const int status = WaitFor(child);
    if (status == kCannotDrop)
        throw std::runtime_error("the child process could not drop to the user nobody");
    if (status != 0)
        throw std::runtime_error("the child process ended with status " + std::to_string(status));
    return result;
}

#endif

} // namespace tevrani
