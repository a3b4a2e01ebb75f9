// Cost of the render and audio models' per-frame work: keeping the draw list sorted while units re-sort
// themselves by height, simulating particle emitters, and mixing voices for the audio device. Each one
// also reports the heap allocations per frame in steady state (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace {

reef::EngineConfig Quiet() {
    reef::EngineConfig config;
    config.logToStderr = false;
    return config;
}

// N sprites; every frame a tenth of them move a little in sorting order, as units walking up and down
// the field do, then the platform reads the draw list.
void BM_DrawListWithWalkingUnits(benchmark::State& state) {
    reef::Engine engine(Quiet());
    const auto n = static_cast<int>(state.range(0));
    std::vector<reef::SpriteRenderer*> sprites;
    engine.render().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& s = engine.CreateObject("unit").Add<reef::SpriteRenderer>();
        s.SetSortOrder(engine.random().Range(-500, 500));
        sprites.push_back(&s);
    }
    (void)engine.render().DrawList();
    uint64_t frames = 0;
    const uint64_t before = reef::bench::AllocationCount();
    for (auto _ : state) {
        for (int k = 0; k < n / 10; ++k) {
            reef::SpriteRenderer& s = *sprites[static_cast<size_t>(engine.random().Range(0, n))];
            s.SetSortOrder(s.sortOrder() + engine.random().Range(-2, 3));
        }
        benchmark::DoNotOptimize(engine.render().DrawList().data());
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(reef::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(static_cast<int64_t>(frames) * n);
}
BENCHMARK(BM_DrawListWithWalkingUnits)->Arg(500)->Arg(5000);

// E emitters of 200 living particles each, one render step per iteration.
void BM_ParticleStep(benchmark::State& state) {
    reef::Engine engine(Quiet());
    const auto emitters = static_cast<int>(state.range(0));
    {
        reef::World::BuildScope scope(engine.world());
        for (int i = 0; i < emitters; ++i) {
            auto& e = engine.CreateObject("fire").Add<reef::ParticleEmitter>();
            e.rateOverTime = 200;
            e.startLifetime = {0.5f, 1.5f};
            e.startSpeed = {0.5f, 2.0f};
            e.radius = 0.5f;
            e.gravity = -1.0f;
        }
    }
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);  // reach the steady population
    uint64_t frames = 0;
    const uint64_t before = reef::bench::AllocationCount();
    for (auto _ : state) {
        engine.render().Update(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(reef::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["particles"] = static_cast<double>(engine.render().particleEmitters()[0]->particleCount());
}
BENCHMARK(BM_ParticleStep)->Arg(1)->Arg(20);

// V looping voices at assorted pitches, mixed 800 stereo frames (one 60 Hz frame at 48 kHz) at a time.
void BM_MixVoices(benchmark::State& state) {
    reef::Engine engine(Quiet());
    auto clip = std::make_shared<reef::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 44100;
    for (int i = 0; i < 44100; ++i) clip->samples.push_back(static_cast<float>(i % 100) / 100.0f - 0.5f);
    const auto voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto& s = engine.CreateObject("voice").Add<reef::AudioSource>();
        s.SetClip(clip);
        s.SetLoop(true);
        s.SetVolume(0.1f);
        s.SetPitch(0.5f + 0.05f * static_cast<float>(i));
        s.Play();
    }
    std::vector<float> out(800 * 2);
    uint64_t frames = 0;
    const uint64_t before = reef::bench::AllocationCount();
    for (auto _ : state) {
        engine.audio().Render(out.data(), 800, 48000);
        benchmark::DoNotOptimize(out.data());
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(reef::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(static_cast<int64_t>(frames) * 800 * voices);
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
