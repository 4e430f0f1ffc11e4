// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/TestFiles.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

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

TTempDir::~TTempDir()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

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
