// Bullet: flies straight ahead (along its own right-pointing axis) and is gone after its lifetime. What
// it does on contact comes from its template (a UnitBehaviour that dies on impact, with its damage).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class Bullet : public reef::Component {
  public:
    /// World units per second.
    float speed = 0.0f;
    /// Seconds from the first frame to the bullet's end.
    float lifeTime = 0.0f;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
