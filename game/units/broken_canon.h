// BrokenCanon: a cannon that villagers repair by working on it like a resource. It drops into place
// (created large, it shrinks to its size with a slight overshoot); each work tick brings its repair bar
// closer to full, and at the last one a working cannon takes its place. Ticks after that do nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/units/i_resource_base.h"

namespace reef {
class Slider;
}

namespace tidekeep {

class BrokenCanon : public reef::Component, public IResourceBase {
  public:
    // --- fields, as the template sets them ---------------------------------------------------------
    /// The working cannon that replaces it (a template carrying a Canon).
    reef::Template _canonPrefab;
    /// Work ticks the repair takes.
    int32_t _repairPointsRequired = 10;
    /// Uniform scale it is created at.
    float _spawnSizeMultiplier = 3.0f;
    /// Seconds of the shrink to its own size.
    float _spawnScaleSpeed = 0.2f;
    /// Ticks still needed (set at creation).
    int32_t _currentRepairRemaining = 0;
    /// The working cannon has been made.
    bool _repaired = false;
    /// The repair's progress, 0 to 1.
    reef::Ref<reef::Slider> _repairSlider;

    /// One tick of repair work (a villager's); the last one puts a working cannon in its place.
    void HandleResourceTick() override;

    void OnCreate() override;
};

}  // namespace tidekeep
