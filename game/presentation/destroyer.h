// Destroyer: removes its object a fixed time after the object's first frame (effects, splats).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class Destroyer : public reef::Component {
  public:
    /// Seconds of game time from the first frame to the object's destruction.
    float lifeTime = 3.0f;

    void OnStart() override;
};

}  // namespace tidekeep
