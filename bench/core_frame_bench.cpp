// Cost of an engine frame with N objects that each have one update hook, N waiting timed sequences, N
// running tweens, and N sequences that resume every frame, for N = 1,000, 10,000 and 100,000. Prints the
// nanoseconds per object, the ratio of the cost per object at 100,000 to that at 10,000 (linear cost
// gives about 1.0), and the heap allocations per frame in steady state (the goal for waiting sequences
// and tweens is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/engine.h"

namespace {

struct Counter : reef::Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Waiter : reef::Component {
    reef::Routine WaitLong() {
        for (;;) co_await reef::Seconds(1.0e6f);
    }
    reef::Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await reef::NextFrame{};
        }
    }
    int steps = 0;
};

struct Quiet {
    reef::EngineConfig Config() const {
        reef::EngineConfig c;
        c.logToStderr = false;
        return c;
    }
};

constexpr float kDt = 1.0f / 60.0f;

// Runs the timed loop and reports per-object cost and allocations per frame.
template <class Setup>
void RunFrames(benchmark::State& state, Setup setup) {
    const auto n = static_cast<int>(state.range(0));
    reef::Engine engine(Quiet{}.Config());
    setup(engine, n);
    for (int i = 0; i < 3; ++i) engine.Tick(kDt);  // settle: starts, first resumes, list compaction
    const uint64_t before = reef::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        engine.Tick(kDt);
        ++frames;
    }
    const uint64_t allocs = reef::bench::AllocationCount() - before;
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}

void BM_UpdateHooks(benchmark::State& state) {
    RunFrames(state, [](reef::Engine& e, int n) {
        for (int i = 0; i < n; ++i) e.CreateObject("o").Add<Counter>();
    });
}

void BM_WaitingSequences(benchmark::State& state) {
    RunFrames(state, [](reef::Engine& e, int n) {
        for (int i = 0; i < n; ++i) {
            Waiter& w = e.CreateObject("w").Add<Waiter>();
            w.StartRoutine(w.WaitLong());
        }
    });
}

void BM_ResumingSequences(benchmark::State& state) {
    RunFrames(state, [](reef::Engine& e, int n) {
        for (int i = 0; i < n; ++i) {
            Waiter& w = e.CreateObject("w").Add<Waiter>();
            w.StartRoutine(w.EveryFrame());
        }
    });
}

void BM_Tweens(benchmark::State& state) {
    RunFrames(state, [](reef::Engine& e, int n) {
        e.tweens().SetCapacity(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            reef::GameObject& g = e.CreateObject("t");
            e.tweens().MoveTo(g.transform(), {1000, 1000, 0}, 1.0e6f);
        }
    });
}

BENCHMARK(BM_UpdateHooks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaitingSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResumingSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Keeps the per-object cost of each run to print the growth ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            auto it = r.counters.find("ns_per_object");
            if (it == r.counters.end()) continue;
            const std::string name = r.run_name.function_name;
            const std::string arg = r.run_name.args;
            m_perObject[name][arg] = it->second.value * 1e9;  // the counter is in seconds per object
            m_allocs[name][arg] = r.counters.at("allocs_per_frame").value;
        }
    }
    void PrintSummary() const {
        std::printf("\n%-24s %14s %14s %14s %12s %18s\n", "frame with N of", "ns/obj 1k", "ns/obj 10k",
                    "ns/obj 100k", "100k/10k", "allocs/frame 100k");
        for (const auto& [name, byArg] : m_perObject) {
            auto get = [&](const char* a) {
                auto it = byArg.find(a);
                return it == byArg.end() ? 0.0 : it->second;
            };
            const double k1 = get("1000"), k10 = get("10000"), k100 = get("100000");
            const auto allocIt = m_allocs.at(name).find("100000");
            std::printf("%-24s %14.2f %14.2f %14.2f %12.3f %18.3f\n", name.c_str(), k1, k10, k100,
                        k10 > 0 ? k100 / k10 : 0.0,
                        allocIt == m_allocs.at(name).end() ? 0.0 : allocIt->second);
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> m_perObject;
    std::map<std::string, std::map<std::string, double>> m_allocs;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
