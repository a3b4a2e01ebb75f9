// LoopScrollIcon: the index of one item view of the recycling scroll list (UILoopScroll). The list adds
// it to each view it makes; whenever the view lands in a cell, the list sets the cell's data index here
// and the owner's item callback fills the view.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace reef {
class Transform;
}

namespace tidekeep {

class LoopScrollIcon final : public reef::Component {
  public:
    /// The owner's item callback: (this view's transform, data index).
    std::function<void(reef::Transform&, int32_t)> indexFunc;
    /// The data index this view shows.
    int32_t _index = 0;

    /// Shows data index `index`: remembers it, then calls indexFunc (if set) with it.
    void SetIndex(int32_t index);
    /// Fills the view again with the index it shows (if indexFunc is set).
    void SetNormalIndex();
    /// Sets indexFunc (the list sets the field itself).
    void SetIndexFunc(std::function<void(reef::Transform&, int32_t)> func) { indexFunc = std::move(func); }
};

}  // namespace tidekeep
