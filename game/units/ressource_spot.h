// RessourceSpot: a place a villager harvests. Each unit of work pays gold (plus the harvest modifier)
// and mana and plays the gathering sound; after startHp of them the spot is used up and removed. Its
// remaining-ticks bar shows from the first tick on.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/units/i_resource_base.h"

namespace reef {
class Slider;
}

namespace tidekeep {

class RessourceSpawner;

class RessourceSpot : public reef::Component, public IResourceBase {
  public:
    /// Ticks left before the spot is used up (startHp from the first frame on).
    int32_t hp = 0;
    /// Ticks the spot holds.
    int32_t startHp = 0;
    /// Gold paid per tick, before ConfigNumber::WanKuangShouYi.
    int32_t goldGainPerHit = 0;
    /// Mana paid per tick.
    int32_t manaGainPerHit = 0;
    /// The remaining-ticks bar; hidden (by the scene) until the first tick.
    reef::Ref<reef::Slider> hpSlider;
    /// The scene's resource spawner, found before the first frame; kept, not used.
    reef::Ref<RessourceSpawner> ressourceSpawner;
    /// Played on every tick.
    reef::AudioClipRef gatherSound;

    /// One tick: one less left, then gold, mana and the sound. It pays in full even when none was left.
    void HandleResourceTick() override;

    void OnCreate() override;
    void OnStart() override;
    /// Shows the bar once worked on; removes the spot once used up.
    void OnUpdate() override;
};

}  // namespace tidekeep
