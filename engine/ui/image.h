// reef::Image: a sprite (or a plain coloured rectangle when it has none) stretched over its rectangle.
// A filled image shows only the left fillAmount of itself, for bars.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace reef {

class Image : public Graphic {
  public:
    /// The picture (from the render world's catalogue); null draws the colour alone.
    const Sprite* sprite = nullptr;
    /// Shows only the left `fillAmount` of the image (a horizontal bar).
    bool filled = false;
    /// The part shown when filled, 0 (nothing) to 1 (all).
    float fillAmount = 1.0f;

    /// The fraction of the width that is drawn: fillAmount within 0..1 when filled (0 for NaN), else 1.
    float visibleFraction() const {
        if (!filled) return 1.0f;
        return fillAmount > 0.0f ? std::min(fillAmount, 1.0f) : 0.0f;
    }
    /// The part of `rect` (this image's canvas rectangle) that is drawn.
    UiRect VisibleRect(const UiRect& rect) const {
        return {rect.min, {rect.min.x + rect.width() * visibleFraction(), rect.max.y}};
    }
};

}  // namespace reef
