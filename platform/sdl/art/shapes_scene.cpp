// Shapes of the battlefield: the sea-floor background, lights, ink splats, particles and bubbles, the
// cannon (whole and broken), its cannonball and the mana orb.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

// Paints the scene's pictures from signed-distance shapes, functions of x and y that are negative
// inside the shape, so a half-plane written as a lambda can cut another shape through Intersect.
// PaintScene is the way in: it matches a name and variant, hands the canvas to one painter, and
// returns false for a pair it does not know. The painters read the canvas size and scale their
// positions and line widths from it, so one drawing serves several resolutions. Work goes from
// back to front, with later fills lying over earlier ones, so the order of the calls is part of
// the picture.
constexpr float kPi = 3.14159265f;

// Clamps t to 0..1 and eases it with a curve that is flat at both ends. An input of 0.5 stays 0.5,
// while 0.25 gives 0.0625 * 2.5 = 0.156. Background uses it both for fading and as soft edge
// coverage, with 0.5 added to a distance so that the edge itself is half covered.
float Smooth(float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}

// A strand of seaweed swaying from its root, as a chain of round-capped segments getting thinner.
Sdf Strand(P2 root, float height, float width, float sway, float phase) {
    Sdf s;
    P2 p = root;
    constexpr int kSegments = 7;
    for (int i = 1; i <= kSegments; ++i) {
        // t never reaches 0 here, because the root is already held in p. It runs from 1/7 to 1, so
        // the width falls from about 0.91 to 0.35 of the given one.
        const float t = static_cast<float>(i) / kSegments;
        // The sideways shift is multiplied by t, so the strand hardly moves near its root and can
        // stray by at most sway at the tip. The height grows upwards as y gets smaller.
        const P2 q{root.x + sway * std::sin(phase + t * 3.2f) * t, root.y - height * t};
        Sdf piece = Capsule(p, q, width * (1.0f - 0.65f * t));
        // An Sdf that has not been set tests false, so the first piece is taken as it is instead
        // of being joined to an empty function.
        s = s ? Union(s, piece) : piece;
        // The next segment starts where this one ended, which keeps the chain free of gaps.
        p = q;
    }
    return s;
}

// Layers run from far to near: water and ridges, sand, rocks, weeds and coral, then bubbles. The
// canvas must be at least one pixel wide, since the column lookups clamp to columns - 1, which
// wraps round at zero.
bool Background(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Sizes written with s are pixels on a picture 1280 wide; positions are mostly fractions of w
    // and h.
    const float s = w / 1280.0f;
    // Water, sunlight and the far reefs in one pass over the picture: gradient water lit by slanted
    // rays from the surface, two soft ridges behind, the nearer darker.
    const Rgba top = Rgba::Hex("#52c7ee"), middle = Rgba::Hex("#1c84c4"), deep = Rgba::Hex("#0d457c");
    const Rgba far = Rgba::Hex("#1a6aa6"), near = Rgba::Hex("#135891");
    const float rays[][2] = {{0.06f, 0.05f},  {0.22f, 0.03f}, {0.37f, 0.06f},
                             {0.55f, 0.035f}, {0.7f, 0.05f},  {0.86f, 0.04f}};
    // The ridges' heights, one a pixel column (the pass below reads them for every pixel).
    const auto columns = static_cast<size_t>(c.width());
    std::vector<float> ridgeFar(columns), ridgeNear(columns);
    for (size_t i = 0; i < columns; ++i) {
        // Half a pixel is added to sample the wave at the centre of the column. The weights 0.6
        // and 0.4 sum to 1, so the far ridge stays within 0.06h of 0.72h, and the near one within
        // 0.045h of 0.8h.
        const float x = static_cast<float>(i) + 0.5f;
        ridgeFar[i] =
            h * 0.72f -
            h * 0.06f * (0.6f * std::sin(x / w * 9.0f + 0.7f) + 0.4f * std::sin(x / w * 23.0f + 0.91f));
        ridgeNear[i] =
            h * 0.8f -
            h * 0.045f * (0.6f * std::sin(x / w * 13.0f + 2.1f) + 0.4f * std::sin(x / w * 31.0f + 2.73f));
    }
    c.Underlay([&](float x, float y) {
        const auto column = std::min(columns - 1, static_cast<size_t>(x));
        // Both halves of the gradient give the middle colour at half height, so no seam shows
        // there.
        Rgba water =
            y < h * 0.5f ? top.Mix(middle, y / (h * 0.5f)) : middle.Mix(deep, (y - h * 0.5f) / (h * 0.5f));
        // Full strength at the surface, half at 0.4h and nothing from 0.8h down, where the loop
        // over the rays is skipped altogether.
        const float fade = 1.0f - Smooth(y / (h * 0.8f));
        if (fade > 0.0f) {
            float light = 0.0f;
            for (const auto& r : rays) {
                // Each ray widens and leans to the right as it goes down.
                const float t = y / (h * 0.85f);
                // Taking half from centre leaves a left edge at w * r[0] + 0.12w * t, so r[0]
                // places the left edge at the surface and r[1] is the width there. With w = 1280
                // the first ray covers 76.8 to 140.8 at y = 0. By t = 1 its left edge has moved to
                // 230.4 and its width has grown from 64 to 140.8. Change centre and half together,
                // or the left edge no longer follows that straight line.
                const float centre = w * r[0] + w * 0.12f * t + w * r[1] * 0.6f * t + w * r[1] * 0.5f;
                const float half = w * r[1] * (0.5f + 0.6f * t);
                // The edge is blurred over 6 * s pixels: coverage is a half exactly on the edge,
                // and reaches 0 or 1 three scaled pixels to either side.
                light += Smooth((half - std::fabs(x - centre)) / (6 * s) + 0.5f);
            }
            // Rays that overlap add up, so the sum is held to 1; the white mixed in then never
            // passes 13 percent.
            water = water.Mix(Rgba{1, 1, 1, 1}, std::min(1.0f, light) * 0.13f * fade);
        }
        const float ridge1 = ridgeFar[column];
        // The test only saves work, since Smooth already gives 0 at half a pixel above the ridge
        // line. The near ridge is mixed in after the far one so that it lies in front.
        if (y > ridge1 - 1) water = water.Mix(far, 0.55f * Smooth(y - ridge1 + 0.5f));
        const float ridge2 = ridgeNear[column];
        if (y > ridge2 - 1) water = water.Mix(near, 0.6f * Smooth(y - ridge2 + 0.5f));
        return water;
    });

    // The sand floor with ripples and grains.
    std::vector<float> sandTops(columns);
    // The sand line is kept in a table because the fills below and the roots of the weeds all look
    // it up. Its two waves keep it between 0.84h and 0.88h.
    for (size_t i = 0; i < columns; ++i) {
        const float x = static_cast<float>(i) + 0.5f;
        sandTops[i] =
            h * 0.86f - h * 0.012f * std::sin(x / w * 17.0f) - h * 0.008f * std::sin(x / w * 41.0f + 1.0f);
    }
    const auto sandTop = [&](float x) {
        // A negative x is raised to 0 before the cast, because converting a negative float to an
        // unsigned type is undefined; an x at or beyond the right edge reads the last column.
        return sandTops[std::min(columns - 1, static_cast<size_t>(std::max(0.0f, x)))];
    };
    // Negative below the sand line, hence inside. This is the vertical distance rather than the
    // nearest one, which serves because the slopes are gentle.
    const Sdf sand = [&](float x, float y) { return sandTop(x) - y; };
    // Starts at 0.8h, above the highest crest at 0.84h, to leave room for the dark rim.
    const Box floor{0, h * 0.8f, w, h};
    // The grown shape goes down first, and the sand then covers all of it but a thin band along
    // the top, which reads as an outline.
    c.Fill(floor, look::Grown(sand, 3 * s), Rgba::Hex("#1f2f57", 0.35f));
    c.Fill(floor, sand, Linear({0, h * 0.84f}, Rgba::Hex("#f7dfaa"), {0, h}, Rgba::Hex("#d9ad70")));
    for (int i = 0; i < 7; ++i) {
        const float x0 = w * (0.05f + 0.14f * i), y0 = h * (0.905f + 0.03f * (i % 3));
        // The half-plane keeps only what lies above y0 + 0.01h. The ellipse has its top at y0 and
        // is 0.08h tall, so just a shallow arc is left of it.
        const Sdf ripple = Intersect(Outline(Ellipse({x0, y0 + h * 0.04f}, w * 0.05f, h * 0.04f), 2 * s),
                                     [=](float, float y) { return y - y0 - h * 0.01f; });
        c.Fill(Box::Around({x0, y0}, w * 0.06f, h * 0.06f), ripple, Rgba::Hex("#fff3d6", 0.6f));
    }
    // A constant seed keeps the grains in place from one painting to the next. The draws come from
    // one sequence, so adding, dropping or reordering a draw moves the grains that follow.
    ArtRandom grains(7u);
    for (int i = 0; i < 420; ++i) {
        const float x = grains.Range(0, w), y = grains.Range(h * 0.87f, h);
        const float r = grains.Range(0.8f, 2.2f) * s;
        const bool dark = grains.Next() < 0.6f;
        c.Fill(Box::Around({x, y}, r + 1, r + 1), Circle({x, y}, r),
               dark ? Rgba::Hex("#b98a52", 0.55f) : Rgba::Hex("#fff6de", 0.7f));
    }

    // Rocks half sunk in the sand.
    const float rocks[][3] = {{0.03f, 0.9f, 0.05f},
                              {0.16f, 0.93f, 0.03f},
                              {0.8f, 0.91f, 0.045f},
                              {0.95f, 0.89f, 0.06f},
                              {0.6f, 0.95f, 0.025f}};
    for (const auto& r : rocks) {
        const P2 p{w * r[0], h * r[1]};
        // Both radii come from the width, so a rock keeps its proportions whatever the shape of
        // the canvas.
        const float rx = w * r[2], ry = w * r[2] * 0.7f;
        // Cuts the ellipse flat at 0.45 * ry below its centre, which makes the rock look sunk. On
        // a canvas 1280 wide the first rock has rx = 64 and ry = 44.8, so it ends about 20 pixels
        // under its centre.
        const Sdf rock =
            Intersect(Ellipse(p, rx, ry), [=](float, float y) { return y - (p.y + ry * 0.45f); });
        const Box box = Box::Around(p, rx + 4, ry + 4);
        look::Outlined(c, box, rock,
                       Linear({0, p.y - ry}, Rgba::Hex("#8a9cc0"), {0, p.y + ry}, Rgba::Hex("#4d5d82")),
                       2.5f * s);
        c.Fill(box, Ellipse({p.x - rx * 0.3f, p.y - ry * 0.45f}, rx * 0.35f, ry * 0.18f),
               Rgba::Hex("#ffffff", 0.3f));
    }

    // Seaweed and coral along the edges, leaving the middle of the field calm.
    struct Weed {
        float x, height, sway, phase;
        const char* colour;
    };
    const Weed weeds[] = {{0.015f, 0.3f, 14, 0.0f, "#2fbf71"},  {0.04f, 0.22f, 10, 1.4f, "#1f9a5c"},
                          {0.07f, 0.26f, 12, 2.2f, "#3ddc97"},  {0.12f, 0.14f, 8, 0.5f, "#1f9a5c"},
                          {0.88f, 0.16f, 9, 1.1f, "#1f9a5c"},   {0.92f, 0.27f, 13, 2.7f, "#2fbf71"},
                          {0.955f, 0.21f, 11, 0.3f, "#3ddc97"}, {0.985f, 0.3f, 15, 1.9f, "#1f9a5c"},
                          {0.42f, 0.09f, 6, 0.9f, "#2fbf71"},   {0.66f, 0.1f, 6, 2.4f, "#3ddc97"}};
    for (const Weed& wd : weeds) {
        // The root sits 0.02h below the sand line at its own x. Strands are painted over the sand,
        // so the foot overlaps it and does not seem to float where the line dips.
        const P2 root{w * wd.x, sandTop(w * wd.x) + h * 0.02f};
        const float height = h * wd.height;
        const Sdf strand = Strand(root, height, 13 * s, wd.sway * s, wd.phase);
        // The 40 * s on each side must hold the widest strand: a sway of 15, a width of 13 and the
        // 2.2 outline come to about 30. Raise it if a weed gets a larger sway.
        const Box box{root.x - 40 * s, root.y - height - 10, root.x + 40 * s, root.y + 8};
        look::Outlined(c, box, strand,
                       Linear({0, root.y}, Rgba::Hex(wd.colour).Shade(-0.15f), {0, root.y - height},
                              Rgba::Hex(wd.colour).Shade(0.2f)),
                       2.2f * s);
    }
    const auto coral = [&](P2 root, float size, const char* colour) {
        // Arms in units of size, measured from the root with negative y going up. The last two
        // start almost on the second and third arms, within their thickness, so the union grows as
        // one branching piece.
        const P2 forks[][2] = {{{0, 0}, {0, -1}},
                               {{0, -0.45f}, {-0.5f, -0.85f}},
                               {{0, -0.55f}, {0.45f, -0.95f}},
                               {{-0.3f, -0.65f}, {-0.35f, -1.05f}},
                               {{0.27f, -0.78f}, {0.6f, -0.8f}}};
        Sdf shape;
        for (const auto& f : forks) {
            Sdf arm = Capsule({root.x + f[0].x * size, root.y + f[0].y * size},
                              {root.x + f[1].x * size, root.y + f[1].y * size}, size * 0.16f);
            shape = shape ? Union(shape, arm) : arm;
        }
        const Box box = Box::Around({root.x, root.y - size * 0.5f}, size * 0.8f, size * 0.7f);
        look::Outlined(c, box, shape,
                       Linear({0, root.y}, Rgba::Hex(colour).Shade(-0.2f), {0, root.y - size},
                              Rgba::Hex(colour).Shade(0.15f)),
                       2.2f * s);
    };
    coral({w * 0.1f, h * 0.9f}, h * 0.13f, "#ff7f96");
    coral({w * 0.86f, h * 0.9f}, h * 0.11f, "#ff9f5a");
    coral({w * 0.975f, h * 0.93f}, h * 0.08f, "#ff7f96");

    // Bubbles drifting up.
    ArtRandom bubbles(23u);
    for (int i = 0; i < 16; ++i) {
        // The lowest bubble centre is at 0.75h, which keeps them clear of the sand.
        const float x = bubbles.Range(0.02f, 0.98f) * w, y = bubbles.Range(0.08f, 0.75f) * h;
        const float r = bubbles.Range(2.0f, 6.0f) * s;
        c.Fill(Box::Around({x, y}, r + 2, r + 2), Outline(Circle({x, y}, r), 1.4f * s),
               Rgba::Hex("#e8fbff", 0.55f));
    }
    return true;
}

// Paints a white disc that fades towards its rim, with only alpha varying. The shorter side of the
// canvas must be over 2 pixels, or r is not positive and the division by it breaks down.
bool Light(Canvas& c, bool small) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) / 2 - 1;
    // The lower power fades more slowly: halfway to the rim the small light still has an alpha of
    // 0.35, against 0.22 for the large one.
    const float power = small ? 1.5f : 2.2f;
    c.Fill({0, 0, w, h}, Circle(centre, r), [=](float x, float y) {
        const float d = Len(x - centre.x, y - centre.y) / r;
        // The base is held at 0 because pixels on the soft edge can lie just past r, and pow of a
        // negative base with a fractional exponent gives NaN.
        return Rgba{1, 1, 1, std::pow(std::max(0.0f, 1.0f - d), power)};
    });
    return true;
}

// Joins a core, lobes, drops and arms into one shape before painting, so a single outline runs
// round the whole blot. Lengths on both axes come from w, which suits a square canvas.
bool Splat(Canvas& c, int variant) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 160.0f;
    const Box all{0, 0, w, h};
    // Each variant gets its own seed, so variants 1 to 3 start from 1077, 1154 and 1231 and keep
    // their shapes. Each statement below makes at most one draw per expression, which matters
    // because the order in which function arguments are evaluated is not fixed.
    ArtRandom rnd(1000u + 77u * static_cast<uint32_t>(variant));
    const P2 centre{w / 2, h / 2};
    Sdf ink = Circle(centre, w * 0.22f);
    for (int i = 0; i < 9; ++i) {
        // A lobe's centre is at most 0.22w out, the radius of the core, so lobes always merge with
        // it. They reach 0.22w + 0.13w = 0.35w at the furthest.
        const float a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.08f, 0.22f) * w;
        ink = Union(ink, Circle({centre.x + d * std::cos(a), centre.y + d * std::sin(a)},
                                rnd.Range(0.07f, 0.13f) * w));
    }
    for (int i = 0; i < 6; ++i) {
        // The furthest drop ends at 0.43w + 0.045w = 0.475w, just inside the half width of 0.5w
        // with its outline of 2 * s.
        const float a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.3f, 0.43f) * w;
        const P2 drop{centre.x + d * std::cos(a), centre.y + d * std::sin(a)};
        ink = Union(ink, Circle(drop, rnd.Range(0.02f, 0.045f) * w));
        // Drops 0, 2 and 4 also get an arm from the centre that goes four fifths of the way to
        // them; the others get none.
        if (i % 2 == 0)
            ink = Union(
                ink, Capsule(centre, {centre.x + d * 0.8f * std::cos(a), centre.y + d * 0.8f * std::sin(a)},
                             rnd.Range(0.03f, 0.06f) * w));
    }
    look::Outlined(c, all, ink,
                   Radial({centre.x - w * 0.06f, centre.y - h * 0.06f}, w * 0.45f, Rgba::Hex("#5a3490"),
                          Rgba::Hex("#2d1747")),
                   2 * s, Rgba::Hex("#1a0f2e", 0.6f));
    c.Fill(all, Ellipse({centre.x - w * 0.08f, centre.y - h * 0.09f}, w * 0.07f, h * 0.04f),
           Rgba::Hex("#c9a7ff", 0.45f));
    return true;
}

bool Bubble(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 64.0f;
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) * 0.42f;
    const Box all{0, 0, w, h};
    // Almost clear in the middle and denser at the rim, so what lies behind still shows through.
    c.Fill(all, Circle(centre, r),
           Radial(centre, r, Rgba::Hex("#d8f8ff", 0.06f), Rgba::Hex("#a8ecff", 0.4f)));
    c.Fill(all, Outline(Circle(centre, r), 2.6f * s), Rgba::Hex("#ffffff", 0.9f));
    c.Fill(all, Outline(Circle(centre, r + 2.3f * s), 1.0f * s), Rgba::Hex("#1f2f57", 0.3f));
    c.Fill(all, Ellipse({centre.x - r * 0.38f, centre.y - r * 0.42f}, r * 0.24f, r * 0.15f),
           Rgba::Hex("#ffffff", 0.9f));
    // The larger of the two terms is negative only right of and below the shifted centre, so a
    // faint arc remains at the lower right, opposite the bright spot.
    c.Fill(all,
           Intersect(
               Outline(Circle(centre, r * 0.72f), 2 * s),
               [=](float x, float y) { return std::max(centre.x + r * 0.2f - x, centre.y + r * 0.2f - y); }),
           Rgba::Hex("#ffffff", 0.5f));
    return true;
}

void Wheel(Canvas& c, P2 at, float r, float s) {
    const Box box = Box::Around(at, r + 4, r + 4);
    look::Outlined(
        c, box, Circle(at, r),
        Radial({at.x - r * 0.3f, at.y - r * 0.3f}, r * 1.3f, Rgba::Hex("#a8693b"), Rgba::Hex("#5e3519")),
        2.2f * s);
    c.Fill(box, Outline(Circle(at, r * 0.7f), 2 * s), Rgba::Hex("#3d2210", 0.6f));
    // Three bars at 0, 60 and 120 degrees, each a whole diameter, make six spokes. The hub is
    // painted afterwards to cover their crossing.
    for (int i = 0; i < 3; ++i) {
        const float a = i * kPi / 3;
        c.Fill(box,
               Capsule({at.x - r * 0.7f * std::cos(a), at.y - r * 0.7f * std::sin(a)},
                       {at.x + r * 0.7f * std::cos(a), at.y + r * 0.7f * std::sin(a)}, 2 * s),
               Rgba::Hex("#3d2210", 0.6f));
    }
    look::Outlined(c, box, Circle(at, r * 0.22f), Solid(Rgba::Hex("#ffd166")), 1.5f * s);
}

// Draws a tube from a to b, shaded across its thickness, with two bands, a highlight and, if
// asked, a ring at b. The two points must differ, because the normal is divided by their distance.
void Barrel(Canvas& c, P2 a, P2 b, float thick, float s, bool muzzle) {
    const Box box{std::min(a.x, b.x) - thick, std::min(a.y, b.y) - thick, std::max(a.x, b.x) + thick,
                  std::max(a.y, b.y) + thick};
    const Sdf barrel = Capsule(a, b, thick);
    const float nx = -(b.y - a.y), ny = b.x - a.x, len = Len(nx, ny);
    // Despite its name this points down the screen when a is left of b, as in the calls here: a
    // level barrel with thick = 20 gives (0, 10). Subtracting it leads to the lit side, so
    // swapping a and b would light the barrel from below.
    const P2 up{nx / len * thick * 0.5f, ny / len * thick * 0.5f};
    look::Outlined(c, box, barrel,
                   Linear({a.x - up.x, a.y - up.y}, Rgba::Hex("#7186b3"), {a.x + up.x, a.y + up.y},
                          Rgba::Hex("#2b3858")),
                   2.5f * s);
    const float t[] = {0.3f, 0.62f};
    for (float f : t) {
        const P2 p{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        // Bands are made a little too long and then trimmed to the barrel grown by one pixel, so
        // their ends follow its outline.
        c.Fill(box,
               Intersect(Capsule({p.x - up.x * 1.1f, p.y - up.y * 1.1f},
                                 {p.x + up.x * 1.1f, p.y + up.y * 1.1f}, 4 * s),
                         look::Grown(barrel, 1)),
               Rgba::Hex("#ffd166"));
    }
    c.Fill(box,
           Intersect(Capsule({a.x - up.x * 0.55f, a.y - up.y * 0.55f},
                             {b.x - up.x * 0.55f, b.y - up.y * 0.55f}, 2.5f * s),
                     barrel),
           Rgba::Hex("#ffffff", 0.35f));
    // The ring stands out past the barrel's sides, so it is not cut to the barrel like the bands.
    if (muzzle) {
        const P2 m{b.x, b.y};
        look::Outlined(c, box,
                       Capsule({m.x - up.x * 1.15f, m.y - up.y * 1.15f},
                               {m.x + up.x * 1.15f, m.y + up.y * 1.15f}, 7 * s),
                       Solid(Rgba::Hex("#56698f")), 2 * s);
    }
}

bool Cannon(Canvas& c, bool broken) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 128.0f;
    const Box all{0, 0, w, h};
    c.Soft(all, Ellipse({w * 0.5f, h * 0.92f}, w * 0.4f, h * 0.04f), 5 * s, Rgba::Hex("#06223f", 0.35f));
    const Sdf carriage =
        Polygon({{w * 0.18f, h * 0.9f}, {w * 0.8f, h * 0.9f}, {w * 0.7f, h * 0.62f}, {w * 0.3f, h * 0.58f}});
    if (!broken) {
        // The barrel comes before the carriage, which hides its lower end; the wheels come last,
        // in front of both.
        Barrel(c, {w * 0.3f, h * 0.6f}, {w * 0.86f, h * 0.3f}, h * 0.24f, s, true);
        look::Outlined(c, all, look::Grown(carriage, 2 * s),
                       Linear({0, h * 0.6f}, Rgba::Hex("#ffc9b0"), {0, h * 0.9f}, Rgba::Hex("#e8806f")),
                       2.5f * s);
        Wheel(c, {w * 0.3f, h * 0.82f}, h * 0.13f, s);
        Wheel(c, {w * 0.68f, h * 0.82f}, h * 0.13f, s);
        return true;
    }
    // Broken: the barrel split and fallen, a wheel gone, smoke rising.
    Barrel(c, {w * 0.66f, h * 0.84f}, {w * 0.92f, h * 0.78f}, h * 0.2f, s, true);
    look::Outlined(c, all, look::Grown(carriage, 2 * s),
                   Linear({0, h * 0.6f}, Rgba::Hex("#d9a896"), {0, h * 0.9f}, Rgba::Hex("#b8675a")),
                   2.5f * s);
    Barrel(c, {w * 0.26f, h * 0.58f}, {w * 0.52f, h * 0.64f}, h * 0.22f, s, false);
    c.Fill(all, Capsule({w * 0.35f, h * 0.66f}, {w * 0.45f, h * 0.82f}, 2.5f * s),
           Rgba::Hex("#1f2f57", 0.8f));
    Wheel(c, {w * 0.3f, h * 0.84f}, h * 0.12f, s);
    // The shape is deeply negative everywhere, so the darkening covers the whole canvas. It must
    // stay after the wreck and before the smoke, which keeps its own pale colour.
    c.Darken(
        all, [](float, float) { return -1e6f; }, 0.82f);
    for (int i = 0; i < 3; ++i) {
        // Each puff is higher, further right, larger and fainter: radii of 9, 12 and 15 scaled
        // pixels with alpha 0.55, 0.45 and 0.35. The largest plus its softness of 4 still fits the
        // box of 20.
        const P2 p{w * (0.5f + 0.07f * i), h * (0.4f - 0.12f * i)};
        c.Soft(Box::Around(p, 20 * s, 20 * s), Circle(p, (9 + 3 * i) * s), 4 * s,
               Rgba::Hex("#c9d2e3", 0.55f - 0.1f * i));
    }
    return true;
}

// The working cannon in two parts that the game turns apart: the carriage on its wheels, and the barrel
// lying along +x with its breech on the left (where it turns).
bool CannonBase(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 128.0f;
    const Box all{0, 0, w, h};
    c.Soft(all, Ellipse({w * 0.5f, h * 0.88f}, w * 0.42f, h * 0.07f), 5 * s, Rgba::Hex("#06223f", 0.35f));
    const Sdf carriage = Polygon(
        {{w * 0.14f, h * 0.84f}, {w * 0.86f, h * 0.84f}, {w * 0.72f, h * 0.36f}, {w * 0.28f, h * 0.3f}});
    look::Outlined(c, all, look::Grown(carriage, 2 * s),
                   Linear({0, h * 0.3f}, Rgba::Hex("#ffc9b0"), {0, h * 0.84f}, Rgba::Hex("#e8806f")),
                   2.5f * s);
    // The trunnion the barrel rests on.
    look::Outlined(c, all, Circle({w * 0.5f, h * 0.34f}, h * 0.11f), Solid(Rgba::Hex("#56698f")), 2 * s);
    Wheel(c, {w * 0.27f, h * 0.72f}, h * 0.2f, s);
    Wheel(c, {w * 0.73f, h * 0.72f}, h * 0.2f, s);
    return true;
}

bool CannonBarrel(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Scaled by height, unlike the other cannon parts, so the canvas can be made longer without
    // thickening the lines.
    const float s = h / 40.0f;
    const Box all{0, 0, w, h};
    // The width must exceed 0.92h, or the end point no longer lies right of the start and the
    // barrel loses its direction.
    Barrel(c, {h * 0.5f, h * 0.5f}, {w - h * 0.42f, h * 0.5f}, h * 0.56f, s, true);
    look::Outlined(c, all, Circle({h * 0.42f, h * 0.5f}, h * 0.24f), Solid(Rgba::Hex("#3d4d73")), 1.8f * s);
    return true;
}

bool Ball(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 38.0f;
    const P2 centre{w / 2, h / 2};
    const float r = std::min(w, h) * 0.4f;
    const Box all{0, 0, w, h};
    // The light point is 0.495r from the centre, so the far rim is 1.495r away from it, and a
    // gradient radius of 1.5r brings the darkest colour right there.
    look::Outlined(c, all, Circle(centre, r),
                   Radial({centre.x - r * 0.35f, centre.y - r * 0.35f}, r * 1.5f, Rgba::Hex("#8193bd"),
                          Rgba::Hex("#1c2440")),
                   1.6f * s);
    c.Fill(all, Circle({centre.x - r * 0.35f, centre.y - r * 0.38f}, r * 0.2f), Rgba::Hex("#ffffff", 0.8f));
    return true;
}

bool Mana(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 77.0f;
    const P2 centre{w / 2, h / 2};
    // Smaller than the cannonball's 0.4, to leave space on the canvas for the glow around the orb.
    const float r = std::min(w, h) * 0.33f;
    const Box all{0, 0, w, h};
    c.Soft(all, Circle(centre, r), r * 0.45f, Rgba::Hex("#5fc8ff", 0.45f));
    look::Outlined(c, all, Circle(centre, r),
                   Radial({centre.x - r * 0.25f, centre.y - r * 0.3f}, r * 1.2f, Rgba::Hex("#e6fbff"),
                          Rgba::Hex("#2a56d8")),
                   1.8f * s, Rgba::Hex("#1f2f57", 0.6f));
    // Here the two terms are both negative only left of and below the centre, which leaves the
    // lower left quarter of the ring.
    c.Fill(all,
           Intersect(Outline(Circle(centre, r * 0.62f), 2.5f * s),
                     [=](float x, float y) { return std::max(x - centre.x, centre.y - y); }),
           Rgba::Hex("#ffffff", 0.6f));
    const P2 p{centre.x - r * 0.35f, centre.y - r * 0.4f};
    const float k = r * 0.32f;
    // Two thin diamonds, one lying and one standing, cross at p to form a four-pointed glint.
    c.Fill(all,
           Union(Polygon({{p.x - k, p.y}, {p.x, p.y - 1.5f * s}, {p.x + k, p.y}, {p.x, p.y + 1.5f * s}}),
                 Polygon({{p.x, p.y - k}, {p.x + 1.5f * s, p.y}, {p.x, p.y + k}, {p.x - 1.5f * s, p.y}})),
           Rgba::Hex("#ffffff"));
    return true;
}

}  // namespace

// Returns true once a painter has run. The variant is checked before the && reaches the painter,
// so a name with a wrong variant returns false and leaves the canvas untouched.
bool PaintScene(std::string_view name, std::string_view variant, Canvas& c) {
    if (name == "background") return variant.empty() && Background(c);
    if (name == "light") return variant.empty() && Light(c, false);
    if (name == "dot") return variant.empty() && Light(c, true);
    // Takes exactly one character from 1 to 3, so "0", "12" and an empty variant are all refused.
    if (name == "splat")
        return variant.size() == 1 && variant[0] >= '1' && variant[0] <= '3' && Splat(c, variant[0] - '0');
    if (name == "bubble") return variant.empty() && Bubble(c);
    if (name == "cannon") {
        if (variant == "base") return CannonBase(c);
        if (variant == "barrel") return CannonBarrel(c);
        // Once past the check, a variant that is not empty can only be "broken", so the emptiness
        // test alone picks the drawing.
        return (variant.empty() || variant == "broken") && Cannon(c, !variant.empty());
    }
    if (name == "bullet") return variant.empty() && Ball(c);
    if (name == "mana") return variant.empty() && Mana(c);
    return false;
}

}  // namespace reef::platform::art
