// Villager: a harvester. While it touches something harvestable (an IResourceBase: a resource spot, a
// broken cannon, a bomb factory) it does one unit of work on it, then pauses; so it works on one thing at
// a time, once per pause plus at most one physics step.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/units/i_resource_base.h"

namespace tidekeep {

class Villager : public reef::Component {
  public:
    /// Seconds of game time to wait after each unit of work.
    float _timeBtwCollect = 2.0f;
    /// The harvestable object touched last (empty when none, or when it is gone).
    reef::Ref<IResourceBase> _currentResourceSpot;
    /// No pause is running.
    bool _canCollect = true;
    /// Units of work done so far (what shows it counts them).
    int workDone = 0;
    /// Held for the scene; the harvested object plays its own sound.
    reef::AudioClipRef _gatherSound;

    /// One unit of work on the current object, then the pause. Its first steps run in the call.
    reef::Routine CollectResources();

    /// On every physics step of a contact: remembers what it touches, and works on it when ready.
    void OnTriggerStay(reef::Collider2D& other) override;
};

}  // namespace tidekeep
