// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and peak memory: the program's window against a bare Qt main window with a menu
// bar, each started as a fresh process of tevrani-startup-harness on the offscreen platform,
// in the folder of the shipped interpretation files. One iteration is one process; its time is
// from just before the process is made to the first paint event of its window.

#include "bench/BenchNames.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>

using namespace tevrani;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct THarnessRun {
    bool ok = false;
    long long startedAt = 0;
    std::map<std::string, long long> values;  // what the harness printed, by name
};

THarnessRun RunHarness(const char* mode)
{
    THarnessRun run;
    int out[2];
    if (::pipe(out) != 0)
        return run;
    run.startedAt = MonotonicNs();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(TEVRANI_DATA_DIR) != 0)
            ::_exit(127);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(TEVRANI_HARNESS_PATH, TEVRANI_HARNESS_PATH, mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (child < 0) {
        ::close(out[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(text);
    std::string name;
    long long value = 0;
    while (lines >> name >> value)
        run.values[name] = value;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.values.count("first_paint_ns") &&
             run.values.count("peak_kib");
    return run;
}

void BM_Startup(benchmark::State& state, const char* mode)
{
    long long peakKiB = 0;
    for (auto _ : state) {
        const THarnessRun run = RunHarness(mode);
        if (!run.ok) {
            state.SkipWithError("the harness failed: run tevrani-startup-harness by hand in data/");
            break;
        }
        state.SetIterationTime(
            static_cast<double>(run.values.at("first_paint_ns") - run.startedAt) * 1e-9);
        peakKiB = run.values.at("peak_kib");
    }
    state.counters[kPeakCounter] = static_cast<double>(peakKiB);
}

// One process per iteration, several repetitions, so the median is over fresh processes.
constexpr int kProcessesPerMode = 15;

const bool kRegistered = [] {
    for (const auto& [name, mode] : {std::pair{kStartupBare, "bare"},
                                     std::pair{kStartupProgram, "program"}}) {
        benchmark::RegisterBenchmark(name, BM_Startup, mode)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kProcessesPerMode)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
