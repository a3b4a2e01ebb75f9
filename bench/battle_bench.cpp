// Cost of a tick of the skirmish, the whole engine frame as the headless program runs it (input, time,
// physics, hooks, sequences, tweens, particles, destruction; no drawing), replaying a recorded input log
// with its seed. Two spans of that battle are timed:
//   waves 8 and 9: ticks 11,900 to 14,900, the busiest of the battle (about 30 fish on the field);
//   lost: ticks 16,000 to 17,000, after the castle fell and the battle froze (time scale 0).
// Each repetition builds the battle anew and plays it up to the span untimed, so no figure depends on
// what ran before it. Printed per span: microseconds per tick (the median and the best of the
// repetitions), how many times faster than real time that is (a tick is 1/60 s), and heap allocations
// per tick. Goal for waves 8 and 9: at least 1,600 times real time.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_world.h"
#include "game/audio/sound_bank.h"
#include "game/battle/battle_trace.h"
#include "game/scenes/skirmish_scene.h"
#include "platform/sdl/art/art_atlas.h"

namespace {

constexpr float kTick = 1.0f / 60.0f;
constexpr uint64_t kSeed = 3;

struct Span {
    const char* name;
    uint64_t from, to;  // ticks already run when the clock starts and stops
};
constexpr Span kSpans[] = {{"waves 8 and 9", 11900, 14900}, {"lost", 16000, 17000}};

std::string ReadLog() {
    std::ifstream in(TIDEKEEP_BENCH_DATA "/skirmish_seed3.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The skirmish as the headless program plays it: the game's sounds and art, the recorded input.
struct Battle {
    reef::Engine engine{Config()};
    reef::ScriptedInput script;
    uint64_t ticks = 0;
    bool ok = false;

    static reef::EngineConfig Config() {
        reef::EngineConfig c;
        c.seed = kSeed;
        c.logToStderr = false;
        return c;
    }
    Battle() {
        tidekeep::RegisterSkirmishScene(engine);
        tidekeep::BuildSoundBank(engine.clips(), engine.log());
        SDL_Surface* atlas = reef::platform::BuildArtAtlasSurface(
            engine.render().sprites(), reef::platform::ArtFonts::Locate(), engine.log());
        if (atlas) SDL_FreeSurface(atlas);
        if (!script.LoadLog(ReadLog()).empty()) return;
        engine.input().SetSource(&script);
        ok = engine.LoadSceneImmediately(tidekeep::kSkirmishScene);
    }
    ~Battle() { engine.input().SetSource(nullptr); }
    void RunTo(uint64_t tick) {
        for (; ticks < tick; ++ticks) engine.Tick(kTick);
    }
};

// The timed ticks, in a function of their own so that a profiler can count only them:
//   valgrind --tool=callgrind --toggle-collect='*PlayTimedSpan*' build/battle_bench
//   --benchmark_filter=BM_SkirmishTick/0 --benchmark_repetitions=1
[[gnu::noinline]] void PlayTimedSpan(Battle& battle, uint64_t to) {
    battle.RunTo(to);
}

void BM_SkirmishTick(benchmark::State& state) {
    const Span& span = kSpans[state.range(0)];
    uint64_t allocations = 0, timedTicks = 0;
    std::string stateAtStart;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle;
        if (!battle.ok) {
            state.SkipWithError("the skirmish or its input log could not be loaded");
            return;
        }
        battle.RunTo(span.from);
        stateAtStart = tidekeep::BattleTraceLine(battle.engine, battle.ticks);
        const uint64_t before = reef::bench::AllocationCount();
        state.ResumeTiming();
        PlayTimedSpan(battle, span.to);
        state.PauseTiming();
        allocations += reef::bench::AllocationCount() - before;
        timedTicks += span.to - span.from;
        state.ResumeTiming();
    }
    const double ticksPerIteration = static_cast<double>(span.to - span.from);
    state.counters["us_per_tick"] = benchmark::Counter(
        ticksPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(timedTicks ? timedTicks : 1);
    state.SetLabel(span.name);
    if (state.thread_index() == 0 && state.range(0) == 0)
        std::fprintf(stderr, "at the start: %s\n", stateAtStart.c_str());
}
BENCHMARK(BM_SkirmishTick)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Keeps each repetition's cost per tick and prints the median and the best of each span.
class TickReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate || r.error_occurred) continue;
            const int span = std::stoi(r.run_name.args);
            m_perTick[span].push_back(r.counters.at("us_per_tick").value * 1e6);  // the counter is in seconds
            m_allocs[span] = r.counters.at("allocs_per_tick").value;
        }
    }
    void PrintSummary() const {
        std::printf("\n%-16s %16s %16s %22s %16s\n", "skirmish span", "us/tick median", "us/tick best",
                    "x real time (median)", "allocs/tick");
        for (const auto& [span, samples] : m_perTick) {
            std::vector<double> v = samples;
            std::sort(v.begin(), v.end());
            const double median = v[v.size() / 2];
            const double realTime = (1e6 / 60.0) / median;
            std::printf("%-16s %16.2f %16.2f %22.0f %16.2f\n", kSpans[span].name, median, v.front(), realTime,
                        m_allocs.at(span));
        }
    }

  private:
    std::map<int, std::vector<double>> m_perTick;
    std::map<int, double> m_allocs;
};

}  // namespace

int main(int argc, char** argv) {
    // Headless, as the program's --headless: no display, no audio device; SDL_ttf draws the art.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TickReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
