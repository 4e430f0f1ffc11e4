// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tevrani {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Joins lines with CR LF after each, as interpretation files are written.
std::string CrLf(std::initializer_list<const char*> lines);

// The five interpretation files in `dir`, each holding for every ordered pair a one-line record
// whose text names the file and the pair ("psiho.003 *27 ..."), so a report shows which record
// landed where. psiho.005's records carry their three subsections.
void WritePairNamingFiles(const std::filesystem::path& dir);

#ifndef _WIN32
// POSIX only (a child process, users and permissions):
// Runs `body` in a child process as an unprivileged user and returns what it returned. Root
// passes every permission check, so when this process is root (CI runs the tests as root) the
// child first drops to the user `nobody` (its group, no supplementary groups); otherwise it
// keeps the current user. Files that the child must reach need permissions for others, since
// `nobody` owns nothing. Throws std::runtime_error when the child could not drop its privileges
// or did not finish normally. Only call it while this process has a single thread.
std::string AsUnprivilegedUser(const std::function<std::string()>& body);

// The same for a whole run: `body` returns the child's exit status, which is returned here
// (128 plus the signal number when the child was killed).
int RunAsUnprivilegedUser(const std::function<int()>& body);
#endif

} // namespace tevrani
