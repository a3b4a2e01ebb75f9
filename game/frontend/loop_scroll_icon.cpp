/*
 * Passes a view and its data index to the owner's callback; without a callback nothing is filled.
 */
#include "game/frontend/loop_scroll_icon.h"

#include "engine/core/transform.h"

namespace tidekeep {

void LoopScrollIcon::SetIndex(int32_t index) {
    _index = index;
    if (indexFunc) indexFunc(transform(), index);
}

void LoopScrollIcon::SetNormalIndex() {
    if (indexFunc) indexFunc(transform(), _index);
}

}  // namespace tidekeep
