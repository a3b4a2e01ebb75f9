// BombFactory: a place villagers work at (a harvestable object) that makes bombs. Every time enough work
// ticks have been done it puts a new bomb on its first free placement; the more bombs already wait
// there, the more work the next one takes (10 ticks with none waiting, 20 with one, 40 with two, 60 with
// three, with the initial values). After _bombsBeforeDestroy bombs it is used up and removed; its bombs
// stay on the field.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/units/i_resource_base.h"

namespace reef {
class Slider;
}

namespace tidekeep {

class Bomb;

class BombFactory : public reef::Component, public IResourceBase {
  public:
    /// A place where a bomb appears, and the bomb waiting there.
    struct BombPlacement {
        /// Where the bomb is put.
        reef::Ref<reef::Transform> Point;
        /// The bomb waiting there; the placement is free when it is empty or its bomb is gone.
        reef::Ref<Bomb> Holding;
        bool IsFree() const;
    };

    // --- fields, as the template sets them ---------------------------------------------------------
    /// The places where bombs appear, in priority order.
    std::vector<BombPlacement> _spawnPoints;
    /// The bomb made (a template carrying a Bomb).
    reef::Template _bombPrefab;
    /// Work ticks per bomb while no bomb waits.
    float _baseWorkPointsRequired = 10.0f;
    /// Growth of the work per waiting bomb.
    float _timeMultiplier = 2.0f;
    /// Uniform scale the factory is first shown at; it shrinks to 1.
    float _spawnSizeMultiplier = 3.0f;
    /// Seconds of the pop-in.
    float _spawnScaleSpeed = 0.2f;
    /// Bombs made before the factory is removed.
    int32_t _bombsBeforeDestroy = 4;
    /// Ticks since the last bomb.
    int32_t _currentWorkPoints = 0;
    /// Ticks the next bomb needs, recomputed every frame.
    float _workPointsRequired = 0.0f;
    /// Bombs made so far.
    int32_t _bombsMade = 0;
    /// The progress of the next bomb, 0 to 1.
    reef::Ref<reef::Slider> _workSlider;

    // --- operations --------------------------------------------------------------------------------
    /// One tick of work (a villager's): counts it, shows the progress and, when the work is done and a
    /// placement is free, makes a bomb there.
    void HandleResourceTick() override;
    /// Frees the first placement that holds `bomb` (for a bomb taken away).
    void PickupBomb(const Bomb& bomb);

    void OnCreate() override;
    void OnUpdate() override;

  private:
    void UpdateWorkPointsRequired();
};

}  // namespace tidekeep
