/*
 * Routes a shape name to the painter of its family and supplies the drawing helpers painters
 * share. PaintShape is the single point of dispatch, and IsKnownShape asks it by really painting.
 * The helpers in `look` wrap distance functions and pass them to Canvas::Fill and Canvas::Soft.
 */
#include "platform/sdl/art/shapes.h"

#include <string>

namespace reef::platform::art {
namespace {

// Accepts exactly one digit from 0 to 4; anything else, the empty variant included, is -1, which
// PaintShape turns into false.
int Stage(std::string_view variant) {
    if (variant.size() == 1 && variant[0] >= '0' && variant[0] <= '4') return variant[0] - '0';
    return -1;
}

// These tables decide which painter is asked. A name absent from them returns false even if a
// painter could draw it, so a new shape needs an entry here too.
constexpr std::string_view kUi[] = {"ring",  "bar_back", "bar_fill", "card", "panel",       "banner",
                                    "ghost", "cursor",   "fade",     "pill", "close_button"};
constexpr std::string_view kScene[] = {"background", "light",  "splat",  "dot",
                                       "bubble",     "cannon", "bullet", "mana"};
constexpr std::string_view kDemo[] = {"submarine", "buoy",       "boulder", "seabed",
                                      "track",     "start_line", "diver",   "cave"};
constexpr std::string_view kStandIns[] = {"fish",  "orb",   "star", "heart", "gem",
                                          "flame", "burst", "bolt", "net"};

}  // namespace

bool IsKnownShape(std::string_view name, std::string_view variant) {
    // A throwaway canvas answers for the painters themselves, so this list never drifts from them.
    Canvas probe(8, 8);
    // The painters run at 8x8 here, so they must cope with a canvas that small.
    return PaintShape(name, variant, probe, Rgba{});
}

bool PaintShape(std::string_view name, std::string_view variant, Canvas& canvas, Rgba colour) {
    if (name == "castle") return Stage(variant) >= 0 && PaintCastle(canvas, Stage(variant));
    if (name == "paopao") return Stage(variant) >= 0 && PaintShield(canvas, Stage(variant));
    for (std::string_view n : kUi)
        if (n == name) return PaintUi(name, variant, canvas);
    for (std::string_view n : kScene)
        if (n == name) return PaintScene(name, variant, canvas);
    for (std::string_view n : kDemo)
        if (n == name) return PaintDemo(name, variant, canvas);
    for (std::string_view n : kStandIns)
        if (n == name) return variant.empty() && PaintStandIn(name, canvas, colour);
    return false;
}

namespace look {

void Outlined(Canvas& c, const Box& box, const Sdf& shape, const Paint& paint, float width, Rgba outline) {
    // The outline is a larger copy laid down first, so a translucent paint lets it show through.
    // The extra pixel in the box is for its soft edge.
    c.Fill(box.Grown(width + 1), Grown(shape, width), outline);
    c.Fill(box, shape, paint);
}

void DropShadow(Canvas& c, const Box& box, const Sdf& shape, float dx, float dy, float blur, float alpha) {
    // The box must move with the shape, or the shadow would be clipped to the old place. Call this
    // before drawing the shape, since Soft also covers the inside.
    const Box moved{box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
    c.Soft(moved, Moved(shape, dx, dy), blur, Rgba::Hex("#0b1a3a", alpha));
}

Sdf Moved(const Sdf& shape, float dx, float dy) {
    // Sampling at x - dx moves the shape by +dx.
    return [shape, dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Sdf Grown(const Sdf& shape, float by) {
    return [shape, by](float x, float y) { return shape(x, y) - by; };
}

}  // namespace look

}  // namespace reef::platform::art
