// RessourceSpawner: puts resources onto the field over time once switched on, at the next point of a
// shuffled cycle of spawn points, at a fixed interval or (in difficulty mode) one that slides from easy to
// hard as the scene's time passes; and one interaction object per wave from the second wave on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

class RessourceSpawner : public reef::Component {
  public:
    /// Spawning is on (GM::StartGame sets it).
    bool spawnObjects = false;
    /// What the periodic spawning picks from.
    std::vector<reef::Template> ressources;
    std::vector<reef::Ref<reef::Transform>> startSpawnSpots;
    /// The fixed interval (normal mode), seconds.
    float spawnRessourceEvery = 0.0f;
    /// Difficulty mode: the interval follows the difficulty.
    bool isGoblin = false;
    /// Seconds after the scene load at which the difficulty reaches 1.
    float timeToMaxDifficulty = 0.0f;
    /// Interval at difficulty 0 and at difficulty 1, seconds.
    float easyDifficulty = 0.0f;
    float hardDifficulty = 0.0f;
    /// Countdown to the next periodic spawn.
    float timeBtwSpawn = 0.0f;
    /// Interaction objects, handed out in list order.
    std::vector<reef::Template> _interactionObjects;
    int32_t _interactionObjectIndex = 0;
    std::vector<reef::Vec3> _randomizedSpawnPoints;
    int32_t _currentSpawnPointIndex = 0;

    /// Spawns the next interaction object (the wave spawner calls it from the second wave on).
    void SpawnInteraction();
    /// The scene's scaled time over timeToMaxDifficulty, within 0..1.
    float GetDifficultyPercent() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    /// The next point of the shuffled cycle (none once every spawn point is gone).
    std::optional<reef::Vec3> GetNextSpawnPoint();
};

}  // namespace tidekeep
