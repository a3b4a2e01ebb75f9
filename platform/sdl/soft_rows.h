// The row painters of the SoftCompositor (soft_compositor.h): the affine maps of a polygon from target
// pixels to texels and tints, the walk over the rows of a convex polygon, and one painter for each way
// of reading texels (turned or not, filtered or not, tinted one way or blended across), so that each
// inner loop tests nothing it could know beforehand. For the compositor's own use.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/sdl/soft_pixels.h"

namespace reef::platform::soft {

constexpr float kFixedOne = 65536.0f;  // texel coordinates in 16.16 fixed point

// The painters' row functions are inlined into the walk over rows (a call per row costs small sprites
// a tenth of their time).

/// f(x, y) = at + dx (x - x0) + dy (y - y0), about the polygon's first vertex (x0, y0).
struct Linear {
    float at = 0, dx = 0, dy = 0;
};

/// The frame of three vertices, for fitting linear functions through values given at them.
struct Frame {
    float x0 = 0, y0 = 0, ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0, invDet = 0;

    Linear Fit(float f0, float f1, float f2) const {
        const float d1 = f1 - f0, d2 = f2 - f0;
        return {f0, (d1 * ey2 - d2 * ey1) * invDet, (ex1 * d2 - ex2 * d1) * invDet};
    }
};

/// `v` kept within lo..hi, by value (std::clamp's references can keep the loop's values in memory).
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    v = v < lo ? lo : v;
    return v > hi ? hi : v;
}

/// A float as 16.16 fixed point, kept well inside int32 (such values only occur on quads so thin or
/// so far outside that they cover at most a pixel).
inline int32_t Fixed(float v) {
    return static_cast<int32_t>(std::min(std::max(v * kFixedOne, -1.0e9f), 1.0e9f));
}

/// What a polygon's pixels are painted with, set up once per polygon.
struct Paint {
    float x0 = 0, y0 = 0;  // the origin of the linear functions
    Linear u, v;           // texel coordinates at the chosen level (less half a texel when filtering)
    const uint32_t* texels = nullptr;
    int stride = 0;
    int32_t uLo = 0, uHi = 0, vLo = 0, vHi = 0;       // fixed-point clamps: the quad's own texels only
    uint32_t solid = 0;                               // premultiplied plain colour
    uint32_t fa = 256, fr = 256, fg = 256, fb = 256;  // tint factors, rgb premultiplied by alpha
    Linear ca, cr, cg, cb;                            // tint factors across the polygon (0..256)

    float At(const Linear& f, float x, float y) const { return f.at + f.dx * (x - x0) + f.dy * (y - y0); }
};

enum TintMode { kNoTint, kOneTint, kBlendedTint };

/// The first pixel whose centre is at or past `edge` (ceil(edge - 1/2)), kept within 0..limit.
inline int FirstCentreFrom(float edge, int limit) {
    const float c = std::min(std::max(edge - 0.5f, -1.0f), static_cast<float>(limit));
    const int t = static_cast<int>(c);  // towards zero, so only a positive fraction needs one more
    return std::max(0, t + (static_cast<float>(t) < c ? 1 : 0));
}

/// Walks the rows of a convex polygon of 3 or 4 vertices clipped to width x height: `fn(y, xBegin,
/// xEnd)` for every row with pixels whose centres lie inside (left edges in, right edges out, so
/// neighbours share no pixel). Each row looks at every edge without branching on which ones it crosses.
template <class Fn>
void ForEachSpan(const float (&xs)[4], const float (&ys)[4], int n, int width, int height, Fn&& fn) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    float x0[4], y0[4], y1[4], slope[4];
    float top = ys[0], bottom = ys[0];
    for (int i = 0; i < 4; ++i) {
        x0[i] = 0.0f, y0[i] = kNever, y1[i] = kNever, slope[i] = 0.0f;  // crosses no row
        if (i >= n) continue;
        const int j = (i + 1) % n;
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
        if (ys[i] == ys[j]) continue;
        const int a = ys[i] < ys[j] ? i : j, b = a == i ? j : i;
        x0[i] = xs[a], y0[i] = ys[a], y1[i] = ys[b];
        slope[i] = (xs[b] - xs[a]) / (ys[b] - ys[a]);
    }
    const int yBegin = FirstCentreFrom(top, height), yEnd = FirstCentreFrom(bottom, height);
    for (int y = yBegin; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = kNever, right = -kNever;
        for (int e = 0; e < 4; ++e) {
            const bool crosses = yc >= y0[e] && yc < y1[e];
            const float x = x0[e] + (yc - y0[e]) * slope[e];
            left = std::min(left, crosses ? x : kNever);
            right = std::max(right, crosses ? x : -kNever);
        }
        if (!(left < right)) continue;
        const int xBegin = FirstCentreFrom(left, width), xEnd = FirstCentreFrom(right, width);
        if (xBegin < xEnd) fn(y, xBegin, xEnd);
    }
}

/// The tint factors across a row, stepped per pixel in 16.16 fixed point.
struct TintStep {
    int32_t a = 0, r = 0, g = 0, b = 0, da = 0, dr = 0, dg = 0, db = 0;

    TintStep() = default;
    TintStep(const Paint& p, float xc, float yc)
        : a(Fixed(p.At(p.ca, xc, yc))),
          r(Fixed(p.At(p.cr, xc, yc))),
          g(Fixed(p.At(p.cg, xc, yc))),
          b(Fixed(p.At(p.cb, xc, yc))),
          da(Fixed(p.ca.dx)),
          dr(Fixed(p.cr.dx)),
          dg(Fixed(p.cg.dx)),
          db(Fixed(p.cb.dx)) {}
    static uint32_t Get(int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 256)); }
    void Next() { a += da, r += dr, g += dg, b += db; }
};

/// Paints the rows of one textured polygon. What stays the same for the whole polygon is taken out of
/// the Paint once; the loops read only locals (the stores into the target could otherwise alias them).
template <bool kFilter, bool kAxis, TintMode kTint>
class TexturedRows {
  public:
    explicit TexturedRows(const Paint& p)
        : m_p(p),
          m_texels(p.texels),
          m_stride(p.stride),
          m_du(Fixed(p.u.dx)),
          m_dv(Fixed(p.v.dx)),
          m_uLo(p.uLo),
          m_uHi(p.uHi),
          m_vLo(p.vLo),
          m_vHi(p.vHi),
          m_tint(TintLanes(p.fa, p.fr, p.fg, p.fb)) {}

    [[gnu::always_inline]] void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
        const float xc = static_cast<float>(xBegin) + 0.5f, yc = static_cast<float>(y) + 0.5f;
        int32_t u = Fixed(m_p.At(m_p.u, xc, yc)), v = Fixed(m_p.At(m_p.v, xc, yc));
        const int32_t du = m_du, dv = m_dv, uLo = m_uLo, uHi = m_uHi, vLo = m_vLo, vHi = m_vHi;
        const uint32_t* const texels = m_texels;
        const ptrdiff_t stride = m_stride;
        const Lanes tint = m_tint;
        TintStep step = kTint == kBlendedTint ? TintStep(m_p, xc, yc) : TintStep{};
        // Unturned: every pixel of the row reads the same texel row.
        const int32_t vRow = Clamp(v, vLo, vHi);
        const uint32_t* const texelRow = texels + static_cast<ptrdiff_t>(vRow >> 16) * stride;
        const uint32_t fyRow = (static_cast<uint32_t>(vRow) >> 8) & 0xffu;
        const Lanes downRow = Splat(fyRow), upRow = Splat(256 - fyRow);
        uint32_t* const end = row + xEnd;
        uint32_t* out = row + xBegin;
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
        if constexpr (kFilter && !kAxis && kTint != kBlendedTint) out = TurnedPairs(out, end, u, v, tint);
#endif
        for (; out != end; ++out, u += du) {
            const int32_t uc = Clamp(u, uLo, uHi);
            const uint32_t* at;
            Lanes down = downRow, up = upRow;
            if constexpr (kAxis) {
                at = texelRow + (uc >> 16);
            } else {
                const int32_t vc = Clamp(v, vLo, vHi);
                at = texels + static_cast<ptrdiff_t>(vc >> 16) * stride + (uc >> 16);
                if constexpr (kFilter) {
                    const uint32_t fy = (static_cast<uint32_t>(vc) >> 8) & 0xffu;
                    down = Splat(fy);
                    up = Splat(256 - fy);
                }
                v += dv;
            }
            Lanes blendedTint{};
            if constexpr (kTint == kBlendedTint) {
                const uint32_t fa = TintStep::Get(step.a);
                blendedTint = TintLanes(fa, (TintStep::Get(step.r) * fa) >> 8,
                                        (TintStep::Get(step.g) * fa) >> 8, (TintStep::Get(step.b) * fa) >> 8);
                step.Next();
            }
            Lanes s;
            if constexpr (kFilter) {
                if (!Bilinear(at, stride, Across((static_cast<uint32_t>(uc) >> 8) & 0xffu), up, down, s))
                    continue;
            } else {
                if (*at == 0) continue;
                if constexpr (kTint == kNoTint) {
                    // An opaque texel untinted covers the pixel: nothing to blend.
                    if ((*at >> 24) == 255) {
                        *out = *at;
                        continue;
                    }
                }
                s = Load(*at);
            }
            if constexpr (kTint == kOneTint) s = Scale(s, tint);
            if constexpr (kTint == kBlendedTint) s = Scale(s, blendedTint);
            *out = Over(s, *out);
        }
    }

  private:
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    /// Turned and filtered, two pixels at a time: the left texels of both pixels share a register and
    /// the right ones another, so the weights of the pair apply without folding halves together. The
    /// same arithmetic as one pixel at a time, to the bit. Returns where the pairs end (at most one
    /// pixel before `end`); `u` and `v` move along.
    [[gnu::always_inline]] uint32_t* TurnedPairs(uint32_t* out, uint32_t* end, int32_t& u, int32_t& v,
                                                 Lanes tint) const {
        static_assert(kLaneA == 3, "SSE2 machines are little-endian");
        const int32_t du = m_du, dv = m_dv, uLo = m_uLo, uHi = m_uHi, vLo = m_vLo, vHi = m_vHi;
        const uint32_t* const texels = m_texels;
        const ptrdiff_t stride = m_stride;
        const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
        const __m128i tints = _mm_unpacklo_epi64(tint, tint);
        // [a a a a b b b b] from two fractions.
        const auto pairSplat = [](uint32_t a, uint32_t b) {
            const __m128i x = _mm_cvtsi32_si128(static_cast<int>(a | b << 16));
            return _mm_shuffle_epi32(_mm_shufflelo_epi16(x, _MM_SHUFFLE(1, 1, 0, 0)),
                                     _MM_SHUFFLE(1, 1, 0, 0));
        };
        for (; end - out >= 2; out += 2) {
            const int32_t ua = Clamp(u, uLo, uHi), va = Clamp(v, vLo, vHi);
            u += du, v += dv;
            const int32_t ub = Clamp(u, uLo, uHi), vb = Clamp(v, vLo, vHi);
            u += du, v += dv;
            const uint32_t* const a = texels + static_cast<ptrdiff_t>(va >> 16) * stride + (ua >> 16);
            const uint32_t* const b = texels + static_cast<ptrdiff_t>(vb >> 16) * stride + (ub >> 16);
            uint64_t topA, bottomA, topB, bottomB;
            std::memcpy(&topA, a, sizeof topA);
            std::memcpy(&bottomA, a + stride, sizeof bottomA);
            std::memcpy(&topB, b, sizeof topB);
            std::memcpy(&bottomB, b + stride, sizeof bottomB);
            if ((topA | bottomA | topB | bottomB) == 0) continue;
            // [A left, B left, A right, B right], then the left pair and the right pair spread.
            const __m128i top =
                _mm_shuffle_epi32(_mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(topA)),
                                                     _mm_cvtsi64_si128(static_cast<long long>(topB))),
                                  _MM_SHUFFLE(3, 1, 2, 0));
            const __m128i bottom =
                _mm_shuffle_epi32(_mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(bottomA)),
                                                     _mm_cvtsi64_si128(static_cast<long long>(bottomB))),
                                  _MM_SHUFFLE(3, 1, 2, 0));
            const auto frac = [](int32_t c) { return (static_cast<uint32_t>(c) >> 8) & 0xffu; };
            const __m128i down = pairSplat(frac(va), frac(vb)), right = pairSplat(frac(ua), frac(ub));
            const __m128i up = _mm_sub_epi16(k256, down), left = _mm_sub_epi16(k256, right);
            const __m128i leftColumn =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), up),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), down)),
                               8);
            const __m128i rightColumn =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), up),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), down)),
                               8);
            __m128i s = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(leftColumn, left), _mm_mullo_epi16(rightColumn, right)), 8);
            if constexpr (kTint == kOneTint) s = _mm_srli_epi16(_mm_mullo_epi16(s, tints), 8);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
            const __m128i under =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
            const __m128i sum =
                _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(k256, alpha)), 8));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(sum, sum));
        }
        return out;
    }
#endif

    const Paint& m_p;
    const uint32_t* m_texels;
    ptrdiff_t m_stride;
    int32_t m_du, m_dv, m_uLo, m_uHi, m_vLo, m_vHi;
    Lanes m_tint;
};

/// Paints the rows of an unturned, filtered polygon. Every pixel column's texel and weights are worked
/// out once for the polygon, and each row's upper and lower texel rows are blended once into a scratch
/// row, from which every pixel then reads its pair of texels: about half the work of filtering each
/// pixel on its own, which is what the large pictures (the sea behind everything) need.
struct AxisScratch {
    int32_t* index;     // per column of the polygon: its left texel
    uint16_t* weights;  // per column: Across of its fraction, eight lanes
    uint16_t* blended;  // one row of texels blended from two, four lanes each
};

template <TintMode kTint>
class AxisRows {
  public:
    AxisRows(const Paint& p, int firstColumn, int endColumn, AxisScratch scratch)
        : m_p(p), m_first(firstColumn), m_scratch(scratch), m_tint(TintLanes(p.fa, p.fr, p.fg, p.fb)) {
        int32_t u = Fixed(m_p.At(m_p.u, static_cast<float>(firstColumn) + 0.5f, m_p.y0));
        const int32_t du = Fixed(m_p.u.dx);
        for (int x = firstColumn; x < endColumn; ++x, u += du) {
            const int32_t uc = Clamp(u, p.uLo, p.uHi);
            m_scratch.index[x - firstColumn] = uc >> 16;
            StoreWide(m_scratch.weights + 8 * (x - firstColumn),
                      Across((static_cast<uint32_t>(uc) >> 8) & 0xffu));
        }
    }

    [[gnu::always_inline]] void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
        const int32_t vc =
            Clamp(Fixed(m_p.At(m_p.v, static_cast<float>(xBegin) + 0.5f, static_cast<float>(y) + 0.5f)),
                  m_p.vLo, m_p.vHi);
        const uint32_t fy = (static_cast<uint32_t>(vc) >> 8) & 0xffu;
        const Lanes up = Splat(256 - fy), down = Splat(fy);
        const uint32_t* const top = m_p.texels + static_cast<ptrdiff_t>(vc >> 16) * m_p.stride;
        const ptrdiff_t stride = m_p.stride;
        const int32_t* const index = m_scratch.index - m_first;
        const uint16_t* const weights = m_scratch.weights - 8 * m_first;
        // The texels this row's pixels read (columns run either way when mirrored), and their right
        // neighbours.
        const int a = index[xBegin], b = index[xEnd - 1];
        const int lo = std::min(a, b), hi = std::max(a, b) + 1;
        uint16_t* const blended = m_scratch.blended;
        for (int i = lo; i <= hi; i += 2)
            StoreWide(blended + 4 * (i - lo), Column(top + i, stride, up, down));
        const uint16_t* const from = blended - 4 * lo;
        const Lanes tint = m_tint;
        uint32_t* const end = row + xEnd;
        const int32_t* column = index + xBegin;
        const uint16_t* weight = weights + 8 * xBegin;
        for (uint32_t* out = row + xBegin; out != end; ++out, ++column, weight += 8) {
            Lanes s = FoldHalves(Multiply(LoadWide(from + 4 * *column), LoadWide(weight)));
            if constexpr (kTint == kOneTint) s = Scale(s, tint);
            const uint32_t pixel = Store(s);
            if (pixel == 0) continue;
            // An opaque result covers the pixel: nothing under it to read.
            *out = (pixel >> 24) == 255 ? pixel : Over(s, *out);
        }
    }

  private:
    const Paint& m_p;
    int m_first;
    AxisScratch m_scratch;
    Lanes m_tint;
};

/// Paints the rows of one plain-coloured polygon.
template <bool kBlended>
class SolidRows {
  public:
    explicit SolidRows(const Paint& p) : m_p(p), m_solid(p.solid) {}

    [[gnu::always_inline]] void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
        if constexpr (!kBlended) {
            const uint32_t solid = m_solid;
            if ((solid >> 24) == 255) {
                Fill(row + xBegin, xEnd - xBegin, solid);
            } else if (solid != 0) {
                const Lanes s = Load(solid);
                for (int x = xBegin; x < xEnd; ++x) row[x] = Over(s, row[x]);
            }
        } else {
            // The tint factors of a plain colour are the colour itself: 256 x 256 is painted as 255.
            const Lanes white = Load(0xffffffffu);
            TintStep step(m_p, static_cast<float>(xBegin) + 0.5f, static_cast<float>(y) + 0.5f);
            for (int x = xBegin; x < xEnd; ++x, step.Next()) {
                const uint32_t fa = TintStep::Get(step.a);
                const Lanes s = Scale(
                    white, TintLanes(fa, (TintStep::Get(step.r) * fa) >> 8, (TintStep::Get(step.g) * fa) >> 8,
                                     (TintStep::Get(step.b) * fa) >> 8));
                row[x] = Over(s, row[x]);
            }
        }
    }

  private:
    const Paint& m_p;
    uint32_t m_solid;
};

}  // namespace reef::platform::soft
