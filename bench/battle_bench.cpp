// Cost of a tick of a battle, the whole engine frame as the headless program runs it (input, time,
// physics, hooks, sequences, tweens, particles, destruction; no drawing), replaying a recorded input log
// with its seed; and the memory of a long battle.
//
// The skirmish (bench/data/skirmish_seed3.log, seed 3), two spans:
//   waves 8 and 9: ticks 11,900 to 14,900, the busiest of that battle;
//   lost: ticks 16,000 to 17,000, after the castle fell and the battle froze (time scale 0).
// The battle, the game's own scene, played by the built-in player (bench/data/battle_autoplay_seed1.log,
// recorded with `tidekeep --headless --scene battle --autoplay --seed 1 --frames 20000 --record LOG`, its
// settings in memory): the whole of wave 1, wave 5 and wave 10, each from the tick its wave starts to the
// tick the next one does. Each repetition builds the battle anew and plays it up to the span untimed, so no
// figure depends on what ran before it. Printed per span: microseconds per tick (the median and the best of
// the repetitions), ticks per second and how many times faster than real time that is (a tick is 1/60 s), and
// heap allocations per tick. Goals: skirmish waves 8 and 9 at least 1,600 times real time; the battle at wave
// 10 at least 1,000 times.
//
// The long run: the battle played live by the built-in player (seed 1) for 100 waves, its castle's health
// raised to a million and healed to full before every tick so that it never falls. Resident memory is read at
// the start of every tenth wave and every 600 ticks in between; printed: resident at wave 10, the most
// resident from wave 10 to wave 100, the growth between them (goal: under 5%), and the process's peak. Each
// benchmark runs in a process of its own (bench/support/isolated_runs.h), so the peak is this run's own.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/isolated_runs.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_world.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_bank.h"
#include "game/autoplay/autoplay_player.h"
#include "game/battle/battle_trace.h"
#include "game/scenes/battle_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/skirmish_scene.h"
#include "game/world/castle.h"
#include "game/world/wave_spawner.h"
#include "platform/sdl/art/art_atlas.h"

namespace {

constexpr float kTick = 1.0f / 60.0f;

std::string ReadData(const char* file) {
    std::ifstream in(std::string(TIDEKEEP_BENCH_DATA "/") + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scene as the headless program plays it: the game's sounds and art, input from a recorded log or from
// the built-in player.
struct Battle {
    reef::Engine engine;
    reef::ScriptedInput script;
    std::unique_ptr<reef::InputSource> player;
    uint64_t ticks = 0;
    bool ok = false;

    // Settings in memory, as both logs were recorded.
    static reef::EngineConfig Config(uint64_t seed) {
        reef::EngineConfig c;
        c.seed = seed;
        c.logToStderr = false;
        return c;
    }
    // `log` empty: the built-in player plays.
    Battle(std::string_view scene, uint64_t seed, const std::string& log) : engine(Config(seed)) {
        tidekeep::RegisterGameScenes(engine);
        tidekeep::BuildSoundBank(engine.clips(), engine.log());
        SDL_Surface* atlas = reef::platform::BuildArtAtlasSurface(
            engine.render().sprites(), reef::platform::ArtFonts::Locate(), engine.log());
        if (atlas) SDL_FreeSurface(atlas);
        if (!log.empty() && !script.LoadLog(log).empty()) return;
        ok = engine.LoadSceneImmediately(scene);
        if (log.empty())
            player = std::make_unique<tidekeep::autoplay::AutoplayPlayer>(
                engine, tidekeep::autoplay::Mode::Full, seed);
        engine.input().SetSource(log.empty() ? player.get() : static_cast<reef::InputSource*>(&script));
    }
    ~Battle() { engine.input().SetSource(nullptr); }
    void RunTo(uint64_t tick) {
        for (; ticks < tick; ++ticks) engine.Tick(kTick);
    }
    static int Wave() {
        const tidekeep::WaveSpawner* w = tidekeep::WaveSpawner::Instance.Get();
        return w ? w->WaveNum() : 0;
    }
    // Plays until the wave number is at least `wave`, at most `limit` ticks in all; whether it got there.
    bool RunToWave(int wave, uint64_t limit) {
        while (Wave() < wave && ticks < limit) {
            engine.Tick(kTick);
            ++ticks;
        }
        return Wave() >= wave;
    }
};

// The timed ticks, in functions of their own so that a profiler can count only them:
//   valgrind --tool=callgrind --toggle-collect='*PlayTimed*' build/battle_bench
//   --benchmark_filter='BM_SkirmishTick/0'
[[gnu::noinline]] void PlayTimedSpan(Battle& battle, uint64_t to) {
    battle.RunTo(to);
}
[[gnu::noinline]] void PlayTimedWave(Battle& battle, int wave, uint64_t limit) {
    battle.RunToWave(wave + 1, limit);
}

// --- the skirmish ---------------------------------------------------------------------------------

struct Span {
    const char* name;
    uint64_t from, to;  // ticks already run when the clock starts and stops
};
constexpr Span kSpans[] = {{"skirmish waves 8 and 9", 11900, 14900}, {"skirmish lost", 16000, 17000}};
constexpr uint64_t kSkirmishSeed = 3;

void BM_SkirmishTick(benchmark::State& state) {
    const Span& span = kSpans[state.range(0)];
    const std::string log = ReadData("skirmish_seed3.log");
    uint64_t allocations = 0, timedTicks = 0;
    std::string stateAtStart;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(tidekeep::kSkirmishScene, kSkirmishSeed, log);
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
    state.counters["ticks"] = static_cast<double>(span.to - span.from);
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(span.to - span.from),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(timedTicks ? timedTicks : 1);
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

// --- the battle, from the built-in player's recorded log ----------------------------------------------

constexpr uint64_t kBattleSeed = 1;
// More ticks than the recorded log reaches wave 11 in; a wave that never comes stops the run there.
constexpr uint64_t kBattleLimit = 20000;

void BM_BattleWave(benchmark::State& state) {
    const int wave = static_cast<int>(state.range(0));
    const std::string log = ReadData("battle_autoplay_seed1.log");
    uint64_t allocations = 0, timedTicks = 0, ticksPerWave = 0;
    std::string stateAtStart;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(tidekeep::kBattleScene, kBattleSeed, log);
        if (!battle.ok || !battle.RunToWave(wave, kBattleLimit)) {
            state.SkipWithError("the battle, its input log or the wave could not be reached");
            return;
        }
        stateAtStart = tidekeep::BattleTraceLine(battle.engine, battle.ticks);
        const uint64_t from = battle.ticks;
        const uint64_t before = reef::bench::AllocationCount();
        state.ResumeTiming();
        PlayTimedWave(battle, wave, kBattleLimit);
        state.PauseTiming();
        allocations += reef::bench::AllocationCount() - before;
        ticksPerWave = battle.ticks - from;
        timedTicks += ticksPerWave;
        if (battle.Wave() <= wave) {
            state.SkipWithError("the recorded battle ends before the wave does");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["ticks"] = static_cast<double>(ticksPerWave);
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(ticksPerWave),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(timedTicks ? timedTicks : 1);
    if (state.thread_index() == 0) std::fprintf(stderr, "wave %d starts: %s\n", wave, stateAtStart.c_str());
}
BENCHMARK(BM_BattleWave)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// --- the long run ----------------------------------------------------------------------------------

// Resident memory now and at its peak, KiB, from /proc/self/status (0 where it cannot be read).
struct Resident {
    double now = 0, peak = 0;
};
Resident ReadResident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) r.now = std::stod(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) r.peak = std::stod(line.substr(6));
    }
    return r;
}

constexpr int kLongRunWaves = 100;
// The castle's health in the long run: no wave's hits in one tick come near it.
constexpr float kLongRunCastle = 1.0e6f;
// Far more ticks than 100 waves take: a stalled battle stops here.
constexpr uint64_t kLongRunLimit = 2'000'000;

void BM_BattleLongRun(benchmark::State& state) {
    double atWave10 = 0, mostFrom10 = 0, atWave100 = 0;
    uint64_t ticks = 0;
    for (auto _ : state) {
        Battle battle(tidekeep::kBattleScene, kBattleSeed, "");
        if (!battle.ok) {
            state.SkipWithError("the battle could not be loaded");
            return;
        }
        int nextReport = 10;
        while (battle.ticks < kLongRunLimit) {
            const int wave = Battle::Wave();
            if (wave >= nextReport || (wave >= 10 && battle.ticks % 600 == 0)) {
                const double now = ReadResident().now;
                if (wave >= 10) mostFrom10 = std::max(mostFrom10, now);
                if (wave >= nextReport) {
                    if (nextReport == 10) atWave10 = now;
                    std::fprintf(stderr, "long run: wave %3d at tick %7llu, resident %.1f MiB\n", wave,
                                 static_cast<unsigned long long>(battle.ticks), now / 1024.0);
                    nextReport += 10;
                }
                if (wave >= kLongRunWaves) {
                    atWave100 = now;
                    break;
                }
            }
            if (tidekeep::Castle* castle = tidekeep::Castle::Instance.Get()) {
                if (castle->dead) {
                    state.SkipWithError("the castle fell in the long run");
                    return;
                }
                // A castle a million strong (once it has set its own full health), healed to full.
                if (castle->startedGame && castle->healthbar->maximum() < kLongRunCastle)
                    castle->healthbar->SetMaximum(kLongRunCastle);
                castle->Heal(kLongRunCastle);
            }
            battle.engine.Tick(kTick);
            ++battle.ticks;
        }
        ticks = battle.ticks;
        if (atWave100 == 0) {
            state.SkipWithError("the long run did not reach wave 100");
            return;
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["rss_wave10_kib"] = atWave10;
    state.counters["rss_wave100_kib"] = atWave100;
    state.counters["rss_most_10_to_100_kib"] = mostFrom10;
    state.counters["rss_peak_kib"] = ReadResident().peak;
}
BENCHMARK(BM_BattleLongRun)->Iterations(1)->Repetitions(1)->UseRealTime()->Unit(benchmark::kSecond);

// --- the summary ---------------------------------------------------------------------------------

const char* RowName(const std::string& name, const std::string& args) {
    if (name == "BM_SkirmishTick") return args == "0" ? kSpans[0].name : kSpans[1].name;
    if (name == "BM_BattleWave")
        return args == "1" ? "battle wave 1" : args == "5" ? "battle wave 5" : "battle wave 10";
    return nullptr;
}

// Keeps each repetition's cost per tick and the long run's memory, and prints them at the end.
class Summary {
  public:
    void Take(const reef::bench::RunRecord& r) {
        if (!r.aggregate.empty()) return;
        if (r.name == "BM_BattleLongRun") {
            m_longRun = r.counters;
            return;
        }
        const char* row = RowName(r.name, r.args);
        const auto it = r.counters.find("us_per_tick");
        if (!row || it == r.counters.end()) return;
        if (m_perTick.find(row) == m_perTick.end()) m_order.push_back(row);
        m_perTick[row].push_back(it->second * 1e6);  // the counter is in seconds
        m_allocs[row] = r.counters.at("allocs_per_tick");
        m_ticks[row] = r.counters.at("ticks");
    }
    void Print() const {
        std::printf("\n%-24s %8s %12s %12s %14s %16s %12s\n", "span", "ticks", "us/tick med", "us/tick best",
                    "ticks/s (med)", "x real (median)", "allocs/tick");
        for (const std::string& row : m_order) {
            std::vector<double> v = m_perTick.at(row);
            std::sort(v.begin(), v.end());
            const double median = v[v.size() / 2];
            std::printf("%-24s %8.0f %12.2f %12.2f %14.0f %16.0f %12.2f\n", row.c_str(), m_ticks.at(row),
                        median, v.front(), 1e6 / median, (1e6 / 60.0) / median, m_allocs.at(row));
        }
        if (!m_longRun.empty()) {
            auto mib = [&](const char* key) {
                const auto it = m_longRun.find(key);
                return it == m_longRun.end() ? 0.0 : it->second / 1024.0;
            };
            const double at10 = mib("rss_wave10_kib"), most = mib("rss_most_10_to_100_kib");
            std::printf(
                "\nlong run, 100 waves (%.0f ticks): resident %.1f MiB at wave 10, %.1f MiB at wave 100, at "
                "most "
                "%.1f MiB from wave 10 to 100 (growth %.1f%%); peak of the process %.1f MiB\n",
                m_longRun.count("ticks") ? m_longRun.at("ticks") : 0.0, at10, mib("rss_wave100_kib"), most,
                at10 > 0 ? (most / at10 - 1.0) * 100.0 : 0.0, mib("rss_peak_kib"));
        }
    }

  private:
    std::vector<std::string> m_order;
    std::map<std::string, std::vector<double>> m_perTick;
    std::map<std::string, double> m_allocs, m_ticks;
    std::map<std::string, double> m_longRun;
};

// The console report, and every run handed to the summary (when the benchmarks run in this process).
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    explicit SummaryReporter(Summary& summary) : m_summary(summary) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            reef::bench::RunRecord record{r.run_name.function_name,
                                          r.run_name.args,
                                          r.run_type == Run::RT_Aggregate ? r.aggregate_name : "",
                                          0,
                                          0,
                                          {}};
            for (const auto& [key, counter] : r.counters) record.counters[key] = counter.value;
            m_summary.Take(record);
        }
    }

  private:
    Summary& m_summary;
};

}  // namespace

int main(int argc, char** argv) {
    // As the program: large blocks go back to the system when freed (platform/sdl/desktop_app.cpp).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Headless, as the program's --headless: no display, no audio device; SDL_ttf draws the art. Set up
    // before the benchmarks' own processes are forked, which inherit it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    Summary summary;
    int status = 0;
    if (!reef::bench::FilterGiven(argc, argv)) {
        const std::vector<std::string> each = {"^BM_SkirmishTick/0/", "^BM_SkirmishTick/1/",
                                               "^BM_BattleWave/1/",   "^BM_BattleWave/5/",
                                               "^BM_BattleWave/10/",  "^BM_BattleLongRun"};
        status = reef::bench::RunEachApart(argc, argv, each,
                                           [&](const reef::bench::RunRecord& r) { summary.Take(r); });
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        SummaryReporter reporter(summary);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }
    summary.Print();
    TTF_Quit();
    SDL_Quit();
    return status;
}
