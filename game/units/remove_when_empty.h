// RemoveWhenEmpty: takes a player's group away once its last unit (a child carrying a UnitBehaviour) is
// gone, so that no empty ring is left on the field to pick up and carry.
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class RemoveWhenEmpty final : public reef::Component {
  public:
    /// Destroys the group in the first frame in which none of its children is a unit.
    void OnUpdate() override;
};

}  // namespace tidekeep
