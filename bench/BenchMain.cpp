// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-bench: runs every benchmark, then prints each target as a ratio of two benchmarks of
// this same run, one line each:
//
//   RATIO <name>: <value> (<what it compares>) target <op> <limit> PASS|FAIL
//
// Unless told otherwise on the command line, every benchmark is repeated and the repetitions of
// all benchmarks are run in random interleaved order, so that a disturbance of the machine falls
// on both sides of a ratio; each side is the median of its repetitions. Exits 1 when a target
// is missed or a benchmark failed. Google Benchmark's own flags are accepted.

#include "bench/BenchNames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace tevrani;

namespace {

// The median of each benchmark as the run reports it (or its only run, without repetitions).
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    struct TResult {
        double seconds = 0;  // real (or manual) time of one iteration
        std::map<std::string, double> counters;
        bool failed = false;
    };
    std::map<std::string, TResult> results;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                results[name].failed = true;
            } else if (median || single) {
                TResult& result = results[name];
                result.seconds = run.GetAdjustedRealTime() /
                                 benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [counter, value] : run.counters)
                    result.counters[counter] = value.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct TRatio {
    const char* name;
    const char* numerator;
    const char* denominator;
    bool memory;        // peak memory instead of time
    bool throughput;    // the ratio of throughputs: denominator time over numerator time
    bool atLeast;       // the target is a lower bound
    double limit;
    const char* what;
};

constexpr TRatio kRatios[] = {
    {"lookup", kLookupAddLines, kLookupFloor, false, true, true, 0.45,
     "AddLines throughput on 64 MiB, last record / throughput of reading the file"},
    {"assembly", kAssemblyReport, kAssemblyFloor, false, false, false, 3.0,
     "ten lookups of one report / reading the five files twice"},
    {"pdf", kPdfReport, kPdfPlain, false, false, false, 1.5,
     "one whole PDF report / Qt setting its text as plain paragraphs, A4"},
    {"startup", kStartupProgram, kStartupBare, false, false, false, 1.2,
     "process start to first paint: program / bare main window"},
    {"peak-memory", kStartupProgram, kStartupBare, true, false, false, 1.2,
     "peak resident memory: program after a whole test / bare main window"},
};

std::string Figure(const TCollectingReporter::TResult& result, bool memory)
{
    char text[64];
    if (memory)
        std::snprintf(text, sizeof text, "%.0f KiB", result.counters.count(kPeakCounter)
                                                          ? result.counters.at(kPeakCounter)
                                                          : 0.0);
    else if (result.seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", result.seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", result.seconds * 1e6);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // The defaults of a measuring run; flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=7";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = true;
    std::printf("\n");
    for (const TRatio& ratio : kRatios) {
        const auto top = reporter.results.find(ratio.numerator);
        const auto bottom = reporter.results.find(ratio.denominator);
        if (top == reporter.results.end() || bottom == reporter.results.end())
            continue;  // filtered out of this run
        if (top->second.failed || bottom->second.failed) {
            std::printf("RATIO %s: no figure (a benchmark failed) FAIL\n", ratio.name);
            allMet = false;
            continue;
        }
        double value = 0;
        if (ratio.memory)
            value = top->second.counters[kPeakCounter] / bottom->second.counters[kPeakCounter];
        else if (ratio.throughput)
            value = bottom->second.seconds / top->second.seconds;
        else
            value = top->second.seconds / bottom->second.seconds;
        const bool met = ratio.atLeast ? value >= ratio.limit : value <= ratio.limit;
        allMet = allMet && met;
        std::printf("RATIO %s: %.2f (%s: %s / %s) target %s %.2f %s\n", ratio.name, value,
                    ratio.what, Figure(top->second, ratio.memory).c_str(),
                    Figure(bottom->second, ratio.memory).c_str(), ratio.atLeast ? ">=" : "<=",
                    ratio.limit, met ? "PASS" : "FAIL");
    }
    return allMet ? 0 : 1;
}
