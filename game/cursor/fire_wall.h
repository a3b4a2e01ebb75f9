// FireWall: one patch of fire laid by the cursor. It shrinks to _minScale over all but the last two
// seconds of its life, rests there, and goes after _timeToDie seconds in all, unless a unit walks into
// it first and puts it out (an enemy doing so catches fire).
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace reef {
class ParticleEmitter;
}

namespace tidekeep {

class FireWall : public reef::Component {
  public:
    /// Whole life of a wall in seconds.
    float _timeToDie = 10.0f;
    /// The uniform scale the wall shrinks to.
    float _minScale = 0.4f;
    /// The wall's flames (not read).
    std::vector<reef::Ref<reef::ParticleEmitter>> _particles;

    /// Seconds the wall rests at _minScale before it goes.
    static constexpr float kRestSeconds = 2.0f;

    /// Puts the wall out at once (its shrinking stops without completing).
    void DestroyWall();

    void OnStart() override;
};

}  // namespace tidekeep
