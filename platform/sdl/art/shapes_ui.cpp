// Shapes of the interface: selection rings, health bars, defender cards, panels, the wave banner, the
// drag ghost and the cursors.
#include <cmath>

#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

constexpr float kPi = 3.14159265f;

Sdf Dashed(Sdf ring, P2 centre, float dashes, float gap) {
    return Intersect(std::move(ring), [=](float x, float y) {
        const float a = std::atan2(y - centre.y, x - centre.x) / (2 * kPi) * dashes;
        return a - std::floor(a) < gap ? 1.0f : -1.0f;
    });
}

bool Ring(Canvas& c, std::string_view variant) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 154.0f;
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) * 0.4f;
    const Box all{0, 0, w, h};
    if (variant == "idle") {
        // A unit of the player's: a bright sea-green ring of long dashes on a green glow, never solid
        // red like a fish's; told apart by its colour, its dashes and its light inner edge alike.
        c.Soft(all, Outline(Circle(centre, r), 6 * s), 8 * s, Rgba::Hex("#2ff5c6", 0.35f));
        c.Fill(all, Circle(centre, r),
               Radial(centre, r, Rgba::Hex("#2ff5c6", 0.04f), Rgba::Hex("#2ff5c6", 0.24f)));
        const Sdf ring = Dashed(Outline(Circle(centre, r), 7 * s), centre, 12, 0.7f);
        look::Outlined(c, all, ring, Solid(Rgba::Hex("#34f0c0")), 1.6f * s);
        c.Fill(all, Dashed(Outline(Circle(centre, r - 2.5f * s), 1.6f * s), centre, 12, 0.7f),
               Rgba::Hex("#e8fff8", 0.9f));
        return true;
    }
    if (variant == "foe") {
        // A fish's ring: solid red on the sand, never dashed like the rings of the player's units.
        c.Fill(all, Circle(centre, r), Rgba::Hex("#ff3b3b", 0.16f));
        look::Outlined(c, all, Outline(Circle(centre, r), 6 * s), Solid(Rgba::Hex("#ff4646", 0.9f)),
                       1.5f * s);
        return true;
    }
    if (variant == "hover") {
        c.Soft(all, Outline(Circle(centre, r), 8 * s), 10 * s, Rgba::Hex("#ffd166", 0.45f));
        c.Fill(all, Circle(centre, r),
               Radial(centre, r, Rgba::Hex("#fff3c4", 0.05f), Rgba::Hex("#ffd166", 0.3f)));
        look::Outlined(c, all, Outline(Circle(centre, r), 7 * s), Solid(Rgba::Hex("#ffd166")), 1.8f * s);
        c.Fill(all,
               Intersect(Outline(Circle(centre, r - 1 * s), 2 * s),
                         [=](float, float y) { return y - centre.y; }),
               Rgba::Hex("#fffbe6", 0.9f));
        // Four small markers pointing in.
        for (int i = 0; i < 4; ++i) {
            const float a = kPi / 4 + i * kPi / 2;
            const float cx = std::cos(a), cy = std::sin(a);
            const P2 tip{centre.x + cx * (r - 9 * s), centre.y + cy * (r - 9 * s)};
            const P2 b1{centre.x + cx * (r + 6 * s) - cy * 7 * s, centre.y + cy * (r + 6 * s) + cx * 7 * s};
            const P2 b2{centre.x + cx * (r + 6 * s) + cy * 7 * s, centre.y + cy * (r + 6 * s) - cx * 7 * s};
            look::Outlined(c, all, look::Grown(Polygon({tip, b1, b2}), 1 * s), Solid(Rgba::Hex("#ff9f43")),
                           1.6f * s);
        }
        return true;
    }
    return false;
}

bool Bar(Canvas& c, bool fill) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Box all{0, 0, w, h};
    if (!fill) {
        const Sdf shape = RoundBox(1, 1, w - 1, h - 1, h / 2);
        c.Fill(all, shape, Rgba::Hex("#13224a", 0.85f));
        c.Fill(all, Outline(look::Grown(shape, -1), 1.5f), Rgba::Hex("#ffffff", 0.55f));
        return true;
    }
    // A light fill that takes the sprite renderer's tint (green for units, red for the castle).
    const float inset = std::max(2.0f, h * 0.16f);
    const Sdf shape = RoundBox(inset, inset, w - inset, h - inset, (h - 2 * inset) / 2);
    c.Fill(all, shape, Linear({0, inset}, Rgba::Hex("#ffffff"), {0, h - inset}, Rgba::Hex("#c9d3dd")));
    c.Fill(all, Intersect(shape, [=](float, float y) { return y - h * 0.42f; }), Rgba::Hex("#ffffff", 0.7f));
    return true;
}

bool Card(Canvas& c, bool available) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 150.0f;
    const Box all{0, 0, w, h};
    const float m = 8 * s;
    const Sdf shape = RoundBox(m, m, w - m, h - m - 3 * s, 18 * s);
    look::DropShadow(c, all, shape, 0, 3 * s, 6 * s, 0.45f);
    if (available) {
        look::Outlined(c, all, shape, Linear({0, m}, Rgba::Hex("#fff7e3"), {0, h - m}, Rgba::Hex("#ffd49a")),
                       2 * s);
        c.Fill(all, Outline(look::Grown(shape, -4 * s), 4 * s), Rgba::Hex("#ffffff", 0.9f));
        c.Fill(all, Outline(look::Grown(shape, -9 * s), 1.5f * s), Rgba::Hex("#e8954f", 0.55f));
        // A sea-glass well where the defender stands.
        const Sdf well = Circle({w / 2, h * 0.42f}, w * 0.3f);
        c.Fill(all, well, Radial({w / 2, h * 0.38f}, w * 0.3f, Rgba::Hex("#d9f6ff"), Rgba::Hex("#8fd3f4")));
        c.Fill(all, Outline(well, 2 * s), Rgba::Hex("#ffffff", 0.9f));
    } else {
        look::Outlined(c, all, shape, Linear({0, m}, Rgba::Hex("#a9b4c4"), {0, h - m}, Rgba::Hex("#6e7b90")),
                       2 * s);
        c.Fill(all, Outline(look::Grown(shape, -4 * s), 4 * s), Rgba::Hex("#d5dbe4", 0.7f));
        const Sdf well = Circle({w / 2, h * 0.42f}, w * 0.3f);
        c.Fill(all, well, Radial({w / 2, h * 0.38f}, w * 0.3f, Rgba::Hex("#8c97aa"), Rgba::Hex("#5d6a80")));
        c.Fill(all, Outline(well, 2 * s), Rgba::Hex("#cfd6e0", 0.7f));
    }
    return true;
}

bool Panel(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 240.0f;
    const Box all{0, 0, w, h};
    const float m = 10 * s;
    const Sdf shape = RoundBox(m, m, w - m, h - m, 26 * s);
    look::DropShadow(c, all, shape, 0, 4 * s, 8 * s, 0.4f);
    c.Fill(all, shape, Linear({0, m}, Rgba::Hex("#2467a8", 0.93f), {0, h - m}, Rgba::Hex("#123a6b", 0.95f)));
    c.Fill(all, Outline(look::Grown(shape, -1.5f * s), 3 * s), Rgba::Hex("#bfeaff", 0.85f));
    c.Fill(
        all,
        Intersect(Outline(look::Grown(shape, -7 * s), 2 * s), [=](float, float y) { return y - h * 0.3f; }),
        Rgba::Hex("#ffffff", 0.25f));
    return true;
}

bool Banner(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = h / 140.0f;
    const Box all{0, 0, w, h};
    // Folded ribbon ends behind the band.
    const float top = h * 0.18f, bottom = h * 0.78f;
    for (int side = 0; side < 2; ++side) {
        const float dir = side == 0 ? 1.0f : -1.0f;
        const float edge = side == 0 ? 6 * s : w - 6 * s;
        const float inner = edge + dir * w * 0.12f;
        const Sdf tail = Polygon({{edge, top + h * 0.14f},
                                  {inner, top + h * 0.14f},
                                  {inner, bottom + h * 0.14f},
                                  {edge, bottom + h * 0.14f},
                                  {edge + dir * w * 0.035f, (top + bottom) / 2 + h * 0.14f}});
        look::Outlined(c, all, tail, Solid(Rgba::Hex("#c23b44")), 2.5f * s);
    }
    const Sdf band = RoundBox(w * 0.08f, top, w * 0.92f, bottom, 14 * s);
    look::DropShadow(c, all, band, 0, 4 * s, 6 * s, 0.35f);
    look::Outlined(c, all, band, Linear({0, top}, Rgba::Hex("#ff8a65"), {0, bottom}, Rgba::Hex("#e5484d")),
                   2.5f * s);
    c.Fill(all, Outline(look::Grown(band, -6 * s), 3 * s), Rgba::Hex("#ffd166", 0.95f));
    c.Fill(all, Intersect(look::Grown(band, -10 * s), [=](float, float y) { return y - (top + h * 0.16f); }),
           Rgba::Hex("#ffffff", 0.22f));
    // Bubbles rising off the band.
    const float bubbles[][3] = {{0.11f, 0.1f, 7}, {0.14f, 0.04f, 4}, {0.88f, 0.09f, 6}, {0.85f, 0.03f, 3.5f}};
    for (const auto& b : bubbles) {
        const P2 p{w * b[0], h * b[1] + 6 * s};
        c.Fill(all, Outline(Circle(p, b[2] * s), 1.5f * s), Rgba::Hex("#e8fbff", 0.9f));
    }
    return true;
}

bool Ghost(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 128.0f;
    const Box all{0, 0, w, h};
    const Sdf shape = RoundBox(6 * s, 6 * s, w - 6 * s, h - 6 * s, 20 * s);
    c.Fill(all, shape, Rgba::Hex("#ffffff", 0.16f));
    const P2 centre{w / 2, h / 2};
    const Sdf dash = Intersect(Outline(shape, 4 * s), [=](float x, float y) {
        // Dashes run along the edge: measured by the angle seen from the centre.
        const float a = std::atan2(y - centre.y, x - centre.x) / (2 * kPi) * 20.0f;
        return a - std::floor(a) < 0.4f ? 1.0f : -1.0f;
    });
    c.Fill(all, look::Grown(dash, 1.2f * s), Rgba::Hex("#1f2f57", 0.4f));
    c.Fill(all, dash, Rgba::Hex("#ffffff", 0.95f));
    return true;
}

// A teardrop flame around `base`, `size` pixels tall.
void Flame(Canvas& c, P2 base, float size, float s) {
    const Sdf outer = Union(Circle({base.x, base.y - size * 0.3f}, size * 0.3f),
                            Polygon({{base.x - size * 0.29f, base.y - size * 0.38f},
                                     {base.x, base.y - size},
                                     {base.x + size * 0.29f, base.y - size * 0.38f}}));
    const Box box = Box::Around({base.x, base.y - size / 2}, size * 0.5f, size * 0.6f);
    look::Outlined(c, box, outer,
                   Linear({0, base.y}, Rgba::Hex("#ff5a36"), {0, base.y - size}, Rgba::Hex("#ffb020")),
                   1.8f * s);
    const Sdf inner = Union(Circle({base.x, base.y - size * 0.22f}, size * 0.16f),
                            Polygon({{base.x - size * 0.15f, base.y - size * 0.27f},
                                     {base.x, base.y - size * 0.62f},
                                     {base.x + size * 0.15f, base.y - size * 0.27f}}));
    c.Fill(box, inner, Rgba::Hex("#fff1a8"));
}

// The arrow pointer with its tip at the top-left corner (the sprite's pivot), in a 64-pixel design.
Sdf Arrow(float s) {
    return Polygon({{5 * s, 5 * s},
                    {5 * s, 50 * s},
                    {17 * s, 39 * s},
                    {26 * s, 58 * s},
                    {34 * s, 54 * s},
                    {25 * s, 36 * s},
                    {41 * s, 35 * s}});
}

// A four-pointed sparkle at `c`, `r` pixels from its centre to a point.
Sdf Sparkle(P2 c, float r) {
    const float k = r * 0.22f;
    return Union(Polygon({{c.x - r, c.y}, {c.x, c.y - k}, {c.x + r, c.y}, {c.x, c.y + k}}),
                 Polygon({{c.x, c.y - r}, {c.x + k, c.y}, {c.x, c.y + r}, {c.x - k, c.y}}));
}

// A thick arc round `c` of radius `r` from angle a0 to a1 (radians, y down: positive turns clockwise on
// the screen), `width` wide, as a chain of round-capped pieces.
Sdf Arc(P2 c, float r, float a0, float a1, float width) {
    constexpr int kPieces = 16;
    Sdf arc;
    for (int i = 0; i < kPieces; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kPieces;
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kPieces;
        Sdf piece = Capsule({c.x + std::cos(t0) * r, c.y + std::sin(t0) * r},
                            {c.x + std::cos(t1) * r, c.y + std::sin(t1) * r}, width);
        arc = arc ? Union(std::move(arc), std::move(piece)) : std::move(piece);
    }
    return arc;
}

// The throw: an arrow curving from low right up to the upper left (where a flick sends a crowd), with its
// head at the upper-left end.
Sdf ThrowArrow(P2 c, float r, float width) {
    const float a0 = 0.25f * kPi, a1 = 1.18f * kPi;  // from lower right, round the bottom, to upper left
    const P2 end{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    // The head points along the arc's way on at its end (the tangent, turning clockwise on the screen).
    const float tx = -std::sin(a1), ty = std::cos(a1);
    const float nx = -ty, ny = tx;
    const float len = width * 2.2f, half = width * 1.6f;
    const Sdf head = Polygon({{end.x + tx * len, end.y + ty * len},
                              {end.x + nx * half, end.y + ny * half},
                              {end.x - nx * half, end.y - ny * half}});
    return Union(Arc(c, r, a0, a1, width), head);
}

// A round badge for the flick pictures: a disc of `inner` to `outer` with a light rim.
void Badge(Canvas& c, const Box& all, P2 centre, float r, float s, Rgba inner, Rgba outer) {
    look::DropShadow(c, all, Circle(centre, r), 0, 2 * s, 4 * s, 0.35f);
    c.Fill(all, Circle(centre, r),
           Radial({centre.x - r * 0.3f, centre.y - r * 0.35f}, r * 1.4f, inner, outer));
    c.Fill(all, Outline(look::Grown(Circle(centre, r), -1.2f * s), 2.4f * s), Rgba::Hex("#ffffff", 0.85f));
}

// A closed hand, gripping: the carried group is in it.
void Fist(Canvas& c, const Box& all, P2 centre, float s) {
    const Rgba glove = Rgba::Hex("#ffffff");
    const Rgba shade = Rgba::Hex("#d6e4f5");
    const Sdf palm =
        RoundBox(centre.x - 17 * s, centre.y - 6 * s, centre.x + 17 * s, centre.y + 20 * s, 9 * s);
    Sdf knuckles;
    for (int i = 0; i < 4; ++i) {
        const P2 k{centre.x - 12.5f * s + 8.3f * s * static_cast<float>(i), centre.y - 8 * s};
        Sdf finger = Capsule({k.x, k.y - 4 * s}, {k.x, k.y + 6 * s}, 8.4f * s);
        knuckles = knuckles ? Union(std::move(knuckles), std::move(finger)) : std::move(finger);
    }
    const Sdf thumb =
        Capsule({centre.x - 18 * s, centre.y + 2 * s}, {centre.x - 2 * s, centre.y + 8 * s}, 8 * s);
    const Sdf hand = Union(Union(palm, knuckles), thumb);
    look::DropShadow(c, all, hand, 2 * s, 3 * s, 3 * s, 0.4f);
    look::Outlined(c, all, hand, Linear({0, centre.y - 14 * s}, glove, {0, centre.y + 20 * s}, shade),
                   2.6f * s, Rgba::Hex("#1f2f57", 0.95f));
    // The creases between the fingers, and the thumb's edge over them.
    for (int i = 1; i < 4; ++i) {
        const float x = centre.x - 12.5f * s + 8.3f * s * (static_cast<float>(i) - 0.5f);
        c.Fill(all, Capsule({x, centre.y - 11 * s}, {x, centre.y - 4 * s}, 1.6f * s),
               Rgba::Hex("#1f2f57", 0.7f));
    }
    c.Fill(all, Outline(thumb, 1.6f * s), Rgba::Hex("#1f2f57", 0.7f));
}

bool Cursor(Canvas& c, std::string_view variant) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Box all{0, 0, w, h};
    if (variant.empty()) {
        const float s = w / 64.0f;
        const Sdf arrow = Arrow(s);
        look::DropShadow(c, all, arrow, 2 * s, 3 * s, 3 * s, 0.4f);
        look::Outlined(c, all, arrow,
                       Linear({5 * s, 5 * s}, Rgba::Hex("#ffffff"), {30 * s, 55 * s}, Rgba::Hex("#d6f3ff")),
                       3 * s, Rgba::Hex("#1f2f57", 0.95f));
        return true;
    }
    if (variant == "ready") {
        // The arrow turned gold and glowing, a sparkle by its tail: something here answers the press.
        const float s = w / 64.0f;
        const Sdf arrow = Arrow(s);
        c.Soft(all, arrow, 6 * s, Rgba::Hex("#ffd166", 0.75f));
        look::Outlined(c, all, arrow,
                       Linear({5 * s, 5 * s}, Rgba::Hex("#fff3b0"), {30 * s, 55 * s}, Rgba::Hex("#ffb020")),
                       3 * s, Rgba::Hex("#6b3a00", 0.95f));
        look::Outlined(c, all, Sparkle({47 * s, 48 * s}, 11 * s), Solid(Rgba::Hex("#fffbe6")), 1.6f * s,
                       Rgba::Hex("#b86b00", 0.9f));
        return true;
    }
    if (variant == "flick_ready" || variant == "flick") {
        const bool ready = variant == "flick_ready";
        const float s = w / 96.0f;
        const P2 centre{w / 2, h / 2};
        const float r = w * 0.34f;
        if (ready) {
            c.Soft(all, Circle(centre, r), 7 * s, Rgba::Hex("#7ff0b0", 0.55f));
            Badge(c, all, centre, r, s, Rgba::Hex("#8ff5c0"), Rgba::Hex("#13966a"));
            look::Outlined(c, all, ThrowArrow(centre, r * 0.56f, 6.5f * s), Solid(Rgba::Hex("#ffffff")),
                           1.8f * s, Rgba::Hex("#0b5a3f", 0.9f));
        } else {
            // Locked out: the badge greyed, the throw faint, and a ring of the time still to wait.
            Badge(c, all, centre, r, s, Rgba::Hex("#aab6c6"), Rgba::Hex("#55657c"));
            c.Fill(all, ThrowArrow(centre, r * 0.56f, 6.5f * s), Rgba::Hex("#e8eef7", 0.55f));
            look::Outlined(c, all, Arc(centre, r + 7 * s, -0.5f * kPi, 1.0f * kPi, 4.5f * s),
                           Solid(Rgba::Hex("#ff9f43")), 1.4f * s);
        }
        return true;
    }
    if (variant == "hold") {
        const float s = w / 64.0f;
        const P2 centre{w / 2, h / 2 + 1 * s};
        c.Soft(all, Outline(Circle({w / 2, h / 2}, w * 0.42f), 3 * s), 4 * s, Rgba::Hex("#ffd166", 0.6f));
        c.Fill(all, Outline(Circle({w / 2, h / 2}, w * 0.42f), 2.4f * s), Rgba::Hex("#ffd166", 0.95f));
        Fist(c, all, centre, s * 0.95f);
        return true;
    }
    if (variant == "fire") {
        const float s = w / 102.0f;
        const P2 centre{w / 2, h / 2};
        const float r = w * 0.36f;
        c.Soft(all, Outline(Circle(centre, r), 4 * s), 6 * s, Rgba::Hex("#ff7a3d", 0.35f));
        look::Outlined(c, all, Outline(Circle(centre, r), 5 * s), Solid(Rgba::Hex("#ff9f43")), 1.6f * s);
        for (int i = 0; i < 4; ++i) {
            const float a = i * kPi / 2;
            const P2 p0{centre.x + std::cos(a) * (r + 2 * s), centre.y + std::sin(a) * (r + 2 * s)};
            const P2 p1{centre.x + std::cos(a) * (r + 12 * s), centre.y + std::sin(a) * (r + 12 * s)};
            look::Outlined(c, all, Capsule(p0, p1, 5 * s), Solid(Rgba::Hex("#ff9f43")), 1.6f * s);
        }
        Flame(c, {centre.x, centre.y + r * 0.55f}, r * 1.25f, s);
        return true;
    }
    return false;
}

// White at the top fading to clear at the bottom, for an image to tint (the water of an ad's film).
bool Fade(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Box all{0, 0, w, h};
    c.Fill(all.Grown(1), RoundBox(-2, -2, w + 2, h + 2, 0),
           Linear({0, 0}, Rgba::Hex("#ffffff"), {0, h}, Rgba::Hex("#ffffff", 0.0f)));
    return true;
}

// A light capsule for buttons that take their colour from the image's tint.
bool Pill(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = h / 100.0f;
    const Box all{0, 0, w, h};
    const float m = 8 * s;
    const Sdf shape = RoundBox(m, m, w - m, h - m, (h - 2 * m) / 2);
    look::DropShadow(c, all, shape, 0, 3 * s, 6 * s, 0.35f);
    c.Fill(all, shape, Linear({0, m}, Rgba::Hex("#ffffff"), {0, h - m}, Rgba::Hex("#c9d6e2")));
    c.Fill(all, Outline(look::Grown(shape, -1.5f * s), 3 * s), Rgba::Hex("#ffffff", 0.9f));
    c.Fill(
        all,
        Intersect(Outline(look::Grown(shape, -8 * s), 3 * s), [=](float, float y) { return y - h * 0.35f; }),
        Rgba::Hex("#ffffff", 0.6f));
    return true;
}

// A round button with a cross: closing what is on the screen.
bool CloseButton(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 96.0f;
    const Box all{0, 0, w, h};
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) * 0.42f;
    const Sdf disc = Circle(centre, r);
    look::DropShadow(c, all, disc, 0, 3 * s, 6 * s, 0.4f);
    c.Fill(all, disc,
           Linear({0, centre.y - r}, Rgba::Hex("#2467a8", 0.95f), {0, centre.y + r},
                  Rgba::Hex("#123a6b", 0.95f)));
    c.Fill(all, Outline(look::Grown(disc, -1.5f * s), 3 * s), Rgba::Hex("#bfeaff", 0.9f));
    const float k = r * 0.4f;
    const Sdf cross = Union(Capsule({centre.x - k, centre.y - k}, {centre.x + k, centre.y + k}, 8 * s),
                            Capsule({centre.x - k, centre.y + k}, {centre.x + k, centre.y - k}, 8 * s));
    c.Fill(all, cross, Rgba::Hex("#ffffff"));
    return true;
}

}  // namespace

bool PaintUi(std::string_view name, std::string_view variant, Canvas& c) {
    if (name == "ring") return Ring(c, variant);
    if (name == "bar_back") return variant.empty() && Bar(c, false);
    if (name == "bar_fill") return variant.empty() && Bar(c, true);
    if (name == "card") return (variant.empty() || variant == "off") && Card(c, variant.empty());
    if (name == "panel") return variant.empty() && Panel(c);
    if (name == "banner") return variant.empty() && Banner(c);
    if (name == "ghost") return variant.empty() && Ghost(c);
    if (name == "cursor") return Cursor(c, variant);
    if (name == "fade") return variant.empty() && Fade(c);
    if (name == "pill") return variant.empty() && Pill(c);
    if (name == "close_button") return variant.empty() && CloseButton(c);
    return false;
}

}  // namespace reef::platform::art
