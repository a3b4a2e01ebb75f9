/*
 * Looks up a graphic's RectTransform and adds one at creation when there is none.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace reef {

RectTransform* Graphic::rectTransform() const {
    return Get<RectTransform>();
}

void Graphic::OnCreate() {
    if (!rectTransform()) owner().Add<RectTransform>();
}

}  // namespace reef
