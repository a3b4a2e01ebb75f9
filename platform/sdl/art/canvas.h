// A small drawing surface for the art drawn in code: shapes given as signed distance functions, filled
// and outlined with anti-aliased edges, soft shadows and glows, gradients. Pure code (no SDL): pixels
// are premultiplied RGBA floats until Canvas::ToRgba8 hands them over straight-alpha 8-bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace reef::platform::art {

/// A colour with straight alpha, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    /// "#rrggbb" or "#rrggbbaa"; magenta for anything else (a colour nobody picks on purpose).
    static Rgba Hex(std::string_view hex, float alpha = 1.0f);
    /// This colour with alpha `alpha` (multiplied with the colour's own alpha).
    Rgba WithAlpha(float alpha) const { return {r, g, b, a * alpha}; }
    /// Mixes towards `other` by t (0..1).
    Rgba Mix(const Rgba& other, float t) const;
    /// Lighter (t > 0, towards white) or darker (t < 0, towards black).
    Rgba Shade(float t) const;
};

/// The length of (x, y) (a plain square root: std::hypot is careful and slow).
inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

/// A point in canvas pixels: x to the right, y down, pixel centres at +0.5.
struct P2 {
    float x = 0, y = 0;
};

/// Signed distance in pixels from a point to a shape's edge: negative inside.
using Sdf = std::function<float(float x, float y)>;
/// The colour of a fill at a point.
using Paint = std::function<Rgba(float x, float y)>;

/// A pixel box (inclusive-exclusive) that bounds a shape; drawing only visits it.
struct Box {
    float x0, y0, x1, y1;
    static Box Around(P2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// Distance functions of the basic shapes.
Sdf Circle(P2 c, float r);
Sdf Ellipse(P2 c, float rx, float ry);
/// A box with corners rounded by `radius`; (x0,y0)-(x1,y1) its outer corners.
Sdf RoundBox(float x0, float y0, float x1, float y1, float radius);
/// A line from a to b with round caps, `width` wide.
Sdf Capsule(P2 a, P2 b, float width);
/// A closed polygon (any winding, no self-crossings).
Sdf Polygon(std::vector<P2> points);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
/// The band of width `width` around the edge of `s`.
Sdf Outline(Sdf s, float width);

// Paints.
Paint Solid(Rgba c);
/// From `a` at point p0 to `b` at p1 (clamped beyond).
Paint Linear(P2 p0, Rgba a, P2 p1, Rgba b);
/// From `inner` at the centre to `outer` at radius r.
Paint Radial(P2 c, float r, Rgba inner, Rgba outer);

class Canvas {
  public:
    /// A width x height picture. With rows [rowBegin, rowEnd) only that band of it is kept and drawn,
    /// so that several threads can paint one picture band by band (every band sees the same
    /// coordinates); rowEnd -1 is the bottom.
    Canvas(int width, int height, int rowBegin = 0, int rowEnd = -1);
    int width() const { return m_width; }
    int height() const { return m_height; }
    int rowBegin() const { return m_rowBegin; }
    int rowEnd() const { return m_rowEnd; }

    /// Fills `shape` (within `box`) with `paint`, edges anti-aliased over about a pixel.
    void Fill(const Box& box, const Sdf& shape, const Paint& paint);
    void Fill(const Box& box, const Sdf& shape, Rgba colour) { Fill(box, shape, Solid(colour)); }
    /// A soft shadow or glow of `shape`: full inside, fading out over `blur` pixels outside.
    void Soft(const Box& box, const Sdf& shape, float blur, Rgba colour);
    /// Removes what lies under `shape` (cut-outs, chipped pieces), anti-aliased.
    void Erase(const Box& box, const Sdf& shape);
    /// Multiplies the colour (not the alpha) of what lies under `shape` by `factor` (darkening).
    void Darken(const Box& box, const Sdf& shape, float factor);
    /// A fill of `paint` over the whole canvas, under what is drawn already.
    void Underlay(const Paint& paint);

    /// Premultiplied pixel (x, y); y within the kept rows.
    const Rgba& At(int x, int y) const { return m_pixels[static_cast<size_t>(y - m_rowBegin) * m_width + x]; }
    /// Straight-alpha RGBA bytes of the kept rows, top to bottom.
    std::vector<uint8_t> ToRgba8() const;

  private:
    // Calls fn(pixel, x, y) for the pixels of `box` that lie within `reach` pixels of `shape`'s edge or
    // inside it; tiles the distance shows to be farther away are skipped whole.
    template <class Fn>
    void Visit(const Box& box, const Sdf& shape, float reach, Fn&& fn);

    int m_width, m_height, m_rowBegin, m_rowEnd;
    std::vector<Rgba> m_pixels;
};

/// A small deterministic random source for hand-drawn variety (splat blobs, sand grains).
class ArtRandom {
  public:
    explicit ArtRandom(uint32_t seed) : m_state(seed ? seed : 1u) {}
    /// 0..1.
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state & 0xffffff) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t m_state;
};

}  // namespace reef::platform::art
