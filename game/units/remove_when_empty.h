// RemoveWhenEmpty: takes a player's group away once its last unit (a child carrying a UnitBehaviour) is
// gone, so that no empty ring is left on the field to pick up and carry.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tidekeep {

class RemoveWhenEmpty final : public reef::Component {
  public:
    /// Destroys the group in the first frame in which none of its children is a unit.
    void OnUpdate() override;

  private:
    /// The child found to be a unit last time. While it is still a child, the group is not empty and no
    /// other child need be looked at (a component stays on its object for the object's whole life).
    reef::Ref<reef::GameObject> m_unit;
};

}  // namespace tidekeep
