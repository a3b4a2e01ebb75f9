/*
 * Draws by evaluating distance functions at pixel centres. The shape and paint builders return
 * closures that own copies of their inputs, so they nest freely and outlive their arguments.
 * Canvas methods pass such a closure to Visit, which walks the part of the box inside the kept
 * rows and hands over pixels to blend. Pixels stay premultiplied between calls, so the blends need
 * no division until ToRgba8 converts them. Calls layer in order, except Underlay, which goes
 * beneath what is already there.
 */
#include "platform/sdl/art/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace reef::platform::art {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Coverage of a pixel by a shape whose edge lies `d` pixels away (negative inside).
float Coverage(float d) {
    // A pixel centre on the edge gets 0.5, half a pixel inside gets 1 and half a pixel outside
    // gets 0.
    return math::ClampUnit(0.5f - d);
}

}  // namespace

Rgba Rgba::Hex(std::string_view hex, float alpha) {
    // Malformed input gives opaque magenta, ignoring `alpha`.
    if (hex.size() != 7 && hex.size() != 9) return {1, 0, 1, 1};
    if (hex[0] != '#') return {1, 0, 1, 1};
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i + 1]), lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        // i steps over digit pairs, so i / 2 is the channel: "#ff8000" gives 1, 128/255 and 0.
        // Alpha stays 1 unless a fourth pair is present.
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3] * alpha};
}

Rgba Rgba::Mix(const Rgba& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::Shade(float t) const {
    // The target carries this colour's own alpha, so the mix leaves alpha alone. Shade(-0.25)
    // keeps 75% of r, g and b.
    const Rgba target = t >= 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
    return Mix(target, std::fabs(t));
}

Sdf Circle(P2 c, float r) {
    return [=](float x, float y) { return Len(x - c.x, y - c.y) - r; };
}

Sdf Ellipse(P2 c, float rx, float ry) {
    // Distance scaled by the gradient: close to exact near the edge, which is all the edges need.
    return [=](float x, float y) {
        const float nx = (x - c.x) / rx, ny = (y - c.y) / ry;
        const float k = std::sqrt(nx * nx + ny * ny);
        const float gx = nx / rx, gy = ny / ry;
        const float g = std::sqrt(gx * gx + gy * gy);
        // k is 1 on the edge. With rx 20 and ry 10, a point 22 to the right of the centre has k
        // 1.1 and g 0.055, giving 0.1 * 1.1 / 0.055 = 2 pixels. At the centre g is 0, so the
        // smaller radius stands in for 0 / 0. Both radii must be non-zero.
        return g > 1e-6f ? (k - 1.0f) * k / g : -std::min(rx, ry);
    };
}

Sdf RoundBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
    const float hx = 0.5f * (x1 - x0), hy = 0.5f * (y1 - y0);
    // Limits the rounding to the half sizes: a 40x10 box asked for radius 99 gets 5 and becomes a
    // pill.
    const float r = std::min({radius, hx, hy});
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The length term measures outside the inner box of corner centres; the min term takes
        // over within it, where ox and oy are both 0.
        return Len(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf Capsule(P2 a, P2 b, float width) {
    return [=](float x, float y) {
        const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        // h is the nearest point along the segment, 0 at a and 1 at b. When a equals b it stays 0
        // and the shape is a circle.
        const float h = len2 > 0 ? math::ClampUnit((px * bx + py * by) / len2) : 0.0f;
        return Len(px - bx * h, py - by * h) - 0.5f * width;
    };
}

Sdf Polygon(std::vector<P2> v) {
    return [v = std::move(v)](float x, float y) {
        float d2 = 1e30f;
        bool inside = false;
        const size_t n = v.size();
        // With no points the loop never runs, and the huge d2 puts every pixel far outside.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            const float len2 = ex * ex + ey * ey;
            const float h = len2 > 0 ? math::ClampUnit((wx * ex + wy * ey) / len2) : 0.0f;
            const float qx = wx - ex * h, qy = wy - ey * h;
            d2 = std::min(d2, qx * qx + qy * qy);
            // Counts edges crossed by a ray to the right; an odd count means inside. Comparing
            // with > on both ends makes a shared vertex count consistently and rules out
            // horizontal edges, so the division below is never by zero.
            if ((v[i].y > y) != (v[j].y > y) &&
                x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        const float d = std::sqrt(d2);
        return inside ? -d : d;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so a point at -3 in a and -1 in b yields 1 and is
    // cut away.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Outline(Sdf s, float width) {
    return [s = std::move(s), width](float x, float y) { return std::fabs(s(x, y)) - 0.5f * width; };
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint Linear(P2 p0, Rgba a, P2 p1, Rgba b) {
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    // The floor avoids dividing by zero when p0 and p1 coincide.
    const float len2 = std::max(1e-6f, dx * dx + dy * dy);
    return [=](float x, float y) {
        return a.Mix(b, math::ClampUnit(((x - p0.x) * dx + (y - p0.y) * dy) / len2));
    };
}

Paint Radial(P2 c, float r, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return inner.Mix(outer, math::ClampUnit(Len(x - c.x, y - c.y) / r)); };
}

// The initialisers rely on the members' declaration order: each limit uses the ones before it, and
// m_pixels needs them all. A band may be empty, but the picture is at least 1x1.
Canvas::Canvas(int width, int height, int rowBegin, int rowEnd)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_rowBegin(std::clamp(rowBegin, 0, m_height)),
      m_rowEnd(rowEnd < 0 ? m_height : std::clamp(rowEnd, m_rowBegin, m_height)),
      m_pixels(static_cast<size_t>(m_width) * (m_rowEnd - m_rowBegin), Rgba{0, 0, 0, 0}) {}

template <class Fn>
void Canvas::Visit(const Box& box, const Sdf& shape, float reach, Fn&& fn) {
    // The extra pixel on each side leaves room for anti-aliased edges that spill past the box.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    const int y0 = std::max(m_rowBegin, static_cast<int>(std::floor(box.y0)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(m_rowEnd, static_cast<int>(std::ceil(box.y1)) + 1);
    constexpr int kTile = 8;
    // Half the diagonal of a tile, and a margin for distances that are only close to exact.
    const float skip = 0.5f * kTile * 1.415f + reach + 2.0f;
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(x1, tx + kTile), ey = std::min(y1, ty + kTile);
            const float cx = 0.5f * (tx + ex), cy = 0.5f * (ty + ey);
            // One sample at the centre decides for the tile. For reach 1 the limit is 5.66 + 1 + 2
            // = 8.66 pixels. A distance function that overstates distances by more than the margin
            // would lose whole tiles.
            if (shape(cx, cy) > skip) continue;
            // The index is relative to the band, but fn receives whole-picture coordinates, so
            // gradients and shapes line up between bands.
            for (int y = ty; y < ey; ++y)
                for (int x = tx; x < ex; ++x)
                    fn(m_pixels[static_cast<size_t>(y - m_rowBegin) * m_width + x],
                       static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    }
}

void Canvas::Fill(const Box& box, const Sdf& shape, const Paint& paint) {
    Visit(box, shape, 1.0f, [&](Rgba& dst, float x, float y) {
        const float cov = Coverage(shape(x, y));
        if (cov <= 0.0f) return;
        const Rgba c = paint(x, y);
        // White at half coverage on an empty pixel stores 0.5 in all four channels; ToRgba8
        // divides the colour back to full white.
        const float a = c.a * cov;
        // Source over, premultiplied destination.
        dst.r = c.r * a + dst.r * (1.0f - a);
        dst.g = c.g * a + dst.g * (1.0f - a);
        dst.b = c.b * a + dst.b * (1.0f - a);
        dst.a = a + dst.a * (1.0f - a);
    });
}

void Canvas::Soft(const Box& box, const Sdf& shape, float blur, Rgba c) {
    // Both the box and the reach grow by blur, or the fade would be cut off at the box or by tile
    // skipping.
    Visit(box.Grown(blur), shape, blur, [&](Rgba& dst, float x, float y) {
        const float d = shape(x, y);
        float t = d <= 0.0f ? 1.0f : math::ClampUnit(1.0f - d / std::max(0.5f, blur));
        // Smoothstep flattens both ends of the fade: with blur 10, d = 5 gives 0.5 and d = 8 gives
        // about 0.10.
        t = t * t * (3.0f - 2.0f * t);
        const float a = c.a * t;
        if (a <= 0.0f) return;
        dst.r = c.r * a + dst.r * (1.0f - a);
        dst.g = c.g * a + dst.g * (1.0f - a);
        dst.b = c.b * a + dst.b * (1.0f - a);
        dst.a = a + dst.a * (1.0f - a);
    });
}

void Canvas::Erase(const Box& box, const Sdf& shape) {
    Visit(box, shape, 1.0f, [&](Rgba& dst, float x, float y) {
        const float keep = 1.0f - Coverage(shape(x, y));
        // Scaling colour and alpha together keeps the straight colour of what remains.
        dst.r *= keep;
        dst.g *= keep;
        dst.b *= keep;
        dst.a *= keep;
    });
}

void Canvas::Darken(const Box& box, const Sdf& shape, float factor) {
    Visit(box, shape, 1.0f, [&](Rgba& dst, float x, float y) {
        // Factor 0.6 at half coverage multiplies by 0.8.
        const float f = 1.0f - (1.0f - factor) * Coverage(shape(x, y));
        dst.r *= f;
        dst.g *= f;
        dst.b *= f;
    });
}

void Canvas::Underlay(const Paint& paint) {
    // A constant distance of -1 counts as inside everywhere, so no tile is skipped.
    Visit(
        {0, 0, static_cast<float>(m_width), static_cast<float>(m_height)}, [](float, float) { return -1.0f; },
        0.0f,
        [&](Rgba& dst, float x, float y) {
            const Rgba c = paint(x, y);
            // Paint fills just the alpha still free: over 0.75, an opaque paint adds 0.25.
            const float a = c.a * (1.0f - dst.a);
            dst.r += c.r * a;
            dst.g += c.g * a;
            dst.b += c.b * a;
            dst.a += a;
        });
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(m_pixels.size() * 4);
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(math::ClampUnit(v) * 255.0f)); };
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const Rgba& p = m_pixels[i];
        // Nearly transparent pixels get black instead of a division by almost zero.
        const float inv = p.a > 1e-5f ? 1.0f / p.a : 0.0f;
        out[4 * i + 0] = byte(p.r * inv);
        out[4 * i + 1] = byte(p.g * inv);
        out[4 * i + 2] = byte(p.b * inv);
        out[4 * i + 3] = byte(p.a);
    }
    return out;
}

}  // namespace reef::platform::art
