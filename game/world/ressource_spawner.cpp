/*
 * Periodic resources and interaction objects take their points from one shuffled list through one
 * shared index, so a spawn of either kind moves the other along the cycle. OnStart fills that
 * list, and both kinds of spawn are noted in SpawnJournal.
 */
#include "game/world/ressource_spawner.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/world/spawn_points.h"

namespace tidekeep {

void RessourceSpawner::OnCreate() {
    Require(ressources, "ressources");
    Require(_interactionObjects, "_interactionObjects");
    Require(startSpawnSpots, "startSpawnSpots");
    if (isGoblin)
        RequireThat(timeToMaxDifficulty > 0.0f, "timeToMaxDifficulty", "must be above 0 in difficulty mode");
}

void RessourceSpawner::OnStart() {
    _randomizedSpawnPoints = ShuffleSpawnPoints(startSpawnSpots, engine().random());
}

std::optional<reef::Vec3> RessourceSpawner::GetNextSpawnPoint() {
    return NextSpawnPoint(_randomizedSpawnPoints, _currentSpawnPointIndex);
}

float RessourceSpawner::GetDifficultyPercent() const {
    // Counts from the scene load, not from the moment spawning is switched on, so the first
    // interval may already be shorter than the easy one.
    const auto since = static_cast<float>(engine().time().SinceSceneLoad());
    return reef::math::ClampUnit(since / timeToMaxDifficulty);
}

void RessourceSpawner::OnUpdate() {
    if (!spawnObjects) return;
    // The point is dereferenced below without a test, which relies on this check for an empty
    // list.
    if (timeBtwSpawn <= 0.0f && !_randomizedSpawnPoints.empty()) {
        // From 10 s easy to 4 s hard, a difficulty of 0.5 gives 10 - 6 * 0.5 = 7 s.
        timeBtwSpawn = isGoblin ? easyDifficulty + (hardDifficulty - easyDifficulty) * GetDifficultyPercent()
                                : spawnRessourceEvery;
        const auto pick =
            static_cast<size_t>(engine().random().Range(0, static_cast<int>(ressources.size())));
        const reef::Vec3 at = *GetNextSpawnPoint();
        engine().Instantiate(ressources[pick], at, reef::Quat::Identity());
        SpawnJournal::Note(ressources[pick], at);
    } else {
        timeBtwSpawn -= engine().time().DeltaTime();
    }
}

void RessourceSpawner::SpawnInteraction() {
    const auto count = static_cast<int32_t>(_interactionObjects.size());
    // The index only grows and the remainder wraps it: with three objects, index 4 picks element
    // 1.
    const reef::Template& tpl = _interactionObjects[static_cast<size_t>(_interactionObjectIndex % count)];
    _interactionObjectIndex += 1;
    if (const auto at = GetNextSpawnPoint()) {
        engine().Instantiate(tpl, *at, reef::Quat::Identity());
        SpawnJournal::Note(tpl, *at);
    }
}

}  // namespace tidekeep
