// Cost of a physics frame (frame step 3) with N moving trigger colliders, N = 1,000, 4,000 and 16,000,
// beside a bare Box2D world that steps the same bodies the same way in the same run.
//
// The battlefield: units in lanes 0.8 apart, 2 apart within a lane, radius 0.5, neighbouring lanes walking
// in opposite directions at about 3 m/s and wrapping round at the field's ends. The field grows with N so
// the density stays the same: about 0.6 overlapping pairs per unit, and about 5% of the units enter and
// as many leave a contact every frame. Our frame: every unit's transform is moved, then Physics2D::Step,
// which places the bodies, steps Box2D and hands enter, stay and exit callbacks to a counting component on
// each unit. The bare frame: SetTransform on every body and b2World::Step with a listener that counts
// begins and ends. Both worlds are set up alike (no gravity, no sleep, no continuous collision, sensors).
//
// Printed at the end: nanoseconds per collider for each N, the ratio of our frame to the bare one (goal
// at most 1.15), the growth of our cost per collider from 1,000 to 16,000 (goal at most 1.3; the bare
// world's own growth beside it), and heap allocations per frame in steady state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"

// --- allocation counting for the whole program ---------------------------------------------------
namespace {
std::atomic<uint64_t> g_allocations{0};
}

// GCC warns when it inlines these replacements next to a new-expression; they are the matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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

void Report(benchmark::State& state, int n, uint64_t allocs, uint64_t frames, double enters) {
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
    state.counters["enters_per_frame"] = enters / static_cast<double>(frames ? frames : 1);
}

void BM_OurPhysicsFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    reef::EngineConfig config;
    config.logToStderr = false;
    reef::Engine engine(config);
    Field field(n);
    std::vector<reef::Transform*> units;
    std::vector<Counter*> counters;
    for (int i = 0; i < n; ++i) {
        reef::GameObject& g = engine.CreateObject("unit");
        const auto k = static_cast<size_t>(i);
        g.transform().SetLocalPosition({field.x[k], field.y[k], 0});
        auto& c = g.AddComponent<reef::CircleCollider2D>();
        c.SetRadius(kRadius);
        c.SetTrigger(true);
        counters.push_back(&g.AddComponent<Counter>());
        units.push_back(&g.transform());
    }
    reef::Physics2D& physics = engine.physics();
    auto frame = [&] {
        field.Advance();
        for (size_t k = 0; k < units.size(); ++k) units[k]->SetLocalPosition({field.x[k], field.y[k], 0});
        physics.Step(kDt);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    int entersBefore = 0;
    for (Counter* c : counters) entersBefore += c->enters;
    const uint64_t before = g_allocations.load();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const uint64_t allocs = g_allocations.load() - before;
    int enters = 0;
    for (Counter* c : counters) enters += c->enters;
    // Each pair's enter reaches both of its units.
    Report(state, n, allocs, frames, static_cast<double>(enters - entersBefore) / 2.0);
    state.counters["pairs"] = static_cast<double>(physics.ActivePairCount());
}

struct BareListener : b2ContactListener {
    uint64_t begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

void BM_BareBox2DFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Field field(n);
    b2World world(b2Vec2(0.0f, 0.0f));
    BareListener listener;
    world.SetContactListener(&listener);
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    world.SetWarmStarting(false);
    std::vector<b2Body*> bodies;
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
    auto frame = [&] {
        field.Advance();
        for (size_t k = 0; k < bodies.size(); ++k)
            bodies[k]->SetTransform(b2Vec2(field.x[k], field.y[k]), 0.0f);
        world.Step(kDt, 1, 1);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const uint64_t beginsBefore = listener.begins;
    const uint64_t before = g_allocations.load();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const uint64_t allocs = g_allocations.load() - before;
    Report(state, n, allocs, frames, static_cast<double>(listener.begins - beginsBefore));
    state.counters["pairs"] = static_cast<double>(world.GetContactCount());
}

// Interleaved, so that a change in the machine's load hits both sides of each ratio alike.
BENCHMARK(BM_OurPhysicsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPhysicsFrame)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPhysicsFrame)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DFrame)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Keeps the best per-collider cost of each run (the least disturbed repetition) for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            const std::string name = r.run_name.function_name;
            const int n = std::stoi(r.run_name.args);
            const double ns = r.counters.at("ns_per_collider").value * 1e9;  // the counter is in seconds
            auto [it, fresh] = m_perCollider[name].emplace(n, ns);
            if (!fresh && ns < it->second) it->second = ns;
            m_allocs[name][n] = r.counters.at("allocs_per_frame").value;
        }
    }
    void PrintSummary() const {
        const auto ours = m_perCollider.find("BM_OurPhysicsFrame");
        const auto bare = m_perCollider.find("BM_BareBox2DFrame");
        if (ours == m_perCollider.end() || bare == m_perCollider.end()) return;
        std::printf("\n%8s %16s %16s %14s %20s\n", "N", "ours ns/collider", "bare ns/collider", "ours / bare",
                    "ours allocs/frame");
        for (const auto& [n, ns] : ours->second) {
            const auto b = bare->second.find(n);
            const double bareNs = b == bare->second.end() ? 0.0 : b->second;
            std::printf("%8d %16.1f %16.1f %14.3f %20.2f\n", n, ns, bareNs, bareNs > 0 ? ns / bareNs : 0.0,
                        m_allocs.at("BM_OurPhysicsFrame").at(n));
        }
        auto growth = [](const std::map<int, double>& m) {
            const auto lo = m.find(1000), hi = m.find(16000);
            return lo == m.end() || hi == m.end() || lo->second <= 0 ? 0.0 : hi->second / lo->second;
        };
        std::printf("growth of the cost per collider, 1,000 -> 16,000: ours %.3f, bare Box2D %.3f\n",
                    growth(ours->second), growth(bare->second));
    }

  private:
    std::map<std::string, std::map<int, double>> m_perCollider;
    std::map<std::string, std::map<int, double>> m_allocs;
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
