// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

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
