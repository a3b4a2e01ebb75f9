// Start-up cost of the game's art and sound: the sprite atlas (glyphs and drawn shapes) and the whole
// sound bank (every music track and effect synthesized), as the desktop program makes them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/app/log.h"
#include "game/audio/sound_bank.h"
#include "platform/sdl/art/art_atlas.h"

namespace {

void BM_SoundBank(benchmark::State& state) {
    reef::Log log("bench", false);
    for (auto _ : state) {
        reef::ClipLibrary library;
        tidekeep::BuildSoundBank(library, log);
        benchmark::DoNotOptimize(library.size());
    }
}
BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArtAtlas(benchmark::State& state) {
    SDL_Init(0);
    TTF_Init();
    reef::Log log("bench", false);
    const reef::platform::ArtFonts fonts = reef::platform::ArtFonts::Locate();
    for (auto _ : state) {
        reef::SpriteCatalog catalog;
        SDL_Surface* atlas = reef::platform::BuildArtAtlasSurface(catalog, fonts, log);
        benchmark::DoNotOptimize(atlas);
        SDL_FreeSurface(atlas);
    }
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_ArtAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
