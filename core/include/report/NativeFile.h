// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tevrani {

// Files opened by their native path (wide characters on Windows, bytes elsewhere), so that any
// name the system holds can be opened, and named in messages as UTF-8.

// The name of `path` as messages show it: UTF-8 on every system. Never throws.
std::string DisplayName(const std::filesystem::path& path);

// An existing regular file, open for reading. Opening never blocks, whatever the name is: on
// POSIX the file is opened without blocking and the opened file itself is checked (a FIFO or a
// device put in a file's place is refused, even when it replaced the file just before), so no
// name is checked before it is opened. Closed when destroyed.
class TReadOnlyFile {
public:
    // Missing: no such file (a folder on its way that is missing too). Directory, NotRegular:
    // a folder, or a FIFO, a device or a socket, in the file's place. Unreadable: the system
    // refused (SystemError says why).
    enum class TState { Open, Missing, Directory, NotRegular, Unreadable };

    explicit TReadOnlyFile(const std::filesystem::path& path);
    ~TReadOnlyFile();
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    TState State() const { return state_; }
    // The system's error number when the file is Missing or Unreadable, or a read failed.
    int SystemError() const { return systemError_; }
    // The size when the file was opened.
    std::uint64_t Size() const { return size_; }

    // Reads up to `size` bytes into `into`, straight from the system (no buffer between); fewer
    // only at the end of the file. Returns false when the system reports a read error.
    bool Read(char* into, std::size_t size, std::size_t& read);

private:
    int fd_ = -1;
    TState state_ = TState::Unreadable;
    int systemError_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace tevrani
