// SortingOrderByY: sets its own object's sprite renderer's sorting order from the object's height every
// frame, at a resolution of 0.1 world units (for large, slow things such as the castle and the towers).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class SortingOrderByY : public reef::Component {
  public:
    /// The order last applied: minus the world y x 10 cut towards zero.
    int sortingOrder = 0;
    /// The sprite renderer of this object (found before the first frame).
    reef::Ref<reef::SpriteRenderer> spriteRenderer;

    /// The order for a world height `y`: -(y x 10 cut towards zero), held to the range of int.
    static int OrderFor(float y) { return reef::math::TruncToInt(y * -10.0f); }

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
