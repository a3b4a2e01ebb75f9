// Shapes of the developers' small scenes: the racer's submarine, its channel buoys, the sea-floor sand
// that tiles without seams, the track's cross-section and its chequered start line; the diver and the
// cave it swims through.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;

float Smooth(float t) {
    t = math::ClampUnit(t);
    return t * t * (3 - 2 * t);
}

// --- the racer's scene -----------------------------------------------------------------------------

// A small yellow submarine seen from above, nose up: a round hull with a glass dome at the bow, portholes
// along its flanks, a low conning tower aft, two thruster pods and the propeller spinning at the stern.
bool Submarine(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 120.0f;
    const Box all{0, 0, w, h};
    const float cx = w * 0.5f;
    const Rgba navy = Rgba::Hex("#1f2f57");

    // Its shadow on the sand right below it, soft all round, so that it reads the same in any heading.
    c.Soft(all, Ellipse({cx, h * 0.52f}, w * 0.36f, h * 0.4f), 12 * s, navy.WithAlpha(0.4f));

    // The propeller, a blur of blades behind the stern, and the rudder above it.
    const P2 prop{cx, h * 0.915f};
    c.Fill(all, Ellipse(prop, w * 0.2f, h * 0.028f), Rgba::Hex("#c9d3e8", 0.55f));
    c.Fill(all, Outline(Ellipse(prop, w * 0.2f, h * 0.028f), 1.6f * s), navy.WithAlpha(0.5f));
    look::Outlined(c, all, Capsule({cx, h * 0.8f}, {cx, h * 0.95f}, 5 * s), Solid(Rgba::Hex("#e8553c")),
                   1.6f * s);

    // Thruster pods on both flanks, with their own small propellers.
    for (float side : {-1.0f, 1.0f}) {
        const float px = cx + side * w * 0.33f;
        c.Fill(all, Ellipse({px, h * 0.86f}, w * 0.08f, h * 0.012f), Rgba::Hex("#c9d3e8", 0.6f));
        look::Outlined(
            c, all, Capsule({px, h * 0.6f}, {px, h * 0.84f}, w * 0.13f),
            Linear({px - w * 0.07f, 0}, Rgba::Hex("#b7c4df"), {px + w * 0.07f, 0}, Rgba::Hex("#5c6b8f")),
            2 * s);
        c.Fill(all, Capsule({px - w * 0.02f, h * 0.63f}, {px - w * 0.02f, h * 0.8f}, 2 * s),
               Rgba::Hex("#ffffff", 0.5f));
        // The strut that holds it.
        look::Outlined(c, all, Capsule({cx + side * w * 0.2f, h * 0.72f}, {px, h * 0.72f}, 6 * s),
                       Solid(Rgba::Hex("#8a98b8")), 1.5f * s);
    }

    // The hull: round across (lit from the upper left), its stern a little darker.
    const Sdf hull = Ellipse({cx, h * 0.5f}, w * 0.31f, h * 0.4f);
    const Rgba yellow = Rgba::Hex("#ffc93c"), amber = Rgba::Hex("#e8951f");
    look::Outlined(
        c, all, hull,
        [=](float x, float y) {
            const float t = (x - cx) / (w * 0.31f);
            const float light = 1.0f - std::fabs(t + 0.3f);
            return yellow.Shade(0.45f * light - 0.3f)
                .Mix(amber, Smooth((y - h * 0.55f) / (h * 0.35f)) * 0.4f);
        },
        2.8f * s);
    // A red band, a seam and a shine along the lit side.
    c.Fill(all, Intersect(hull, [=](float, float y) { return std::fabs(y - h * 0.76f) - h * 0.022f; }),
           Rgba::Hex("#e84a3c", 0.95f));
    c.Fill(all,
           Intersect(look::Grown(hull, -2 * s),
                     [=](float, float y) { return std::fabs(y - h * 0.36f) - 0.9f * s; }),
           Rgba::Hex("#a0601a", 0.45f));
    c.Fill(all, Ellipse({cx - w * 0.14f, h * 0.52f}, w * 0.045f, h * 0.22f), Rgba::Hex("#fff6cf", 0.55f));

    // Portholes down both flanks: brass rims round dark glass with a glint.
    for (float side : {-1.0f, 1.0f})
        for (float at : {0.44f, 0.56f}) {
            const P2 p{cx + side * w * 0.2f, h * at};
            look::Outlined(c, all, Circle(p, w * 0.065f), Solid(Rgba::Hex("#f0b44a")), 1.6f * s);
            c.Fill(all, Circle(p, w * 0.042f),
                   Radial({p.x - w * 0.015f, p.y - w * 0.015f}, w * 0.06f, Rgba::Hex("#9fe3ff"),
                          Rgba::Hex("#1d5a99")));
            c.Fill(all, Circle({p.x - w * 0.015f, p.y - w * 0.017f}, w * 0.013f),
                   Rgba::Hex("#ffffff", 0.85f));
        }

    // The glass dome over the pilot at the bow.
    const P2 dome{cx, h * 0.24f};
    const float dr = w * 0.2f;
    look::Outlined(c, all, Circle(dome, dr),
                   Radial({dome.x - dr * 0.3f, dome.y - dr * 0.35f}, dr * 1.4f, Rgba::Hex("#e0faff"),
                          Rgba::Hex("#2a7bbf")),
                   2.4f * s);
    c.Fill(all, Circle({dome.x, dome.y + dr * 0.2f}, dr * 0.42f), navy.WithAlpha(0.3f));
    c.Fill(all,
           Intersect(Outline(Circle(dome, dr * 0.7f), 2.6f * s),
                     [=](float x, float y) { return std::max(x - dome.x, y - dome.y); }),
           Rgba::Hex("#ffffff", 0.9f));

    // The low conning tower aft, with its hatch and the periscope.
    const P2 tower{cx, h * 0.65f};
    look::Outlined(c, all, Ellipse(tower, w * 0.12f, h * 0.05f),
                   Linear({tower.x - w * 0.12f, 0}, Rgba::Hex("#ffe08a"), {tower.x + w * 0.12f, 0},
                          Rgba::Hex("#d9861c")),
                   2 * s);
    c.Fill(all, Outline(Circle(tower, w * 0.06f), 1.8f * s), Rgba::Hex("#8a5a12", 0.7f));
    look::Outlined(c, all, Circle({tower.x + w * 0.07f, tower.y - h * 0.02f}, w * 0.025f),
                   Solid(Rgba::Hex("#5c6b8f")), 1.2f * s);
    return true;
}

// A channel buoy from above: a glossy ball with a white band and a lamp on top, over its shadow.
bool Buoy(Canvas& c, std::string_view variant) {
    Rgba body;
    if (variant == "red") {
        body = Rgba::Hex("#ff4f4f");
    } else if (variant == "green") {
        body = Rgba::Hex("#2fcf7a");
    } else {
        return false;
    }
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 96.0f;
    const Box all{0, 0, w, h};
    const P2 centre{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.36f;
    c.Soft(all, Circle({centre.x + 3 * s, centre.y + 4 * s}, r), 8 * s, Rgba::Hex("#0b1a3a", 0.4f));
    look::Outlined(
        c, all, Circle(centre, r),
        Radial({centre.x - r * 0.35f, centre.y - r * 0.4f}, r * 1.5f, body.Shade(0.45f), body.Shade(-0.45f)),
        2.4f * s);
    c.Fill(all, Outline(Circle(centre, r * 0.64f), r * 0.2f), Rgba::Hex("#f4f8ff", 0.92f));
    const Rgba navy = Rgba::Hex("#1f2f57");
    c.Fill(all, Outline(Circle(centre, r * 0.64f), r * 0.2f + 1.5f * s), [=](float x, float y) {
        // A shade on the far side of the band, so that it reads as round.
        return navy.WithAlpha(0.25f * math::ClampUnit(((x - centre.x) + (y - centre.y)) / r));
    });
    c.Soft(all, Circle(centre, r * 0.16f), 7 * s, Rgba::Hex("#fff3a0", 0.8f));
    look::Outlined(c, all, Circle(centre, r * 0.16f), Solid(Rgba::Hex("#fffbe0")), 1.4f * s);
    c.Fill(all, Ellipse({centre.x - r * 0.45f, centre.y - r * 0.5f}, r * 0.2f, r * 0.12f),
           Rgba::Hex("#ffffff", 0.7f));
    return true;
}

// A boulder on the sea floor seen from above: a lumpy stone, lit from the upper left, with moss on it.
bool Boulder(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 160.0f;
    const Box all{0, 0, w, h};
    const P2 centre{w * 0.5f, h * 0.52f};
    const float rx = w * 0.4f, ry = h * 0.38f;
    const Sdf stone = [=](float x, float y) {
        const float a = std::atan2((y - centre.y) / ry, (x - centre.x) / rx);
        const float lumps = 1.0f + 0.07f * std::sin(3 * a + 0.6f) + 0.05f * std::sin(5 * a + 2.0f);
        const float nx = (x - centre.x) / (rx * lumps), ny = (y - centre.y) / (ry * lumps);
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
    };
    c.Soft(all, look::Moved(stone, 4 * s, 6 * s), 8 * s, Rgba::Hex("#0b1a3a", 0.4f));
    look::Outlined(c, all, stone,
                   Radial({centre.x - rx * 0.35f, centre.y - ry * 0.4f}, rx * 1.6f, Rgba::Hex("#b4c0d6"),
                          Rgba::Hex("#4d5a7a")),
                   2.4f * s);
    // A crack and the moss.
    c.Fill(all,
           Capsule({centre.x + rx * 0.1f, centre.y - ry * 0.7f}, {centre.x + rx * 0.3f, centre.y - ry * 0.1f},
                   2 * s),
           Rgba::Hex("#2c3654", 0.5f));
    const Rgba moss = Rgba::Hex("#4fae6a", 0.75f);
    c.Fill(all,
           Intersect(stone, Ellipse({centre.x + rx * 0.45f, centre.y + ry * 0.5f}, rx * 0.45f, ry * 0.35f)),
           moss);
    c.Fill(all,
           Intersect(stone, Ellipse({centre.x - rx * 0.6f, centre.y + ry * 0.55f}, rx * 0.25f, ry * 0.2f)),
           moss);
    c.Fill(all, Ellipse({centre.x - rx * 0.35f, centre.y - ry * 0.45f}, rx * 0.22f, ry * 0.12f),
           Rgba::Hex("#ffffff", 0.35f));
    return true;
}

// Rippled sand under the water, lit by the moving caustics of the surface. Every pattern repeats a whole
// number of times across the picture, so copies laid side by side join without a seam.
bool Seabed(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba sand = Rgba::Hex("#b9b48e"), dark = Rgba::Hex("#8f9a7c"), light = Rgba::Hex("#e9f3d8");
    const Rgba glow = Rgba::Hex("#f4fff8");
    const auto wave = [=](float x, float y, float kx, float ky, float phase) {
        return std::sin(kTau * (kx * x / w + ky * y / h) + phase);
    };
    c.Underlay([=](float x, float y) {
        // Ripples: long crests across, bent by a slow swell.
        const float bend = 0.9f * wave(x, y, 1, 2, 0.4f) + 0.5f * wave(x, y, -2, 1, 1.7f);
        const float ripple = wave(x, y, 2, 7, bend);
        Rgba col = sand.Mix(
            dark, 0.35f * Smooth(ripple * 0.5f + 0.5f) + 0.12f * (wave(x, y, 3, -2, 0.2f) * 0.5f + 0.5f));
        col = col.Mix(light, 0.22f * Smooth((ripple - 0.75f) * 4.0f));
        // Caustics: the thin bright net where two bent wave fields cross zero together.
        const float f1 = wave(x, y, 3, 2, 1.3f * wave(x, y, -1, 3, 0.0f));
        const float f2 = wave(x, y, -2, 3, 1.1f * wave(x, y, 2, 1, 2.0f));
        const float net = std::pow(math::ClampUnit(1.0f - std::fabs(f1 + f2) * 0.8f), 5.0f);
        return col.Mix(glow, 0.16f * net);
    });
    // Grains and pebbles, each drawn again one picture over where it crosses an edge.
    ArtRandom rnd(91u);
    for (int i = 0; i < 320; ++i) {
        const float x = rnd.Range(0, w), y = rnd.Range(0, h);
        const float r = rnd.Range(0.6f, 1.6f) * w / 512.0f;
        const bool pebble = rnd.Next() < 0.04f;
        const float rr = pebble ? r * 2.6f : r;
        const Rgba col = pebble               ? Rgba::Hex("#7f8a78", 0.5f)
                         : rnd.Next() < 0.55f ? Rgba::Hex("#857e5c", 0.35f)
                                              : Rgba::Hex("#fbfff0", 0.6f);
        for (float ox : {-w, 0.0f, w})
            for (float oy : {-h, 0.0f, h}) {
                const P2 p{x + ox, y + oy};
                if (p.x < -rr - 2 || p.x > w + rr + 2 || p.y < -rr - 2 || p.y > h + rr + 2) continue;
                c.Fill(Box::Around(p, rr + 1, rr + 1), Circle(p, rr), col);
            }
    }
    return true;
}

// The track across its width (the line renderer stretches it along the track): packed, smoother sand
// between two white lines, fading into the sea floor at its edges.
bool Track(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba rim = Rgba::Hex("#6c8791"), middle = Rgba::Hex("#7f9aa0"), lane = Rgba::Hex("#6a848c");
    const Rgba white = Rgba::Hex("#f6fbff");
    c.Underlay([=](float, float y) {
        const float v = y / h;                     // 0 .. 1 across the track
        const float edge = std::min(v, 1.0f - v);  // 0 at the rims, 0.5 in the middle
        Rgba col = rim.Mix(middle, Smooth(edge * 4.0f));
        // Faint lanes worn by propellers.
        col = col.Mix(lane, 0.25f * Smooth(1.0f - std::fabs(std::fabs(v - 0.5f) - 0.16f) * 40.0f));
        const float line = Smooth(1.0f - (std::fabs(edge - 0.09f) - 0.012f) * h * 0.5f);
        col = col.Mix(white, 0.9f * line);
        col.a = Smooth(edge / 0.05f);
        return col;
    });
    (void)w;
    return true;
}

// The start line: two rows of black and white squares with a thin frame.
bool StartLine(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Box all{0, 0, w, h};
    const float cell = h / 2.0f;
    c.Fill(all, RoundBox(0.5f, 0.5f, w - 0.5f, h - 0.5f, 1.5f), Rgba::Hex("#1f2f57", 0.9f));
    const float m = std::max(1.5f, h * 0.06f);
    const Rgba white = Rgba::Hex("#f6f8fc"), black = Rgba::Hex("#27304a");
    c.Fill(all, RoundBox(m, m, w - m, h - m, 1.0f), [=](float x, float y) {
        const int i = static_cast<int>(std::floor(x / cell)) + static_cast<int>(std::floor(y / cell));
        return i % 2 == 0 ? white : black;
    });
    return true;
}

// --- the dungeon ---------------------------------------------------------------------------------

// A scuba diver swimming to the right: fins, a wetsuit with a blue stripe, the tank on the back, a mask
// and a torch in the leading hand.
bool Diver(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 200.0f;
    const Box all{0, 0, w, h};
    const Rgba suit = Rgba::Hex("#2b3f73"), stripe = Rgba::Hex("#3fb6ff"), skin = Rgba::Hex("#f2c29b");
    const auto suitPaint = Linear({0, h * 0.3f}, suit.Shade(0.25f), {0, h * 0.75f}, suit.Shade(-0.25f));

    // Fins, the far one darker.
    const auto fin = [&](P2 ankle, float dy, const char* colour) {
        const Sdf f = Polygon({{ankle.x + 4 * s, ankle.y - 7 * s},
                               {ankle.x - w * 0.2f, ankle.y - 12 * s + dy},
                               {ankle.x - w * 0.22f, ankle.y + 10 * s + dy},
                               {ankle.x + 4 * s, ankle.y + 7 * s}});
        look::Outlined(
            c, all, look::Grown(f, 1.5f * s),
            Linear({ankle.x, 0}, Rgba::Hex(colour), {ankle.x - w * 0.22f, 0}, Rgba::Hex(colour).Shade(-0.3f)),
            2 * s);
    };
    fin({w * 0.27f, h * 0.44f}, -6 * s, "#e0a800");
    // Legs: the far one behind, kicking up; the near one down.
    look::Outlined(c, all, Capsule({w * 0.5f, h * 0.54f}, {w * 0.27f, h * 0.44f}, h * 0.15f), suitPaint,
                   2 * s);
    const Box nearBox = all;
    look::Outlined(c, nearBox, Capsule({w * 0.5f, h * 0.58f}, {w * 0.26f, h * 0.64f}, h * 0.16f), suitPaint,
                   2 * s);
    fin({w * 0.26f, h * 0.64f}, 5 * s, "#ffcc1f");

    // The tank on the back, with its valve and the hose to the mouth.
    const Sdf tank = Capsule({w * 0.46f, h * 0.33f}, {w * 0.7f, h * 0.3f}, h * 0.17f);
    look::Outlined(c, all, tank,
                   Linear({0, h * 0.22f}, Rgba::Hex("#ffe08a"), {0, h * 0.4f}, Rgba::Hex("#e08a1c")), 2 * s);
    c.Fill(all, Capsule({w * 0.49f, h * 0.28f}, {w * 0.66f, h * 0.26f}, 3 * s), Rgba::Hex("#ffffff", 0.5f));
    look::Outlined(c, all, RoundBox(w * 0.71f, h * 0.24f, w * 0.76f, h * 0.33f, 3 * s),
                   Solid(Rgba::Hex("#9aa7c4")), 1.5f * s);
    c.Fill(all, Capsule({w * 0.75f, h * 0.3f}, {w * 0.86f, h * 0.5f}, 3.2f * s), Rgba::Hex("#1f2f57"));

    // The body, with its stripe.
    const Sdf body = Capsule({w * 0.48f, h * 0.56f}, {w * 0.72f, h * 0.49f}, h * 0.3f);
    look::Outlined(c, all, body, suitPaint, 2.2f * s);
    c.Fill(
        all,
        Intersect(body, [=](float x,
                            float y) { return std::fabs((y - h * 0.6f) + (x - w * 0.6f) * 0.28f) - 3 * s; }),
        stripe);

    // Head in its hood, the mask and the regulator.
    const P2 head{w * 0.82f, h * 0.47f};
    look::Outlined(c, all, Circle(head, h * 0.14f), Solid(suit.Shade(-0.1f)), 2 * s);
    c.Fill(all, Intersect(Circle(head, h * 0.12f), [=](float x, float) { return head.x + 2 * s - x; }), skin);
    const Sdf mask =
        RoundBox(head.x + h * 0.02f, head.y - h * 0.11f, head.x + h * 0.17f, head.y + h * 0.01f, 5 * s);
    look::Outlined(c, all, mask,
                   Radial({head.x + h * 0.06f, head.y - h * 0.08f}, h * 0.2f, Rgba::Hex("#d8f8ff"),
                          Rgba::Hex("#3a8fd0")),
                   2.4f * s, Rgba::Hex("#ff6b3d"));
    c.Fill(
        all,
        Capsule({head.x + h * 0.06f, head.y - h * 0.08f}, {head.x + h * 0.1f, head.y - h * 0.08f}, 2.5f * s),
        Rgba::Hex("#ffffff", 0.85f));
    look::Outlined(c, all, Circle({head.x + h * 0.1f, head.y + h * 0.07f}, 5 * s),
                   Solid(Rgba::Hex("#5c6b8f")), 1.5f * s);

    // The leading arm with a torch.
    look::Outlined(c, all, Capsule({w * 0.68f, h * 0.56f}, {w * 0.88f, h * 0.7f}, h * 0.11f), suitPaint,
                   2 * s);
    look::Outlined(c, all, Circle({w * 0.89f, h * 0.71f}, h * 0.06f), Solid(Rgba::Hex("#1f2f57")), 1.5f * s);
    const Sdf torch = Capsule({w * 0.87f, h * 0.75f}, {w * 0.97f, h * 0.72f}, h * 0.08f);
    look::Outlined(c, all, torch,
                   Linear({0, h * 0.7f}, Rgba::Hex("#ffe08a"), {0, h * 0.79f}, Rgba::Hex("#c77d12")),
                   1.6f * s);
    c.Soft(all, Circle({w * 0.975f, h * 0.72f}, 3 * s), 6 * s, Rgba::Hex("#fffbe0", 0.9f));
    return true;
}

// The cave's open water: a big chamber, a smaller one up to the right, a pocket low on the left, the
// passages between them and a shaft up to daylight; its walls are made rough by a few sines.
float CaveWater(float x, float y, float w, float h) {
    const float u = x / w, v = y / h;
    const auto ell = [&](float cx, float cy, float rx, float ry) {
        const float nx = (u - cx) / rx, ny = (v - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx * w, ry * h);
    };
    const auto tube = [&](float ax, float ay, float bx, float by, float r) {
        const float px = (u - ax) * w, py = (v - ay) * h, dx = (bx - ax) * w, dy = (by - ay) * h;
        const float t = math::ClampUnit((px * dx + py * dy) / (dx * dx + dy * dy));
        return Len(px - dx * t, py - dy * t) - r * h;
    };
    float d = ell(0.45f, 0.56f, 0.31f, 0.34f);
    d = std::min(d, ell(0.8f, 0.42f, 0.15f, 0.26f));
    d = std::min(d, ell(0.12f, 0.68f, 0.1f, 0.17f));
    d = std::min(d, tube(0.12f, 0.68f, 0.4f, 0.66f, 0.11f));
    d = std::min(d, tube(0.55f, 0.5f, 0.82f, 0.44f, 0.13f));
    d = std::min(d, tube(0.34f, -0.1f, 0.38f, 0.3f, 0.07f));
    d = std::min(d, tube(0.86f, 0.62f, 0.97f, 0.86f, 0.08f));
    const float rough = 0.018f * h *
                        (std::sin(u * 47.0f + v * 13.0f) + 0.6f * std::sin(v * 61.0f - u * 23.0f) +
                         0.4f * std::sin((u + v) * 109.0f));
    return d + rough;
}

bool Cave(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float s = w / 960.0f;
    const Box all{0, 0, w, h};

    // The water's distance field over this band's rows and a margin, every second pixel each way, so
    // that the many fills below interpolate a table instead of working it out again.
    const int margin = 32;
    const int r0 = std::max(0, c.rowBegin() - margin) / 2 * 2;
    const int r1 = std::min(c.height(), c.rowEnd() + margin);
    const int gw = c.width() / 2 + 2, gh = std::max(1, (r1 - r0) / 2 + 2);
    std::vector<float> field(static_cast<size_t>(gw) * static_cast<size_t>(gh));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            field[static_cast<size_t>(gy) * gw + gx] =
                CaveWater(static_cast<float>(2 * gx), static_cast<float>(r0 + 2 * gy), w, h);
    const Sdf water = [&field, r0, gw, gh](float x, float y) {
        const float fx = std::clamp(x * 0.5f, 0.0f, gw - 1.001f);
        const float fy = std::clamp((y - static_cast<float>(r0)) * 0.5f, 0.0f, gh - 1.001f);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        const float* row = &field[static_cast<size_t>(iy) * gw + ix];
        const float top = row[0] + (row[1] - row[0]) * tx;
        const float bottom = row[gw] + (row[gw + 1] - row[gw]) * tx;
        return top + (bottom - top) * ty;
    };
    const Sdf rock = [water](float x, float y) { return -water(x, y); };

    // The water: dark blue, lit from the shaft at the top.
    const P2 shaft{w * 0.36f, 0};
    const Rgba deep = Rgba::Hex("#0b2a4e"), lit = Rgba::Hex("#2a7fb0"), floorShade = Rgba::Hex("#081a33");
    c.Underlay([=](float x, float y) {
        const float d = Len((x - shaft.x) / w, (y - shaft.y) / h * 0.8f);
        return deep.Mix(lit, 0.75f * (1.0f - Smooth(d / 0.65f))).Mix(floorShade, 0.4f * Smooth(y / h - 0.3f));
    });
    // A beam of daylight down the shaft into the big chamber.
    c.Fill(all,
           Intersect(water,
                     Polygon({{w * 0.3f, 0}, {w * 0.42f, 0}, {w * 0.6f, h * 0.95f}, {w * 0.22f, h * 0.95f}})),
           [=, day = Rgba::Hex("#bff4ff")](float, float y) {
               return day.WithAlpha(0.22f * (1.0f - Smooth(y / (h * 0.9f))));
           });

    // Sand on the floors of the chambers.
    const Sdf floorSand = Intersect(water, [=](float x, float y) {
        const float top =
            h * (0.8f + 0.03f * std::sin(x / w * 17.0f)) - h * 0.1f * Smooth((x / w - 0.58f) * 8.0f);
        return top - y;
    });
    c.Fill(all, floorSand, Linear({0, h * 0.7f}, Rgba::Hex("#a08a62"), {0, h}, Rgba::Hex("#5e5140")));

    // The rock: its shadow into the water, then the rock itself in layered stone, with lit rims.
    c.Soft(all, rock, 26 * s, Rgba::Hex("#040d1c", 0.55f));
    ArtRandom rnd(5u);
    const Rgba stoneA = Rgba::Hex("#3b3458"), stoneB = Rgba::Hex("#2a2542"), stoneDeep = Rgba::Hex("#1a1730");
    c.Fill(all, rock, [=](float x, float y) {
        const float strata = std::sin(y / h * 40.0f + std::sin(x / w * 9.0f) * 2.0f);
        return stoneA.Mix(stoneB, 0.5f + 0.5f * strata)
            .Mix(stoneDeep, 0.35f * Smooth(std::fabs(x / w - 0.5f) * 2.0f));
    });
    // Slabs of lighter and darker stone, long and flat along the strata.
    for (int i = 0; i < 70; ++i) {
        const P2 p{rnd.Range(0, w), rnd.Range(0, h)};
        const float rx = rnd.Range(14, 46) * s, ry = rx * rnd.Range(0.18f, 0.35f);
        const bool lighter = rnd.Next() < 0.5f;
        c.Fill(Box::Around(p, rx + 2, ry + 2), Intersect(Ellipse(p, rx, ry), look::Grown(rock, -4 * s)),
               lighter ? Rgba::Hex("#5a5280", 0.22f) : Rgba::Hex("#15122a", 0.25f));
    }
    c.Fill(all, Intersect(Outline(water, 5 * s), rock), Rgba::Hex("#8f86c9", 0.45f));
    c.Fill(all, Intersect(Outline(water, 2 * s), rock), Rgba::Hex("#c9c2ff", 0.35f));

    // Stalactites hanging from the ceilings and stalagmites on the floors: found by walking down (and up)
    // each chosen column to the water.
    const auto spike = [&](float x, bool down) {
        float edge = -1.0f;
        if (down) {
            for (float y = 0; y < h * 0.6f; y += 1.0f)
                if (CaveWater(x, y, w, h) < 0.0f) {
                    edge = y;
                    break;
                }
        } else {
            for (float y = h - 1; y > h * 0.4f; y -= 1.0f)
                if (CaveWater(x, y, w, h) < 0.0f) {
                    edge = y;
                    break;
                }
        }
        if (edge < 0) return;
        const float len = rnd.Range(28, 70) * s * (down ? 1.0f : 0.7f), half = rnd.Range(9, 15) * s;
        const float dir = down ? 1.0f : -1.0f;
        const Sdf cone = Polygon(
            {{x - half, edge - dir * 6 * s}, {x + half, edge - dir * 6 * s}, {x + 2 * s, edge + dir * len}});
        const Box box{x - half - 4, std::min(edge, edge + dir * len) - 10, x + half + 4,
                      std::max(edge, edge + dir * len) + 10};
        look::Outlined(c, box, cone,
                       Linear({x - half, 0}, Rgba::Hex("#5e5690"), {x + half, 0}, Rgba::Hex("#2a2542")),
                       1.5f * s, Rgba::Hex("#15122a", 0.7f));
    };
    for (float fx : {0.2f, 0.27f, 0.47f, 0.55f, 0.63f, 0.74f, 0.82f, 0.88f}) spike(w * fx, true);
    for (float fx : {0.3f, 0.5f, 0.68f, 0.79f}) spike(w * fx, false);

    // Glowing crystals in a few nooks.
    const auto crystals = [&](P2 at, float size, const char* colour, float lean) {
        c.Soft(Box::Around(at, size * 2.5f, size * 2.5f), Circle(at, size * 0.6f), size * 1.8f,
               Rgba::Hex(colour, 0.35f));
        for (int k = -1; k <= 1; ++k) {
            const float a = lean + 0.45f * k - kPi / 2;
            const float len = size * (k == 0 ? 1.3f : 0.9f);
            const P2 tip{at.x + std::cos(a) * len, at.y + std::sin(a) * len};
            const float nx = -std::sin(a) * size * 0.2f, ny = std::cos(a) * size * 0.2f;
            const Sdf shard = Polygon({{at.x - nx, at.y - ny},
                                       {at.x + nx, at.y + ny},
                                       {tip.x + nx * 0.6f, tip.y + ny * 0.6f},
                                       tip,
                                       {tip.x - nx * 0.6f, tip.y - ny * 0.6f}});
            look::Outlined(c, Box::Around(at, size * 1.6f, size * 1.6f), shard,
                           Linear(at, Rgba::Hex(colour).Shade(-0.2f), tip, Rgba::Hex(colour).Shade(0.6f)),
                           1.4f * s, Rgba::Hex("#15122a", 0.6f));
        }
    };
    crystals({w * 0.16f, h * 0.84f}, 30 * s, "#5fe3ff", 0.2f);
    crystals({w * 0.7f, h * 0.76f}, 24 * s, "#c48bff", -0.3f);
    crystals({w * 0.93f, h * 0.26f}, 22 * s, "#5fe3ff", -0.6f);
    crystals({w * 0.53f, h * 0.19f}, 18 * s, "#ff8bd0", 2.9f);

    // Weed on the sand.
    for (float fx : {0.24f, 0.29f, 0.58f, 0.63f, 0.86f}) {
        float root = -1;
        for (float y = h - 1; y > h * 0.4f; y -= 1.0f)
            if (CaveWater(w * fx, y, w, h) < -4.0f * s) {
                root = y;
                break;
            }
        if (root < 0) continue;
        const float tall = rnd.Range(50, 90) * s;
        Sdf weed;
        P2 p{w * fx, root};
        for (int i = 1; i <= 6; ++i) {
            const float t = i / 6.0f;
            const P2 q{w * fx + 10 * s * std::sin(t * 3.0f + fx * 9.0f) * t, root - tall * t};
            Sdf piece = Capsule(p, q, 9 * s * (1.0f - 0.6f * t));
            weed = weed ? Union(weed, piece) : piece;
            p = q;
        }
        look::Outlined(c, Box{w * fx - 30 * s, root - tall - 10, w * fx + 30 * s, root + 6}, weed,
                       Linear({0, root}, Rgba::Hex("#1f7a52"), {0, root - tall}, Rgba::Hex("#4fd08f")),
                       1.6f * s);
    }

    // A few bubbles on their way up the shaft.
    for (int i = 0; i < 10; ++i) {
        const P2 p{w * rnd.Range(0.3f, 0.44f), h * rnd.Range(0.05f, 0.6f)};
        const float r = rnd.Range(2.5f, 6.0f) * s;
        c.Fill(Box::Around(p, r + 2, r + 2), Outline(Circle(p, r), 1.4f * s), Rgba::Hex("#e8fbff", 0.6f));
    }
    return true;
}

}  // namespace

bool PaintDemo(std::string_view name, std::string_view variant, Canvas& c) {
    if (name == "submarine") return variant.empty() && Submarine(c);
    if (name == "buoy") return Buoy(c, variant);
    if (name == "boulder") return variant.empty() && Boulder(c);
    if (name == "seabed") return variant.empty() && Seabed(c);
    if (name == "track") return variant.empty() && Track(c);
    if (name == "start_line") return variant.empty() && StartLine(c);
    if (name == "diver") return variant.empty() && Diver(c);
    if (name == "cave") return variant.empty() && Cave(c);
    return false;
}

}  // namespace reef::platform::art
