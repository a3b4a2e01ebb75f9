// Flickable: marks a unit the cursor may flick (it sits next to the unit's UnitBehaviour and collider).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class Flickable : public reef::Component {
  public:
    /// Does nothing: the flick itself is UnitBehaviour::GetFlicked.
    void Flick() {}
};

}  // namespace tidekeep
