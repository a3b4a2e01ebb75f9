// reef::UiRect: an axis-aligned rectangle in canvas space (logical screen pixels, origin bottom-left,
// y up), the unit of UI layout, drawing, clipping and raycasts.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/input/screen.h"

namespace reef {

struct UiRect {
    Vec2 min{};
    Vec2 max{};

    /// The rectangle with lower-left corner `min` and size `size`.
    static constexpr UiRect FromMinSize(Vec2 min, Vec2 size) { return {min, min + size}; }
    /// The whole logical screen, 0..kScreenWidth by 0..kScreenHeight.
    static constexpr UiRect Screen() { return {{0, 0}, {kScreenWidth, kScreenHeight}}; }

    /// Width in pixels.
    constexpr float width() const { return max.x - min.x; }
    /// Height in pixels.
    constexpr float height() const { return max.y - min.y; }
    /// Width and height in pixels.
    constexpr Vec2 size() const { return max - min; }
    /// The middle point.
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    /// `p` is inside or on the edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    /// The overlap of two rectangles; a rectangle of zero size where they do not overlap.
    UiRect Intersect(const UiRect& o) const {
        UiRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                 {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
        r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
        return r;
    }

    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace reef
