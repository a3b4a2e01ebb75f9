// SpineDevKeys: the developer keys of the spine scene, for trying the castle's damage stages by hand:
// K hits the castle.
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class SpineDevKeys final : public reef::Component {
  public:
    /// The damage of one press of K.
    float hitDamage = 5.0f;

    /// When K goes down, the scene's castle (if any) takes a hit of hitDamage.
    void OnUpdate() override;
};

}  // namespace tidekeep
