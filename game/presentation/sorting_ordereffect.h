// SortingOrdereffect: the sorting by height of SortingOrder for an effect made of several renderers
// (sprites, flames, particles): every listed renderer gets the same order every frame.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace reef {
class Renderer;
}

namespace tidekeep {

class SortingOrdereffect : public reef::Component {
  public:
    /// Sorting is on (set at assembly).
    bool isSet = false;
    /// The renderers that share the order, in the order they are updated.
    std::vector<reef::Ref<reef::Renderer>> sprite;
    /// The order last applied: the world y x -100, cut towards zero.
    int sortOrder = 0;

    /// Computes the order from the height now and applies it to every listed renderer.
    void SetSortOrder();

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
