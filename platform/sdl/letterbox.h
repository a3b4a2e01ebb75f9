// Letterboxing: where the 1800 x 900 logical screen sits in a window of any size (as large as fits,
// centred, bars on the two long sides), and the mapping of window points onto logical screen pixels
// (origin bottom-left, y up) and back. Pure arithmetic, no SDL.
#pragma once

#include "engine/core/math.h"
#include "engine/input/screen.h"

namespace reef::platform {

struct Letterbox {
    /// The drawable's size in its own pixels (window points for the pointer, output pixels to draw).
    int outputWidth = static_cast<int>(kScreenWidth);
    int outputHeight = static_cast<int>(kScreenHeight);
    /// Output pixels per logical pixel.
    float scale = 1.0f;
    /// The logical screen's top-left corner in output pixels.
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    /// The largest centred fit of the logical screen in an output of `width` x `height` pixels. A
    /// zero or negative size (a minimised window) gives scale 0.
    static Letterbox Fit(int width, int height, float logicalWidth = kScreenWidth,
                         float logicalHeight = kScreenHeight);

    /// An output point (x right, y down, in output pixels) as a logical screen point (y up). Points on
    /// the bars map outside 0..1800 x 0..900.
    Vec2 ToLogical(float outputX, float outputY) const;
    /// A logical screen point (y up) as an output point (y down).
    Vec2 ToOutput(Vec2 logical) const;
    /// The logical screen's area in the output: x, y of the top-left corner, width, height.
    float viewWidth() const { return m_logicalWidth * scale; }
    float viewHeight() const { return m_logicalHeight * scale; }

  private:
    float m_logicalWidth = kScreenWidth;
    float m_logicalHeight = kScreenHeight;
};

}  // namespace reef::platform
