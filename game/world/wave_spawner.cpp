/*
 * Runs the battle as two coroutines: WaveSequence loops through attack and lull, and at each wave
 * starts WaveText, which fades the banner in and out beside it. OnStart has to fill the shuffled
 * point list before a wave can place enemies. waveNum links the parts: it picks the music, sets
 * the number and pace of the spawns and appears in the banner. GameOver leaves it as it is.
 */
#include "game/world/wave_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/music_manager.h"
#include "game/cursor/fire_effect.h"
#include "game/world/ressource_spawner.h"
#include "game/world/spawn_points.h"

namespace tidekeep {

std::string WaveSpawner::BannerText(int32_t n) {
    return "-关卡 " + std::to_string(n) + "-";
}

void WaveSpawner::OnCreate() {
    Require(goblinTypes, "goblinTypes");
    Require(spawnSpots, "spawnSpots");
    Require(waveMusic, "waveMusic");
    Require(peaceMusic, "peaceMusic");
    Require(_resourceSpawner, "_resourceSpawner");
    Require(partAttack, "partAttack");
    Require(partSafe, "partSafe");
    Require(waveCount, "waveCount");
    Require(waveImage, "waveImage");
    Require(waveLight, "waveLight");
    Instance = this;
}

void WaveSpawner::OnStart() {
    // The positions are read once, here; a spot that moves later does not change them.
    _randomizedSpawnPoints = ShuffleSpawnPoints(spawnSpots, engine().random());
    waveCount->owner().SetActiveFlag(false);
    waveImage->owner().SetActiveFlag(false);
}

std::optional<reef::Vec3> WaveSpawner::GetNextSpawnPoint() {
    return NextSpawnPoint(_randomizedSpawnPoints, _currentSpawnPointIndex);
}

void WaveSpawner::StartGame() {
    StartRoutine(WaveSequence());
    for (const auto& fire : fireEffects)
        if (fire) fire->DeactivateFire();
}

void WaveSpawner::GameOver() {
    StopAllRoutines();
}

static void PlayMusicClip(const reef::AudioClipRef& clip) {
    // Without a music manager the waves go on, only without this music.
    if (MusicManager::instance) MusicManager::instance->PlayMusic(clip, true);
}

reef::Routine WaveSpawner::WaveSequence() {
    // The very first wave starts at once; a sequence started after earlier waves waits waveDelay
    // first.
    co_await reef::Seconds(waveNum == 0 ? 0.0f : waveDelay);
    for (;;) {
        // waveNum still counts the earlier waves here, so it serves as a zero-based index: with 3
        // clips, wave 5 takes min(2, 4) = 2.
        PlayMusicClip(waveMusic[static_cast<size_t>(
            std::min<int32_t>(static_cast<int32_t>(waveMusic.size()) - 1, waveNum))]);
        if (waveNum >= 1) _resourceSpawner->SpawnInteraction();
        waveNum += 1;
        StartRoutine(WaveText());
        spawnCount = static_cast<int32_t>(std::lround(static_cast<float>(2 * waveNum)));
        // The gap shrinks towards half a second: 2.5 s in wave 1, 1 s in wave 4.
        unitDelay = 2.0f / static_cast<float>(waveNum) + 0.5f;
        partAttack->Play();
        partSafe->Stop();

        for (int32_t j = 0; j <= spawnCount; ++j) {
            const auto pick =
                static_cast<size_t>(engine().random().Range(0, static_cast<int>(goblinTypes.size())));
            // Without a point nothing is made, but the wave keeps its timing.
            if (const auto at = GetNextSpawnPoint()) {
                engine().Instantiate(goblinTypes[pick], *at, reef::Quat::Identity());
                SpawnJournal::Note(goblinTypes[pick], *at);
            }
            co_await reef::Seconds(unitDelay);
        }

        co_await reef::Seconds(8.0f);
        partAttack->Stop();
        partSafe->Play();
        co_await reef::Seconds(1.0f);
        // waveNum has gone up since the wave music was chosen, hence the - 1.
        PlayMusicClip(peaceMusic[static_cast<size_t>(
            std::min<int32_t>(static_cast<int32_t>(peaceMusic.size()) - 1, waveNum - 1))]);
        co_await reef::Seconds(waveDelay);
    }
}

void WaveSpawner::SetBannerAlpha(float alpha) {
    const reef::Color c = reef::Color::White().WithAlpha(alpha);
    waveCount->color = c;
    waveLight->color = c;
    waveImage->color = c;
}

reef::Routine WaveSpawner::WaveText() {
    waveCount->owner().SetActiveFlag(true);
    waveImage->owner().SetActiveFlag(true);
    waveCount->text = BannerText(waveNum);
    // Fade in, hold and fade out take about 4 s, less than the 9 s of fixed pauses in a wave, so
    // the banners of one sequence do not overlap.
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine().time().DeltaTime();
        SetBannerAlpha(t);
        co_await reef::NextFrame{};
    }
    co_await reef::Seconds(2.0f);
    t = 1.0f;
    while (t > 0.0f) {
        t -= engine().time().DeltaTime();
        SetBannerAlpha(t);
        co_await reef::NextFrame{};
    }
    waveImage->owner().SetActiveFlag(false);
    waveCount->owner().SetActiveFlag(false);
}

}  // namespace tidekeep
