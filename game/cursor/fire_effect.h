// FireEffect: a decorative fire with an idle and an active particle look.
#pragma once

#include "engine/core/component.h"

namespace reef {
class ParticleEmitter;
}

namespace tidekeep {

class FireEffect : public reef::Component {
  public:
    reef::Ref<reef::ParticleEmitter> partIdle;
    reef::Ref<reef::ParticleEmitter> partActive;

    /// The active look: idle stops, active plays.
    void ActivateFire();
    /// The idle look: idle plays, active stops.
    void DeactivateFire();

    void OnCreate() override;
};

}  // namespace tidekeep
