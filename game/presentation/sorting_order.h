// SortingOrder: draws a sprite in front of whatever stands higher on the battlefield. Once handed a sprite
// renderer (SetSpriteRender), it sets that renderer's sorting order from the object's height every frame,
// at a resolution of 0.01 world units.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class SortingOrder : public reef::Component {
  public:
    /// Sorting is on: a renderer has been handed over.
    bool isSet = false;
    /// The renderer sorted (set through SetSpriteRender only).
    reef::Ref<reef::SpriteRenderer> sprite;
    /// The order last applied: the world y x -100, cut towards zero.
    int sortOrder = 0;

    /// Hands over the renderer to sort and switches sorting on.
    void SetSpriteRender(reef::SpriteRenderer& _sprite);
    /// Computes the order from the height now and applies it.
    void SetSortOrder();
    /// The order for a world height `y`: y x -100, cut towards zero and held to the range of int.
    static int OrderFor(float y) { return reef::math::TruncToInt(y * -100.0f); }

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
