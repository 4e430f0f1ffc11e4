// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into a program under test (LD_PRELOAD), notes in the file named by TEVRANI_SYNC_LOG
// each rename and each fsync, of a file or of a folder, in the order the program makes them: how
// a test sees that a save makes its new name durable.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void Note(const char* what)
{
    const char* log = std::getenv("TEVRANI_SYNC_LOG");
    if (!log)
        return;
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::write(fd, what, std::strlen(what)) < 0) {
        // Nothing to do: a note that is missing fails the test that reads the log.
    }
    ::close(fd);
}

template <class TFunction>
TFunction Next(const char* name)
{
    return reinterpret_cast<TFunction>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        Note(S_ISDIR(info.st_mode) ? "fsync folder\n" : "fsync file\n");
    return next(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Note("rename\n");
    return next(from, to);
}
