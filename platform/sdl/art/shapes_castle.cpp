// The undersea castle (a glass bubble dome over coral-stone towers) in five damage stages, and the
// bubble shield drawn over it, thinning stage by stage.
#include <cmath>
#include <vector>

#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

// Both pictures are built from signed distance functions, negative inside a shape, which are
// combined and then filled onto the canvas in back-to-front order. Positions are fractions of the
// canvas, and line widths are multiplied by the frame's scale, so the same drawing fits other
// sizes. The castle goes from masonry to damage to glass, because the damage must alter the stone
// already painted but leave the dome to its own holes. The shield is a separate picture that fades
// through one strength factor. Seeds are fixed numbers, mostly tied to a shape's index, so a crack
// or hole keeps its outline from one stage to the next.
constexpr float kPi = 3.14159265f;

// X scales by width and Y by height, so a radius meant to stay round has to take both its extents
// from one of them. The shield fills s from a 360-wide design instead. A castle 640 pixels wide
// gets s = 2, which turns a 2.5 unit outline into 5 pixels.
struct Frame {
    float w, h, s;  // canvas size and the pixel scale of a 320-wide castle
    float X(float f) const { return f * w; }
    float Y(float f) const { return f * h; }
    P2 At(float fx, float fy) const { return {X(fx), Y(fy)}; }
    Box All() const { return {0, 0, w, h}; }
};

// Deep inside at every point, so an operation given this shape covers its whole box; the overall
// darkening uses it.
Sdf Everywhere() {
    return [](float, float) { return -1e6f; };
}

// A jagged crack from `a` towards `b` in `steps` kinks.
Sdf Crack(const Frame& f, P2 a, P2 b, int steps, uint32_t seed) {
    // Each kink is a point on the straight line from a to b, shifted by up to 5 units across and 4
    // down, and joined to the previous one by a capsule. At least one step is needed, or the
    // returned function stays empty.
    ArtRandom rnd(seed);
    Sdf crack;
    P2 p = a;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        P2 q{a.x + (b.x - a.x) * t + rnd.Range(-5, 5) * f.s, a.y + (b.y - a.y) * t + rnd.Range(-4, 4) * f.s};
        // The last point drops its shift so that the crack ends exactly at b.
        if (i == steps) q = b;
        // Tapers from the start to the tip: with 4 steps the pieces are 2.2, 1.8, 1.4 and 1.0
        // units.
        const float width = (2.6f - 1.6f * t) * f.s;
        Sdf piece = Capsule(p, q, width);
        // An empty function cannot be joined, so the first piece starts the union.
        crack = crack ? Union(crack, piece) : piece;
        p = q;
    }
    return crack;
}

// An irregular, jagged outline around `centre`: a broken hole or a chipped-off piece.
Sdf Jagged(P2 centre, float r, uint32_t seed, float inner = 0.45f) {
    ArtRandom rnd(seed);
    std::vector<P2> points;
    constexpr int kPoints = 11;
    for (int i = 0; i < kPoints; ++i) {
        // The points are about 33 degrees apart and move by at most 0.3 of that, so neighbours
        // keep their order and the outline cannot cross itself.
        const float a = 2 * kPi * (i + rnd.Range(-0.3f, 0.3f)) / kPoints;
        // Even points reach out to 0.85 to 1.0 of r and odd ones fall back to between inner and
        // inner + 0.25. The default gives deep notches of 0.45 to 0.7; Breach passes 0.68 for a
        // rounder hole.
        const float d = r * (i % 2 == 0 ? rnd.Range(0.85f, 1.0f) : rnd.Range(inner, inner + 0.25f));
        points.push_back({centre.x + d * std::cos(a), centre.y + d * std::sin(a)});
    }
    return Polygon(std::move(points));
}

// A hole knocked through the stone: dark inside, with a rim of broken stone.
void Breach(Canvas& c, const Frame& f, P2 centre, float r, uint32_t seed) {
    const Sdf hole = Jagged(centre, r, seed, 0.68f);
    const Box box = Box::Around(centre, r + 6, r + 6);
    // The rim is the same outline grown by 2.5 units and must be filled first, since the dark hole
    // then covers all but its edge.
    c.Fill(box, look::Grown(hole, 2.5f * f.s), Rgba::Hex("#b8675a"));
    look::Outlined(c, box, hole,
                   Radial({centre.x, centre.y + r * 0.3f}, r, Rgba::Hex("#161d36"), Rgba::Hex("#2e3a63")),
                   1.5f * f.s);
}

// The box is in pixels, but top and bottom are fractions of the height. They fix the gradient
// independently of the shape, which lets small stones take the shading of the larger piece they
// lie on.
void Stone(Canvas& c, const Frame& f, const Sdf& shape, const Box& box, float top, float bottom) {
    look::Outlined(c, box, shape,
                   Linear({0, f.Y(top)}, Rgba::Hex("#ffc9b0"), {0, f.Y(bottom)}, Rgba::Hex("#e8806f")),
                   2.5f * f.s);
}

// A cone roof of shell pink with ridges.
void Roof(Canvas& c, const Frame& f, float cx, float baseY, float halfWidth, float apexY) {
    // Takes fractions of the canvas throughout, unlike Window, which takes pixels.
    const Sdf roof = Polygon({f.At(cx - halfWidth, baseY), f.At(cx + halfWidth, baseY), f.At(cx, apexY)});
    const Box box{f.X(cx - halfWidth) - 4, f.Y(apexY) - 4, f.X(cx + halfWidth) + 4, f.Y(baseY) + 4};
    look::Outlined(
        c, box, look::Grown(roof, 1.5f * f.s),
        Linear(f.At(cx - halfWidth, 0), Rgba::Hex("#ffb3c7"), f.At(cx + halfWidth, 0), Rgba::Hex("#f0708f")),
        2.5f * f.s);
    // Three ridges fan out from the apex to 0.55 of the half width on either side and the middle.
    // Cutting them with the roof keeps their ends from sticking out past the eaves.
    for (int i = -1; i <= 1; ++i) {
        const Sdf ridge =
            Intersect(Capsule(f.At(cx, apexY), f.At(cx + halfWidth * 0.55f * i, baseY), 2.0f * f.s), roof);
        c.Fill(box, ridge, Rgba::Hex("#c94f72", 0.55f));
    }
}

void Window(Canvas& c, const Frame& f, P2 at, float w, float h, bool lit) {
    // The rectangle starts half a width below the top and a circle of that radius closes it, so
    // the round-headed window is exactly h tall.
    const Sdf shape =
        Union(RoundBox(at.x - w / 2, at.y - h / 2 + w / 2, at.x + w / 2, at.y + h / 2, 1.5f * f.s),
              Circle({at.x, at.y - h / 2 + w / 2}, w / 2));
    const Box box = Box::Around(at, w, h);
    if (lit) c.Soft(box, shape, 6 * f.s, Rgba::Hex("#ffe38a", 0.45f));
    look::Outlined(
        c, box, shape,
        lit ? Linear({0, at.y - h / 2}, Rgba::Hex("#fff6c2"), {0, at.y + h / 2}, Rgba::Hex("#ffc247"))
            : Solid(Rgba::Hex("#2a3558")),
        2.0f * f.s);
}

}  // namespace

bool PaintCastle(Canvas& c, int stage) {
    const Frame f{static_cast<float>(c.width()), static_cast<float>(c.height()), c.width() / 320.0f};
    const int k = stage;
    // The lights go out from stage 3 on.
    const bool lit = k < 3;

    // Shadow on the sea floor and the stone ring the dome sits on.
    c.Soft(Box::Around(f.At(0.5f, 0.93f), f.X(0.46f), f.Y(0.05f)),
           Ellipse(f.At(0.5f, 0.935f), f.X(0.42f), f.Y(0.03f)), 10 * f.s, Rgba::Hex("#06223f", 0.45f));

    // Towers, walls and the keep, back to front.
    const Box towerL{f.X(0.11f), f.Y(0.38f), f.X(0.31f), f.Y(0.9f)};
    const Box towerR{f.X(0.69f), f.Y(0.38f), f.X(0.89f), f.Y(0.9f)};
    const Box keep{f.X(0.35f), f.Y(0.27f), f.X(0.65f), f.Y(0.9f)};
    const Box wall{f.X(0.26f), f.Y(0.57f), f.X(0.74f), f.Y(0.9f)};
    // The wall comes first because the towers and the keep overlap its ends and middle.
    Stone(c, f, RoundBox(wall.x0, wall.y0, wall.x1, wall.y1, 4 * f.s), wall, 0.57f, 0.9f);
    for (int i = 0; i < 6; ++i) {
        const float x = 0.28f + i * 0.08f;
        // Skips the battlements at 0.44, 0.52 and 0.60; the rest are partly covered by the towers
        // or the keep painted later.
        if (x > 0.36f && x < 0.62f) continue;  // the keep stands there
        const Box m{f.X(x), f.Y(0.52f), f.X(x + 0.05f), f.Y(0.59f)};
        Stone(c, f, RoundBox(m.x0, m.y0, m.x1, m.y1, 2.5f * f.s), m, 0.52f, 0.59f);
    }
    Stone(c, f, RoundBox(towerL.x0, towerL.y0, towerL.x1, towerL.y1, 5 * f.s), towerL, 0.38f, 0.9f);
    Stone(c, f, RoundBox(towerR.x0, towerR.y0, towerR.x1, towerR.y1, 5 * f.s), towerR, 0.38f, 0.9f);
    Stone(c, f, RoundBox(keep.x0, keep.y0, keep.x1, keep.y1, 6 * f.s), keep, 0.27f, 0.9f);
    // Courses of stone.
    for (float y : {0.5f, 0.63f, 0.76f}) {
        c.Darken(towerL, Capsule(f.At(0.13f, y), f.At(0.29f, y), 1.5f * f.s), 0.82f);
        c.Darken(towerR, Capsule(f.At(0.71f, y), f.At(0.87f, y), 1.5f * f.s), 0.82f);
    }
    // The keep's courses sit at other heights than the towers', so the joints do not line up
    // across the castle. They are drawn before the windows, which cover the course at 0.4.
    for (float y : {0.4f, 0.55f, 0.7f})
        c.Darken(keep, Capsule(f.At(0.37f, y), f.At(0.63f, y), 1.5f * f.s), 0.82f);

    // Each roof overhangs its walls, by 0.025 on the towers and 0.03 on the keep, and its base
    // lies 0.02 below their top so that no gap shows.
    Roof(c, f, 0.21f, 0.40f, 0.125f, 0.2f);
    Roof(c, f, 0.79f, 0.40f, 0.125f, 0.2f);
    Roof(c, f, 0.5f, 0.29f, 0.18f, 0.1f);
    // A pennant on the keep.
    c.Fill(f.All(), Capsule(f.At(0.5f, 0.1f), f.At(0.5f, 0.035f), 2.5f * f.s), Rgba::Hex("#1f2f57"));
    if (k < 4)
        look::Outlined(c, f.All(), Polygon({f.At(0.505f, 0.035f), f.At(0.6f, 0.055f), f.At(0.505f, 0.075f)}),
                       Solid(Rgba::Hex("#ffd166")), 1.5f * f.s);

    Window(c, f, f.At(0.21f, 0.56f), f.X(0.05f), f.Y(0.1f), lit);
    Window(c, f, f.At(0.79f, 0.56f), f.X(0.05f), f.Y(0.1f), lit);
    Window(c, f, f.At(0.5f, 0.42f), f.X(0.06f), f.Y(0.1f), lit);
    // The gate: an arch with a grille.
    const P2 gate = f.At(0.5f, 0.8f);
    // The circle's radius equals half the opening's width, both measured across the canvas, so the
    // arch meets its sides smoothly.
    const Sdf arch = Union(RoundBox(f.X(0.44f), f.Y(0.74f), f.X(0.56f), f.Y(0.9f), 1 * f.s),
                           Circle(f.At(0.5f, 0.74f), f.X(0.06f)));
    look::Outlined(c, Box::Around(gate, f.X(0.07f), f.Y(0.14f)), arch,
                   Linear(f.At(0, 0.68f), Rgba::Hex("#3a4a7a"), f.At(0, 0.9f), Rgba::Hex("#1b2546")),
                   2.5f * f.s);
    for (float x : {0.47f, 0.5f, 0.53f})
        c.Fill(Box::Around(gate, f.X(0.07f), f.Y(0.14f)),
               Intersect(Capsule(f.At(x, 0.66f), f.At(x, 0.9f), 1.5f * f.s), arch),
               Rgba::Hex("#8fa6d8", 0.6f));

    // The stone ring, seaweed and a starfish.
    const Sdf ring = RoundBox(f.X(0.03f), f.Y(0.86f), f.X(0.97f), f.Y(0.95f), f.Y(0.04f));
    Stone(c, f, ring, {f.X(0.02f), f.Y(0.85f), f.X(0.98f), f.Y(0.96f)}, 0.86f, 0.95f);
    for (float x : {0.08f, 0.92f}) {
        for (int i = 0; i < 3; ++i) {
            // The three blades start 0.018 apart, and their tips spread 2.5 times as far, plus a
            // small sway.
            const float dx = (i - 1) * 0.018f;
            Sdf weed = Capsule(f.At(x + dx, 0.88f),
                               f.At(x + dx * 2.5f + 0.01f * std::sin(i * 2.0f), 0.72f + 0.03f * i), 4 * f.s);
            look::Outlined(c, f.All(), weed, Solid(Rgba::Hex(i == 1 ? "#3ddc97" : "#22b07a")), 1.8f * f.s);
        }
    }
    {
        std::vector<P2> star;
        const P2 sc = f.At(0.36f, 0.69f);
        for (int i = 0; i < 10; ++i) {
            // Starts at minus a quarter turn, which points up because y grows downwards; long and
            // short radii then alternate to make five arms.
            const float a = -kPi / 2 + i * kPi / 5;
            const float r = (i % 2 == 0 ? 0.035f : 0.015f) * f.w;
            star.push_back({sc.x + r * std::cos(a), sc.y + r * std::sin(a)});
        }
        look::Outlined(c, Box::Around(sc, f.X(0.05f), f.X(0.05f)), look::Grown(Polygon(star), 1.2f * f.s),
                       Solid(Rgba::Hex("#ffa94d")), 1.8f * f.s);
    }

    // Damage: darker stone, missing pieces, rubble, cracks.
    if (k > 0) c.Darken(f.All(), Everywhere(), 1.0f - 0.07f * k);
    // The damage blocks add up: a later stage repeats the earlier ones with the same seeds and
    // then adds its own.
    if (k >= 2) {
        c.Erase(f.All(), Jagged(f.At(0.87f, 0.26f), f.X(0.06f), 5u));
        Breach(c, f, f.At(0.8f, 0.72f), f.X(0.04f), 6u);
    }
    if (k >= 3) {
        // Takes off the top of the left roof. The zigzag lower edge, between 0.26 and 0.35, leaves
        // a broken stump above the tower.
        c.Erase(f.All(),
                Polygon({f.At(0.05f, 0.12f), f.At(0.36f, 0.12f), f.At(0.31f, 0.3f), f.At(0.25f, 0.26f),
                         f.At(0.2f, 0.31f), f.At(0.14f, 0.27f), f.At(0.08f, 0.35f)}));
        c.Erase(f.All(), Jagged(f.At(0.56f, 0.11f), f.X(0.055f), 7u));
        Breach(c, f, f.At(0.57f, 0.5f), f.X(0.035f), 8u);
    }
    if (k >= 4) {
        c.Erase(f.All(), Jagged(f.At(0.66f, 0.31f), f.X(0.06f), 9u));
        c.Erase(f.All(), Jagged(f.At(0.89f, 0.44f), f.X(0.045f), 10u));
        Breach(c, f, f.At(0.2f, 0.74f), f.X(0.04f), 11u);
        Breach(c, f, f.At(0.41f, 0.36f), f.X(0.03f), 12u);
    }
    if (k >= 2) {
        // The seed includes the stage, so the rubble is scattered anew each time, with 4, 6 and 8
        // stones at stages 2, 3 and 4.
        ArtRandom rnd(17u + static_cast<uint32_t>(k));
        for (int i = 0; i < 2 * k; ++i) {
            const P2 p = f.At(rnd.Range(0.12f, 0.88f), rnd.Range(0.89f, 0.92f));
            const float r = rnd.Range(0.012f, 0.024f) * f.w;
            Stone(c, f, Circle(p, r), Box::Around(p, r + 4, r + 4), 0.86f, 0.95f);
        }
    }
    struct CrackLine {
        float ax, ay, bx, by;
    };
    // Order matters: a stage uses the first two entries per level, so stage 1 shows two cracks and
    // stage 4 all eight. The index also picks the seed, so moving an entry changes its shape.
    static constexpr CrackLine kCracks[] = {
        {0.45f, 0.3f, 0.41f, 0.5f}, {0.2f, 0.42f, 0.25f, 0.62f},  {0.82f, 0.6f, 0.75f, 0.8f},
        {0.6f, 0.62f, 0.68f, 0.8f}, {0.58f, 0.45f, 0.63f, 0.6f},  {0.15f, 0.66f, 0.2f, 0.86f},
        {0.33f, 0.6f, 0.3f, 0.82f}, {0.75f, 0.42f, 0.84f, 0.52f},
    };
    for (int i = 0; i < 2 * k && i < 8; ++i) {
        const CrackLine& l = kCracks[i];
        c.Fill(f.All(), Crack(f, f.At(l.ax, l.ay), f.At(l.bx, l.by), 4, 101u + static_cast<uint32_t>(i)),
               Rgba::Hex("#1f2f57", 0.85f));
    }

    // The glass dome in front of it all, with holes when badly broken.
    const P2 dc = f.At(0.5f, 0.87f);
    const float rx = f.X(0.455f), ry = f.Y(0.8f);
    // The ellipse is centred near the ground and cut just below its centre, leaving only the upper
    // half as the dome.
    Sdf dome = Intersect(Ellipse(dc, rx, ry), [y = f.Y(0.875f)](float, float py) { return py - y; });
    // Stays empty below stage 3, and the later code tests it to decide whether any glass is
    // missing. Stage 4 adds to the stage 3 holes, so that block has to run first.
    Sdf holes;
    if (k >= 3)
        holes = Union(Jagged(f.At(0.7f, 0.22f), f.X(0.1f), 21u), Jagged(f.At(0.2f, 0.36f), f.X(0.07f), 22u));
    if (k >= 4)
        holes = Union(holes, Union(Jagged(f.At(0.45f, 0.1f), f.X(0.12f), 23u),
                                   Jagged(f.At(0.88f, 0.52f), f.X(0.06f), 24u)));
    // Cut before the outlines are made, so that the bright glass edge also follows the broken
    // holes.
    if (holes) dome = Subtract(dome, holes);
    const Box domeBox = f.All();
    c.Fill(domeBox, dome,
           Radial(f.At(0.45f, 0.55f), rx * 1.05f, Rgba::Hex("#bff3ff", 0.06f), Rgba::Hex("#7fd8ff", 0.32f)));
    c.Fill(domeBox, Outline(dome, 4.0f * f.s), Rgba::Hex("#e8fbff", 0.85f));
    c.Fill(domeBox, Outline(look::Grown(dome, 2.6f * f.s), 1.2f * f.s), Rgba::Hex("#1f2f57", 0.35f));
    // A thin ring inside the dome, kept only left of 0.36 and above 0.42, which leaves one arc at
    // the upper left.
    const Sdf shine = Intersect(Intersect(Outline(Ellipse(dc, rx * 0.86f, ry * 0.9f), 7 * f.s),
                                          [x = f.X(0.36f)](float px, float) { return px - x; }),
                                [y = f.Y(0.42f)](float, float py) { return py - y; });
    c.Fill(domeBox, holes ? Subtract(shine, holes) : shine, Rgba::Hex("#ffffff", 0.55f));
    // This glint lies where the first hole opens at stage 3, so it turns fully transparent then.
    c.Fill(domeBox, Circle(f.At(0.7f, 0.2f), 4 * f.s), Rgba::Hex("#ffffff", k >= 3 ? 0.0f : 0.7f));
    for (int i = 0; i < 4; ++i) {
        // The remainder runs 0, 3, 2, 1, putting the bubbles at heights 0.62, 0.29, 0.40 and 0.51
        // instead of in a row.
        const P2 b = f.At(0.27f + 0.15f * i, 0.62f - 0.11f * ((i * 7) % 4));
        const float r = (2.5f + i % 3) * f.s;
        c.Fill(Box::Around(b, r + 2, r + 2), Outline(Circle(b, r), 1.2f * f.s), Rgba::Hex("#e8fbff", 0.7f));
    }
    for (int i = 0; i < k; ++i) {
        // One crack per stage, 36 degrees round from the right and then every 32.4 degrees over
        // the top. Each starts just inside the rim and runs inwards, turned slightly.
        const float a = -kPi * (0.2f + 0.18f * i);
        const P2 start{dc.x + rx * 0.98f * std::cos(a), dc.y + ry * 0.98f * std::sin(a)};
        const P2 end{dc.x + rx * 0.6f * std::cos(a + 0.2f), dc.y + ry * 0.65f * std::sin(a + 0.2f)};
        c.Fill(domeBox, Crack(f, start, end, 5, 300u + static_cast<uint32_t>(i)),
               Rgba::Hex("#ffffff", 0.75f));
    }
    if (holes)
        c.Fill(domeBox, Intersect(Outline(holes, 2.5f * f.s), Ellipse(dc, rx, ry)),
               Rgba::Hex("#e8fbff", 0.8f));
    return true;
}

bool PaintShield(Canvas& c, int stage) {
    const Frame f{static_cast<float>(c.width()), static_cast<float>(c.height()), c.width() / 360.0f};
    // Multiplies nearly every opacity below: 1.0, 0.82, 0.64, 0.46 and 0.28 for stages 0 to 4.
    const float t = 1.0f - 0.18f * stage;
    const P2 centre = f.At(0.5f, 0.5f);
    const float rx = f.X(0.47f), ry = f.Y(0.47f);
    const Sdf bubble = Ellipse(centre, rx, ry);
    const Box all = f.All();

    c.Fill(all, bubble, Radial(centre, rx, Rgba::Hex("#9ff0ff", 0.02f), Rgba::Hex("#7fe6ff", 0.26f * t)));
    // Soap-film colours drifting around the rim.
    struct Band {
        // The offsets are fractions of the canvas and scale is relative to the bubble's radii. The
        // small shifts keep the bands from being concentric, so they seem to drift.
        const char* colour;
        float dx, dy, scale;
    };
    static constexpr Band kBands[] = {{"#ff9ad5", -0.01f, 0.012f, 0.93f},
                                      {"#fff08a", 0.012f, -0.008f, 0.9f},
                                      {"#8af7ff", 0.0f, 0.0f, 0.955f}};
    for (const Band& b : kBands)
        c.Fill(
            all,
            Intersect(Outline(Ellipse(f.At(0.5f + b.dx, 0.5f + b.dy), rx * b.scale, ry * b.scale), 7 * f.s),
                      bubble),
            Rgba::Hex(b.colour, 0.2f * t));
    // The rim thins with every stage and breaks into dashes at the last.
    Sdf rim = Outline(bubble, (5.5f - stage) * f.s);
    if (stage >= 3) {
        // Must be a whole number, or the pattern would break where the angle jumps from plus to
        // minus half a turn. Stage 3 has 22 dashes with a quarter missing from each, stage 4 has
        // 14 with half missing.
        const float dashes = stage == 3 ? 22.0f : 14.0f;
        const float gap = stage == 3 ? 0.25f : 0.5f;
        rim = Intersect(rim, [=](float x, float y) {
            const float a = std::atan2(y - centre.y, x - centre.x) / (2 * kPi) * dashes;
            // Taking the floor keeps the fraction between 0 and 1 for negative angles too: -0.25
            // becomes 0.75.
            const float frac = a - std::floor(a);
            // Only the sign carries meaning here, positive cutting the rim away; it is not a real
            // distance.
            return frac < gap ? 1.0f : -1.0f;
        });
    }
    // The added 0.1 keeps the rim readable when the rest has faded: 0.35 at stage 4.
    c.Fill(all, rim, Rgba::Hex("#effdff", 0.9f * t + 0.1f));
    c.Fill(all, Outline(look::Grown(bubble, 3.5f * f.s), 1.0f * f.s), Rgba::Hex("#1f2f57", 0.25f * t));
    // Highlights: a big soft one up left, a small one down right.
    const Sdf shine = Intersect(Outline(Ellipse(centre, rx * 0.84f, ry * 0.84f), 12 * f.s),
                                [=](float x, float y) { return std::max(x - f.X(0.38f), y - f.Y(0.36f)); });
    // Shrunk by 4 units first, to make room for the soft edge.
    c.Soft(all, look::Grown(shine, -4 * f.s), 6 * f.s, Rgba::Hex("#ffffff", 0.5f * t));
    c.Fill(all, Ellipse(f.At(0.25f, 0.27f), f.X(0.03f), f.Y(0.02f)), Rgba::Hex("#ffffff", 0.8f * t));
    c.Soft(all,
           Intersect(Outline(Ellipse(centre, rx * 0.86f, ry * 0.86f), 5 * f.s),
                     [=](float x, float y) { return std::max(f.X(0.7f) - x, f.Y(0.72f) - y); }),
           4 * f.s, Rgba::Hex("#ffffff", 0.35f * t));
    // A few sparkles on the film.
    const P2 sparkles[] = {f.At(0.16f, 0.45f), f.At(0.8f, 0.2f), f.At(0.86f, 0.62f)};
    // Whole-number division drops a sparkle every second stage: 3, 3, 2, 2, 1.
    for (int i = 0; i < 3 - stage / 2; ++i) {
        const P2 p = sparkles[i];
        const float r = 9 * f.s;
        // Two thin diamonds crossed at right angles make the four-pointed star.
        const Sdf star = Union(
            Polygon({{p.x - r, p.y}, {p.x, p.y - 1.8f * f.s}, {p.x + r, p.y}, {p.x, p.y + 1.8f * f.s}}),
            Polygon({{p.x, p.y - r}, {p.x + 1.8f * f.s, p.y}, {p.x, p.y + r}, {p.x - 1.8f * f.s, p.y}}));
        c.Soft(Box::Around(p, r, r), Circle(p, 2 * f.s), 5 * f.s, Rgba::Hex("#ffffff", 0.6f * t));
        c.Fill(Box::Around(p, r, r), star, Rgba::Hex("#ffffff", 0.95f * t));
    }
    return true;
}

}  // namespace reef::platform::art
