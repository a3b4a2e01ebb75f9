// Cost of a physics frame (frame step 3) with N moving trigger colliders, N = 1,000, 4,000 and 16,000,
// beside a bare Box2D world that steps the same bodies the same way in the same run; and a crowd of 1,000
// units of one side on one spot beside the same 1,000 spread apart.
//
// The battlefield: units in lanes 0.8 apart, 2 apart within a lane, radius 0.5, neighbouring lanes walking
// in opposite directions at about 3 m/s and wrapping round at the field's ends. The field grows with N so
// the density stays the same: about 0.7 overlapping pairs per unit, and about 50 pairs per 1,000 units
// begin (and as many end) every frame. Our frame: every unit's transform is moved, then Physics2D::Step,
// which places the colliders, finds the pairs and hands enter, stay and exit callbacks to a counting
// component on each unit. The bare frame: SetTransform on every body and b2World::Step with a listener that
// counts begins and ends. Both worlds are set up alike (no gravity, no sleep, no continuous collision,
// sensors).
//
// Each world runs alone, and both run paired: a frame of each in turn, each timed on its own, so that
// the machine's other load falls on both sides of the ratio alike (the figure to trust on a busy
// machine). Printed at the end: nanoseconds per collider for each N, the ratio of our frame to the bare
// one (goal at most 0.5), the growth of our cost per collider from 1,000 to 16,000 (goal at most 1.3;
// the bare world's own growth beside it), and heap allocations per frame in steady state.
//
// The crowd: 1,000 units on a layer that does not pair with itself (fish of one side), each circling a
// little every frame, either all within half a unit of one spot (every one overlapping every other) or
// on a square lattice 2 apart (none overlapping). Goal: the crowd costs about what the spread does.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;
constexpr float kLaneGap = 0.8f;
constexpr float kUnitGap = 2.0f;
constexpr int kUnitsPerLane = 50;
constexpr int kWarmUpFrames = 30;

// The units' walk, shared by both worlds so that they see the same contacts.
struct Field {
    explicit Field(int n) : x(static_cast<size_t>(n)), y(x.size()), v(x.size()) {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> jitter(0.0f, kUnitGap);
        std::uniform_real_distribution<float> speed(2.5f, 3.5f);
        for (int i = 0; i < n; ++i) {
            const int lane = i / kUnitsPerLane, slot = i % kUnitsPerLane;
            const auto k = static_cast<size_t>(i);
            x[k] = static_cast<float>(slot) * kUnitGap + jitter(rng) * 0.5f;
            y[k] = static_cast<float>(lane) * kLaneGap;
            v[k] = (lane % 2 == 0 ? 1.0f : -1.0f) * speed(rng);
        }
    }
    void Advance() {
        for (size_t k = 0; k < x.size(); ++k) {
            float nx = x[k] + v[k] * kDt;
            if (nx >= width) nx -= width;
            if (nx < 0.0f) nx += width;
            x[k] = nx;
        }
    }
    std::vector<float> x, y, v;
    float width = kUnitsPerLane * kUnitGap;
};

struct Counter : reef::Component {
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(reef::Collider2D&) override { ++enters; }
    void OnTriggerStay(reef::Collider2D&) override { ++stays; }
    void OnTriggerExit(reef::Collider2D&) override { ++exits; }
};

// Our world: objects with a trigger circle and a counting component, moved through their transforms.
struct OurWorld {
    explicit OurWorld(int n) : engine(Config()), field(n) {
        for (int i = 0; i < n; ++i) {
            reef::GameObject& g = engine.CreateObject("unit");
            const auto k = static_cast<size_t>(i);
            g.transform().SetLocalPosition({field.x[k], field.y[k], 0});
            auto& c = g.Add<reef::CircleCollider2D>();
            c.SetRadius(kRadius);
            c.FireTrigger(true);
            counters.push_back(&g.Add<Counter>());
            units.push_back(&g.transform());
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    static reef::EngineConfig Config() {
        reef::EngineConfig config;
        config.logToStderr = false;
        return config;
    }
    void Frame() {
        field.Advance();
        for (size_t k = 0; k < units.size(); ++k) units[k]->SetLocalPosition({field.x[k], field.y[k], 0});
        engine.physics().Step(kDt);
    }
    /// Pairs entered so far (each pair's enter reaches both of its units).
    double Enters() const {
        double sum = 0;
        for (const Counter* c : counters) sum += c->enters;
        return sum / 2.0;
    }
    reef::Engine engine;
    Field field;
    std::vector<reef::Transform*> units;
    std::vector<Counter*> counters;
};

struct BareListener : b2ContactListener {
    uint64_t begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

// The bare world: the same bodies, set up as Physics2D sets up its own, placed straight from the walk.
struct BareWorld {
    explicit BareWorld(int n) : world(b2Vec2(0.0f, 0.0f)), field(n) {
        world.SetContactListener(&listener);
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetWarmStarting(false);
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(field.x[k], field.y[k]);
            def.allowSleep = false;
            def.fixedRotation = true;
            def.gravityScale = 0.0f;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            body->CreateFixture(&fd);
            bodies.push_back(body);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        field.Advance();
        for (size_t k = 0; k < bodies.size(); ++k)
            bodies[k]->SetTransform(b2Vec2(field.x[k], field.y[k]), 0.0f);
        world.Step(kDt, 1, 1);
    }
    double Enters() const { return static_cast<double>(listener.begins); }
    b2World world;
    BareListener listener;
    Field field;
    std::vector<b2Body*> bodies;
};

template <class World>
void RunAlone(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world(n);
    const double entersBefore = world.Enters();
    const uint64_t before = reef::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    const double f = static_cast<double>(frames ? frames : 1);
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(reef::bench::AllocationCount() - before) / f;
    state.counters["enters_per_frame"] = (world.Enters() - entersBefore) / f;
}

void BM_OurPhysicsFrame(benchmark::State& state) {
    RunAlone<OurWorld>(state);
}
void BM_BareBox2DFrame(benchmark::State& state) {
    RunAlone<BareWorld>(state);
}

// Both worlds in one loop, a frame of each in turn, each timed on its own: whatever the machine's other
// load does, it falls on both sides of the ratio alike.
void BM_PairedFrames(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    OurWorld ours(n);
    BareWorld bare(n);
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Frame();
        const auto t1 = Clock::now();
        bare.Frame();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations() ? state.iterations() : 1);
    const auto ns = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / frames / static_cast<double>(n);
    };
    state.counters["ours_ns_per_collider"] = ns(oursTime);
    state.counters["bare_ns_per_collider"] = ns(bareTime);
    state.counters["ratio"] = ns(bareTime) > 0 ? ns(oursTime) / ns(bareTime) : 0.0;
}

// One side's units, crowded on one spot or spread apart, on a layer that does not pair with itself.
struct Crowd {
    static constexpr int kUnits = 1000;
    static constexpr int kSide = 9;
    explicit Crowd(bool crowded) : engine(OurWorld::Config()) {
        engine.physics().SetLayersPair(kSide, kSide, false);
        std::mt19937 rng(777);
        std::uniform_real_distribution<float> spot(-0.25f, 0.25f);
        for (int i = 0; i < kUnits; ++i) {
            reef::GameObject& g = engine.CreateObject("fish");
            g.SetLayer(kSide);
            const float x = crowded ? spot(rng) : static_cast<float>(i % 32) * 2.0f;
            const float y = crowded ? spot(rng) : static_cast<float>(i / 32) * 2.0f;
            home.push_back({x, y});
            g.transform().SetLocalPosition({x, y, 0});
            auto& c = g.Add<reef::CircleCollider2D>();
            c.SetRadius(kRadius);
            c.FireTrigger(true);
            counters.push_back(&g.Add<Counter>());
            units.push_back(&g.transform());
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        ++frame;
        const float t = static_cast<float>(frame) * kDt;
        for (size_t k = 0; k < units.size(); ++k) {
            const float phase = t * 3.0f + static_cast<float>(k);
            units[k]->SetLocalPosition(
                {home[k].x + 0.05f * std::cos(phase), home[k].y + 0.05f * std::sin(phase), 0});
        }
        engine.physics().Step(kDt);
    }
    reef::Engine engine;
    std::vector<reef::Vec2> home;
    std::vector<reef::Transform*> units;
    std::vector<Counter*> counters;
    int frame = 0;
};

void BM_SameSideCrowd(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    for (auto _ : state) crowd.Frame();
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(Crowd::kUnits),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(crowd.engine.physics().ActivePairCount());
}

// Interleaved, so that a change in the machine's load hits both sides of each ratio alike.
BENCHMARK(BM_OurPhysicsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPhysicsFrame)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPhysicsFrame)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFrames)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
// 0: spread apart, 1: crowded on one spot.
BENCHMARK(BM_SameSideCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps the best per-collider cost of each run (the least disturbed repetition) and the paired
// measurements (their median over repetitions) for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            const std::string name = r.run_name.function_name;
            const int n = std::stoi(r.run_name.args);
            if (name == "BM_SameSideCrowd") {
                const double ns = r.counters.at("ns_per_collider").value * 1e9;
                auto [it, fresh] = m_crowd.emplace(n, ns);
                if (!fresh && ns < it->second) it->second = ns;
                continue;
            }
            if (name == "BM_PairedFrames") {
                m_paired[n].push_back({r.counters.at("ours_ns_per_collider").value,
                                       r.counters.at("bare_ns_per_collider").value,
                                       r.counters.at("ratio").value});
                continue;
            }
            const double ns = r.counters.at("ns_per_collider").value * 1e9;  // the counter is in seconds
            auto [it, fresh] = m_perCollider[name].emplace(n, ns);
            if (!fresh && ns < it->second) it->second = ns;
            m_allocs[name][n] = r.counters.at("allocs_per_frame").value;
        }
    }
    void PrintSummary() const {
        auto growth = [](const std::map<int, double>& m) {
            const auto lo = m.find(1000), hi = m.find(16000);
            return lo == m.end() || hi == m.end() || lo->second <= 0 ? 0.0 : hi->second / lo->second;
        };
        const auto ours = m_perCollider.find("BM_OurPhysicsFrame");
        const auto bare = m_perCollider.find("BM_BareBox2DFrame");
        if (ours != m_perCollider.end() && bare != m_perCollider.end()) {
            std::printf("\nRun alone (best repetition):\n%8s %16s %16s %14s %20s\n", "N", "ours ns/collider",
                        "bare ns/collider", "ours / bare", "ours allocs/frame");
            for (const auto& [n, ns] : ours->second) {
                const auto b = bare->second.find(n);
                const double bareNs = b == bare->second.end() ? 0.0 : b->second;
                std::printf("%8d %16.1f %16.1f %14.3f %20.2f\n", n, ns, bareNs,
                            bareNs > 0 ? ns / bareNs : 0.0, m_allocs.at("BM_OurPhysicsFrame").at(n));
            }
            std::printf("growth of the cost per collider, 1,000 -> 16,000: ours %.3f, bare Box2D %.3f\n",
                        growth(ours->second), growth(bare->second));
        }
        if (!m_paired.empty()) {
            std::map<int, double> oursMedian, bareMedian;
            std::printf("\nPaired, a frame of each in turn (median of repetitions):\n%8s %16s %16s %14s\n",
                        "N", "ours ns/collider", "bare ns/collider", "ours / bare");
            for (const auto& [n, samples] : m_paired) {
                const Paired m = Median(samples);
                oursMedian[n] = m.ours;
                bareMedian[n] = m.bare;
                std::printf("%8d %16.1f %16.1f %14.3f\n", n, m.ours, m.bare, m.ratio);
            }
            std::printf("growth of the cost per collider, 1,000 -> 16,000: ours %.3f, bare Box2D %.3f\n",
                        growth(oursMedian), growth(bareMedian));
        }
        if (m_crowd.count(0) && m_crowd.count(1) && m_crowd.at(0) > 0) {
            std::printf(
                "\nOne side's 1,000 units (best repetition): spread %.1f ns/collider, crowded %.1f "
                "ns/collider, crowded / spread %.3f\n",
                m_crowd.at(0), m_crowd.at(1), m_crowd.at(1) / m_crowd.at(0));
        }
    }

  private:
    struct Paired {
        double ours, bare, ratio;
    };
    static Paired Median(std::vector<Paired> v) {
        auto mid = [&](double Paired::*field) {
            std::vector<double> x;
            for (const Paired& p : v) x.push_back(p.*field);
            std::sort(x.begin(), x.end());
            return x[x.size() / 2];
        };
        return {mid(&Paired::ours), mid(&Paired::bare), mid(&Paired::ratio)};
    }
    std::map<std::string, std::map<int, double>> m_perCollider;
    std::map<std::string, std::map<int, double>> m_allocs;
    std::map<int, std::vector<Paired>> m_paired;
    std::map<int, double> m_crowd;  // 0 spread, 1 crowded: best ns per collider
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
