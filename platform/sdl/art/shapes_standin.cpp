// Drawn stand-ins for emoji sprites, for machines without Noto Color Emoji (or a glyph it lacks): simple
// shapes in the sprite's own colour, so every sprite still reads as what it is.
#include <cmath>

#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

// Paints a simple coloured picture for a sprite name, using the same distance shapes and outlines
// as the scene art. PaintStandIn sets up a size, a line width and a shaded body paint from the
// canvas and the given colour, then takes the first branch whose name matches. A branch joins its
// parts into one shape, outlines it, adds details on top and returns true; an unknown name returns
// false with nothing painted. StarPoints supplies the corners for the star and the burst.
constexpr float kPi = 3.14159265f;

// Goes round the centre in 2 * points equal steps, taking the outer radius on even steps and the
// inner on odd ones. Five points give ten corners 36 degrees apart. The default turn starts at the
// top, since y grows downwards.
std::vector<P2> StarPoints(P2 c, float outer, float inner, int points, float turn = -kPi / 2) {
    std::vector<P2> v;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = turn + i * kPi / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

}  // namespace

bool PaintStandIn(std::string_view name, Canvas& c, Rgba colour) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = h / 128.0f;
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) * 0.4f;
    const Box all{0, 0, w, h};
    // Runs from a lighter shade at the top of the shape to a darker one at its foot. Branches that
    // need another look build their own paint.
    const Paint body = Linear({0, centre.y - r}, colour.Shade(0.3f), {0, centre.y + r}, colour.Shade(-0.2f));
    const float line = 3 * s;

    if (name == "fish") {
        // Facing left, like the emoji fish.
        const Sdf shape = Union(Ellipse({centre.x - r * 0.15f, centre.y}, r * 0.8f, r * 0.5f),
                                Polygon({{centre.x + r * 0.45f, centre.y},
                                         {centre.x + r, centre.y - r * 0.45f},
                                         {centre.x + r, centre.y + r * 0.45f}}));
        look::Outlined(c, all, shape, body, line);
        c.Fill(all,
               Polygon({{centre.x - r * 0.1f, centre.y - r * 0.45f},
                        {centre.x + r * 0.25f, centre.y - r * 0.7f},
                        {centre.x + r * 0.3f, centre.y - r * 0.35f}}),
               colour.Shade(-0.25f));
        c.Fill(all, Circle({centre.x - r * 0.55f, centre.y - r * 0.1f}, r * 0.12f), Rgba::Hex("#ffffff"));
        // The pupil sits 0.02r further left than the white of the eye, so the fish looks the way
        // it swims.
        c.Fill(all, Circle({centre.x - r * 0.57f, centre.y - r * 0.1f}, r * 0.06f), Rgba::Hex("#1f2f57"));
        return true;
    }
    if (name == "orb") {
        look::Outlined(c, all, Circle(centre, r),
                       Radial({centre.x - r * 0.3f, centre.y - r * 0.3f}, r * 1.4f, colour.Shade(0.5f),
                              colour.Shade(-0.25f)),
                       line);
        c.Fill(all, Ellipse({centre.x - r * 0.35f, centre.y - r * 0.45f}, r * 0.25f, r * 0.15f),
               Rgba::Hex("#ffffff", 0.75f));
        return true;
    }
    if (name == "star") {
        // Growing the polygon by 2 * s rounds the sharp tips before the outline goes on.
        look::Outlined(c, all, look::Grown(Polygon(StarPoints(centre, r, r * 0.45f, 5)), 2 * s), body, line);
        return true;
    }
    if (name == "burst") {
        look::Outlined(c, all, Polygon(StarPoints(centre, r * 1.05f, r * 0.55f, 9)),
                       Radial(centre, r, Rgba::Hex("#fff3a8"), colour), line);
        return true;
    }
    if (name == "heart") {
        // The circles overlap slightly in the middle. The triangle's upper corners lie about 0.51r
        // from the circle centres, close to their radius of 0.5r, so the sides run on from the
        // lobes without a step.
        const Sdf heart = Union(Union(Circle({centre.x - r * 0.45f, centre.y - r * 0.25f}, r * 0.5f),
                                      Circle({centre.x + r * 0.45f, centre.y - r * 0.25f}, r * 0.5f)),
                                Polygon({{centre.x - r * 0.93f, centre.y - r * 0.08f},
                                         {centre.x + r * 0.93f, centre.y - r * 0.08f},
                                         {centre.x, centre.y + r * 0.9f}}));
        look::Outlined(c, all, heart, body, line);
        c.Fill(all, Ellipse({centre.x - r * 0.5f, centre.y - r * 0.4f}, r * 0.18f, r * 0.12f),
               Rgba::Hex("#ffffff", 0.7f));
        return true;
    }
    if (name == "gem") {
        const std::vector<P2> outer = {{centre.x - r, centre.y - r * 0.3f},
                                       {centre.x - r * 0.55f, centre.y - r * 0.75f},
                                       {centre.x + r * 0.55f, centre.y - r * 0.75f},
                                       {centre.x + r, centre.y - r * 0.3f},
                                       {centre.x, centre.y + r * 0.9f}};
        look::Outlined(c, all, Polygon(outer), body, line);
        c.Fill(all,
               Polygon({{centre.x - r * 0.55f, centre.y - r * 0.75f},
                        {centre.x + r * 0.55f, centre.y - r * 0.75f},
                        {centre.x, centre.y - r * 0.3f}}),
               colour.Shade(0.45f));
        // The triangle shares the gem's two lower edges, so the line it adds inside is the level
        // one at 0.3r above the centre, where the bright top facet ends in a point.
        c.Fill(all,
               Outline(Polygon({{centre.x - r, centre.y - r * 0.3f},
                                {centre.x + r, centre.y - r * 0.3f},
                                {centre.x, centre.y + r * 0.9f}}),
                       1.5f * s),
               colour.Shade(-0.35f).WithAlpha(0.6f));
        return true;
    }
    if (name == "flame") {
        const P2 base{centre.x, centre.y + r * 0.8f};
        // With the base 0.8r below the centre, a height of 1.8r puts the tip exactly r above it.
        const float size = r * 1.8f;
        // The circle touches the base line. The triangle's lower corners are almost exactly one
        // radius from the circle's centre, so the round foot runs into the pointed top without a
        // notch.
        const Sdf outer = Union(Circle({base.x, base.y - size * 0.3f}, size * 0.3f),
                                Polygon({{base.x - size * 0.29f, base.y - size * 0.38f},
                                         {base.x, base.y - size},
                                         {base.x + size * 0.29f, base.y - size * 0.38f}}));
        look::Outlined(c, all, outer,
                       Linear({0, base.y}, colour.Shade(-0.1f), {0, base.y - size}, Rgba::Hex("#ffd23f")),
                       line);
        c.Fill(all, Circle({base.x, base.y - size * 0.24f}, size * 0.15f), Rgba::Hex("#fff1a8"));
        return true;
    }
    if (name == "bolt") {
        // The corners go down the left side and back up the right; keep them in that order, or the
        // edges cross.
        const Sdf bolt = Polygon({{centre.x + r * 0.2f, centre.y - r},
                                  {centre.x - r * 0.55f, centre.y + r * 0.1f},
                                  {centre.x - r * 0.02f, centre.y + r * 0.1f},
                                  {centre.x - r * 0.25f, centre.y + r},
                                  {centre.x + r * 0.6f, centre.y - r * 0.2f},
                                  {centre.x + r * 0.05f, centre.y - r * 0.2f}});
        look::Outlined(c, all, bolt, body, line);
        return true;
    }
    if (name == "net") {
        const Sdf disc = Circle(centre, r);
        Sdf mesh;
        // Seven offsets from -0.9r to 0.9r each add one line per diagonal direction. The lines run
        // past the disc and are cut to it below.
        for (int i = -3; i <= 3; ++i) {
            const float o = i * r * 0.3f;
            Sdf a = Capsule({centre.x + o - r, centre.y - r}, {centre.x + o + r, centre.y + r}, 2.5f * s);
            Sdf b = Capsule({centre.x + o + r, centre.y - r}, {centre.x + o - r, centre.y + r}, 2.5f * s);
            mesh = mesh ? Union(mesh, Union(a, b)) : Union(a, b);
        }
        // The widened mesh in the outline colour goes first, so the coloured mesh on top leaves a
        // thin dark edge. The ring comes last to cover the cut ends of the lines.
        c.Fill(all, Intersect(look::Grown(mesh, 1.2f * s), disc), look::Outline());
        c.Fill(all, Intersect(mesh, disc), colour);
        look::Outlined(c, all, Outline(disc, 5 * s), Solid(colour.Shade(-0.15f)), 1.5f * s);
        return true;
    }
    return false;
}

}  // namespace reef::platform::art
