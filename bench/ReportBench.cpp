// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Record lookup and report assembly, each next to the floor it is held against: merely reading
// the same bytes into memory.

#include "bench/BenchNames.h"

#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tevrani;

namespace {

// The floor: a whole file read into memory the cheapest way, read(2) straight into a buffer
// that is already there (kept from one iteration to the next, so the time is the reading, not
// the system mapping fresh pages: on a virtual machine that costs more than the copy).
std::size_t ReadWholeFile(const std::filesystem::path& path, std::vector<char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.string());
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    if (buffer.size() < size + 1)
        buffer.resize(size + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + done, size + 1 - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    return done;
}

// A large interpretation file, made once per run in a temporary folder and removed at exit:
// records of every pair but the wanted one, over and over, and the wanted record last.
class TLargeFile {
public:
    static constexpr std::size_t kSize = 64u << 20;
    static constexpr int kFirst = 7;
    static constexpr int kSecond = 6;

    static const TLargeFile& Get()
    {
        static const TLargeFile file;
        return file;
    }

    std::filesystem::path directory;
    std::string fileName = "psiho.002";
    std::size_t size = 0;

    ~TLargeFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

private:
    TLargeFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tevrani-bench-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        directory = pattern;

        // Text lines of 60 to 90 bytes; now and then one that holds the wanted key inside it,
        // which is not a key line.
        static constexpr std::string_view kWords[] = {
            "culoarea ", "aleasa ", "arata ", "o dorinta ", "de liniste ", "si ", "de ",
            "\xEEncredere ", "(sau ", "nevoia) ", "unui ", "echilibru ", "interior, ",
            "\xEEntre ", "oameni ", "apropiati. ",
        };
        std::string bytes;
        bytes.reserve(kSize + 4096);
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        auto textLine = [&](std::size_t length) {
            std::string line;
            while (line.size() < length)
                line += kWords[next() % std::size(kWords)];
            if (next() % 50 == 0)
                line += "*76 ";
            return line;
        };
        int pair = 0;
        while (bytes.size() < kSize - 1024) {
            int first = 0;
            int second = 0;
            do {
                first = pair / 8 % 8;
                second = pair % 8;
                ++pair;
            } while (first == second || (first == kFirst && second == kSecond));
            bytes += '*';
            bytes += static_cast<char>('0' + first);
            bytes += static_cast<char>('0' + second);
            bytes += " 000 ";
            bytes += textLine(40 + next() % 40);
            bytes += "\r\n";
            const unsigned lines = 2 + next() % 5;
            for (unsigned i = 0; i < lines; ++i) {
                bytes += textLine(60 + next() % 30);
                if (i + 1 == lines)
                    bytes += '#';
                bytes += "\r\n";
            }
        }
        bytes += "*76 150 The wanted record, the last of the file,\r\n";
        bytes += "with a second line\r\nand a third, which ends it.#\r\n";
        size = bytes.size();

        std::ofstream out(directory / fileName, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write the large interpretation file");
    }
};

void BM_LookupReadFloor(benchmark::State& state)
{
    const TLargeFile& file = TLargeFile::Get();
    const std::filesystem::path path = file.directory / file.fileName;
    std::vector<char> buffer;
    ReadWholeFile(path, buffer);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWholeFile(path, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
}

void BM_LookupAddLines(benchmark::State& state)
{
    const TLargeFile& file = TLargeFile::Get();
    TReportLines lines;
    for (auto _ : state) {
        lines.clear();
        AddLines(file.directory, file.fileName, TLargeFile::kFirst, TLargeFile::kSecond, '.',
                 lines);
        benchmark::DoNotOptimize(lines.data());
    }
    if (lines.size() != 4)
        state.SkipWithError("AddLines did not find the last record");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
}

const std::filesystem::path kDataDirectory = TEVRANI_DATA_DIR;

void BM_AssemblyReadFloor(benchmark::State& state)
{
    std::vector<char> buffer;
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            for (const std::string_view name : InterpretationFileNames)
                benchmark::DoNotOptimize(ReadWholeFile(kDataDirectory / std::string(name), buffer));
        }
    }
}

void BM_AssemblyReport(benchmark::State& state)
{
    // Two different orders, so the ten lookups land on ten different records.
    const TPreferenceOrder selection1 = {3, 1, 2, 4, 5, 0, 6, 7};
    const TPreferenceOrder selection2 = {1, 3, 2, 4, 5, 6, 0, 7};
    TReportLines lines;
    for (auto _ : state) {
        lines.clear();
        AssembleReport(selection1, selection2, kDataDirectory, '.', lines);
        benchmark::DoNotOptimize(lines.data());
    }
    if (lines.size() < 43)
        state.SkipWithError("the report is incomplete");
}

} // namespace

BENCHMARK(BM_LookupReadFloor)->Name(kLookupFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupAddLines)->Name(kLookupAddLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyReadFloor)->Name(kAssemblyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssemblyReport)->Name(kAssemblyReport)->Unit(benchmark::kMicrosecond);
