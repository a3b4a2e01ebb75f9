// Runs benchmarks each in a process of its own, so that no figure depends on what ran before it: a
// benchmark that follows others would otherwise run in the heap, caches and process-wide counters they
// left behind (a pool of tweens made after 300,000 objects came and went costs twice what it costs in a
// fresh program).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace reef::bench {

/// What a child process reports of one run: the benchmark's name, its arguments, its counters, and
/// (for an aggregate of repetitions) the aggregate's name ("median", "mean", ...; empty for a plain run).
struct RunRecord {
    std::string name, args, aggregate;
    double realSeconds = 0, cpuSeconds = 0;  // per iteration
    std::map<std::string, double> counters;
};

/// Whether the command line picks benchmarks itself (--benchmark_filter): then the caller runs them in
/// this process as usual.
bool FilterGiven(int argc, char** argv);

/// Runs the benchmarks matching each of `filters` (a --benchmark_filter expression each) in a child
/// process of its own, one after another. Each child prints its own console report; every run it
/// makes comes back to `sink` here. The rest of the command line goes to every child. Returns 0, or 1
/// if a child could not be started or failed.
int RunEachApart(int argc, char** argv, const std::vector<std::string>& filters,
                 const std::function<void(const RunRecord&)>& sink);

}  // namespace reef::bench
