// The shapes of the art drawn in code. Each painter fills a canvas of the sprite's pixel size, scaled to
// it, in one look: rounded forms, soft gradients and gentle navy outlines that sit beside the emoji.
#pragma once

#include <string_view>

#include "platform/sdl/art/canvas.h"

namespace reef::platform::art {

/// True when `name` (with `variant`, "" when none) is a shape PaintShape can draw.
bool IsKnownShape(std::string_view name, std::string_view variant);

/// Draws shape `name`:`variant` over the whole canvas. `colour` tints the shapes that take one (the
/// stand-ins for emoji). False, drawing nothing, for an unknown shape.
bool PaintShape(std::string_view name, std::string_view variant, Canvas& canvas, Rgba colour);

// The painters, by family (shapes_*.cpp). Each returns false for a variant it does not know.
bool PaintCastle(Canvas& c, int stage);
bool PaintShield(Canvas& c, int stage);
bool PaintUi(std::string_view name, std::string_view variant, Canvas& c);
bool PaintScene(std::string_view name, std::string_view variant, Canvas& c);
bool PaintDemo(std::string_view name, std::string_view variant, Canvas& c);
bool PaintStandIn(std::string_view name, Canvas& c, Rgba colour);

/// The shared look: the outline colour and helpers the painters use.
namespace look {
inline Rgba Outline() {
    return Rgba::Hex("#1f2f57", 0.75f);
}
/// Fills `shape` with `paint` over an outline `width` pixels wide around it.
void Outlined(Canvas& c, const Box& box, const Sdf& shape, const Paint& paint, float width,
              Rgba outline = Outline());
/// A soft drop shadow of `shape`, moved by (dx, dy).
void DropShadow(Canvas& c, const Box& box, const Sdf& shape, float dx, float dy, float blur, float alpha);
/// `shape` moved by (dx, dy).
Sdf Moved(const Sdf& shape, float dx, float dy);
/// `shape` grown by `by` pixels (shrunk when negative).
Sdf Grown(const Sdf& shape, float by);
}  // namespace look

}  // namespace reef::platform::art
