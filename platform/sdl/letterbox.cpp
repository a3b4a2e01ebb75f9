/*
 * Fits the logical screen into an output with one scale for both axes, centres it, and converts
 * points both ways with y flipped.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace reef::platform {

Letterbox Letterbox::Fit(int width, int height, float logicalWidth, float logicalHeight) {
    Letterbox box;
    box.outputWidth = width;
    box.outputHeight = height;
    box.m_logicalWidth = logicalWidth;
    box.m_logicalHeight = logicalHeight;
    if (width <= 0 || height <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        box.scale = 0.0f;
        return box;
    }
    box.scale =
        std::min(static_cast<float>(width) / logicalWidth, static_cast<float>(height) / logicalHeight);
    // The axis that limits the scale gets no bar: 1800 x 900 in a 900 x 900 output gives scale
    // 0.5, offsetX 0 and offsetY (900 - 450) / 2 = 225.
    box.offsetX = (static_cast<float>(width) - logicalWidth * box.scale) * 0.5f;
    box.offsetY = (static_cast<float>(height) - logicalHeight * box.scale) * 0.5f;
    return box;
}

Vec2 Letterbox::ToLogical(float outputX, float outputY) const {
    if (scale <= 0.0f) return {};
    return {(outputX - offsetX) / scale, m_logicalHeight - (outputY - offsetY) / scale};
}

Vec2 Letterbox::ToOutput(Vec2 logical) const {
    return {offsetX + logical.x * scale, offsetY + (m_logicalHeight - logical.y) * scale};
}

}  // namespace reef::platform
