// Cost of an engine frame with N objects that each have one update hook, N waiting timed sequences, N
// running tweens, and N sequences that resume every frame, for N = 1,000, 10,000 and 100,000; and of
// reading the world positions of N objects five levels deep (chains of five) beside reading their local
// positions, with nothing moved and with every chain's root moved each frame. Prints the nanoseconds per
// object, the ratio of the cost per object at 100,000 to that at 10,000 (linear cost gives about 1.0),
// the heap allocations per frame in steady state (the goal for waiting sequences and tweens is none),
// and the cost of a world position over a local one (goal: at most 2 with nothing moved).
//
// Each benchmark runs in a process of its own (unless --benchmark_filter picks some, which then run
// here in turn), so none depends on what ran before it, and each figure is the median of five
// repetitions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/isolated_runs.h"
#include "engine/core/transform.h"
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

// Chains of five objects, root first; `objects` lists every one in creation order.
struct Chains {
    static constexpr int kDepth = 5;
    reef::Engine engine{Quiet{}.Config()};
    std::vector<reef::Transform*> objects, roots;
    explicit Chains(int n) {
        for (int c = 0; c < n / kDepth; ++c) {
            reef::Transform* parent = nullptr;
            for (int level = 0; level < kDepth; ++level) {
                reef::Transform& t = engine.CreateObject("link", parent).transform();
                t.SetLocalPosition({0.5f, 0.25f * static_cast<float>(level), 0});
                t.SetLocalRotation(reef::Quat::FromZ(10.0f * static_cast<float>(level)));
                t.SetLocalScale({1.1f, 0.9f, 1});
                if (!parent) roots.push_back(&t);
                objects.push_back(&t);
                parent = &t;
            }
        }
    }
};

template <class Read>
void ReadPositions(benchmark::State& state, bool moveRoots, Read read) {
    const auto n = static_cast<int>(state.range(0));
    Chains chains(n);
    float x = 0;
    for (reef::Transform* t : chains.objects) x += read(*t);  // settle: every value worked out once
    const uint64_t before = reef::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        if (moveRoots) {
            const float step = static_cast<float>(frames % 2) * 0.01f;
            for (reef::Transform* r : chains.roots) r->SetLocalPosition({step, 0, 0});
        }
        for (reef::Transform* t : chains.objects) x += read(*t);
        benchmark::DoNotOptimize(x);
        ++frames;
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(chains.objects.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(reef::bench::AllocationCount() - before) /
                                         static_cast<double>(frames ? frames : 1);
}

void BM_LocalPositions(benchmark::State& state) {
    ReadPositions(state, false, [](const reef::Transform& t) { return t.localPosition().x; });
}
void BM_WorldPositions(benchmark::State& state) {
    ReadPositions(state, false, [](const reef::Transform& t) { return t.position().x; });
}
void BM_WorldPositionsRootsMoved(benchmark::State& state) {
    ReadPositions(state, true, [](const reef::Transform& t) { return t.position().x; });
}

constexpr const char* kFamilies[] = {
    "BM_UpdateHooks",    "BM_WaitingSequences", "BM_ResumingSequences",       "BM_Tweens",
    "BM_LocalPositions", "BM_WorldPositions",   "BM_WorldPositionsRootsMoved"};
constexpr int kSizes[] = {1000, 10000, 100000};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->MinTime(0.2);
}
BENCHMARK(BM_UpdateHooks)->Apply(Sizes);
BENCHMARK(BM_WaitingSequences)->Apply(Sizes);
BENCHMARK(BM_ResumingSequences)->Apply(Sizes);
BENCHMARK(BM_Tweens)->Apply(Sizes);
BENCHMARK(BM_LocalPositions)->Apply(Sizes);
BENCHMARK(BM_WorldPositions)->Apply(Sizes);
BENCHMARK(BM_WorldPositionsRootsMoved)->Apply(Sizes);

// Keeps the median per-object cost of each benchmark to print the growth ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            reef::bench::RunRecord record{
                r.run_name.function_name, r.run_name.args, r.aggregate_name, 0, 0, {}};
            for (const auto& [key, counter] : r.counters) record.counters[key] = counter.value;
            Take(record);
        }
    }
    void Take(const reef::bench::RunRecord& r) {
        if (r.aggregate != "median") return;
        auto it = r.counters.find("ns_per_object");
        if (it == r.counters.end()) return;
        m_perObject[r.name][r.args] = it->second * 1e9;  // the counter is in seconds per object
        m_allocs[r.name][r.args] = r.counters.at("allocs_per_frame");
    }
    void PrintSummary() const {
        std::printf("\n%-28s %14s %14s %14s %12s %18s\n", "frame with N of (median)", "ns/obj 1k",
                    "ns/obj 10k", "ns/obj 100k", "100k/10k", "allocs/frame 100k");
        for (const auto& [name, byArg] : m_perObject) {
            auto get = [&](const char* a) {
                auto it = byArg.find(a);
                return it == byArg.end() ? 0.0 : it->second;
            };
            const double k1 = get("1000"), k10 = get("10000"), k100 = get("100000");
            const auto allocIt = m_allocs.at(name).find("100000");
            std::printf("%-28s %14.2f %14.2f %14.2f %12.3f %18.3f\n", name.c_str(), k1, k10, k100,
                        k10 > 0 ? k100 / k10 : 0.0,
                        allocIt == m_allocs.at(name).end() ? 0.0 : allocIt->second);
        }
        const auto at = [&](const char* name, const char* n) {
            const auto a = m_perObject.find(name);
            if (a == m_perObject.end()) return 0.0;
            const auto b = a->second.find(n);
            return b == a->second.end() ? 0.0 : b->second;
        };
        const double local = at("BM_LocalPositions", "100000");
        if (local > 0)
            std::printf(
                "\nworld position over local position, 100,000 objects five deep: %.2f with nothing moved, "
                "%.2f with every root moved each frame\n",
                at("BM_WorldPositions", "100000") / local,
                at("BM_WorldPositionsRootsMoved", "100000") / local);
    }

  private:
    std::map<std::string, std::map<std::string, double>> m_perObject;
    std::map<std::string, std::map<std::string, double>> m_allocs;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reef::bench::FilterGiven(argc, argv)) {
        std::vector<std::string> each;
        for (const char* family : kFamilies)
            for (int n : kSizes)
                each.push_back(std::string("^") + family + "/" + std::to_string(n) + "(/|$)");
        const int status = reef::bench::RunEachApart(
            argc, argv, each, [&](const reef::bench::RunRecord& r) { reporter.Take(r); });
        reporter.PrintSummary();
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
