// Bomb: made by a bomb factory and set off by fire. It waits where it was made until its fuse is lit, by
// a fire wall that touches it or by a press of the burning cursor over it; after the fuse time every
// enemy collider within its radius takes its damage, the explosion shows, the camera shakes and the bomb
// is gone. A lit bomb cannot be lit again nor put out.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

class BombFactory;

class Bomb : public reef::Component {
  public:
    // --- fields, as the template sets them ---------------------------------------------------------
    /// Seconds from lighting to the explosion.
    float _fuseTime = 2.0f;
    /// Played when the fuse is lit.
    reef::AudioClipRef _fuseClip;
    /// Damage dealt to each collider the explosion hits.
    float damage = 0.0f;
    /// Radius of the explosion in world units.
    float explosionRadius = 0.0f;
    /// Made where the bomb explodes.
    reef::Template explosionEffect;
    /// The physics layers the explosion hits (one bit a layer).
    uint32_t enemyLayer = 0;
    /// The fuse burns.
    bool _isLit = false;
    /// The factory that made the bomb (kept; not read).
    reef::Ref<BombFactory> _factory;

    // --- operations --------------------------------------------------------------------------------
    /// Keeps the factory that made the bomb.
    void Init(BombFactory& factory);
    /// Lights the fuse (once): the fuse sound plays and the bomb explodes _fuseTime seconds later.
    void LightFuse();

    void OnCreate() override;
    void OnTriggerEnter(reef::Collider2D& other) override;

  private:
    reef::Routine ExplodeAfterSeconds();
};

}  // namespace tidekeep
