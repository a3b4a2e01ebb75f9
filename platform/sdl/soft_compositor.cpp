#include "platform/sdl/soft_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reef::platform {
namespace {

// Levels down to a sixteenth of the art's size. The atlas keeps 2 free pixels around every sprite, so
// levels 1 and 2 never mix two sprites' texels; from level 3 on an edge texel may take a little of a
// neighbour's rim, which does not show at the sizes those levels are drawn at.
constexpr int kMaxLevels = 5;
constexpr float kFixedOne = 65536.0f;  // texel coordinates in 16.16 fixed point
constexpr int kRowsAhead = 8;          // rows of the target asked for before they are painted
// Texels past a level's spare row: blending texels in pairs may read one beyond the spare column.
constexpr size_t kSlack = 2;

// --- pixels: ARGB8888, premultiplied alpha ----------------------------------------------------------
//
// The arithmetic works on a pixel's four channels at once, as 16-bit lanes: SSE2 where there is SSE2
// (every x86-64), else one lane at a time with the very same arithmetic. Lanes hold a pixel's bytes in
// memory order, so alpha is lane 3 on a little-endian machine; a pair of texels fills all eight lanes.

constexpr int kLaneA = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
constexpr int kLaneR = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 2 : 1;
constexpr int kLaneG = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 1 : 2;
constexpr int kLaneB = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0 : 3;

/// An 8-bit channel as a 0..256 factor (255 multiplies exactly by one).
inline uint32_t Factor(uint32_t v) {
    return v + (v >> 7);
}

#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
using Lanes = __m128i;

/// Two neighbouring texels, spread into the eight lanes.
inline Lanes LoadPair(const uint32_t* at) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
}
inline Lanes Load(uint32_t pixel) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), _mm_setzero_si128());
}
/// The first four lanes (each 0..255) back into a pixel.
inline uint32_t Store(Lanes v) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
inline Lanes Splat(uint32_t v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
/// 256 - fx in the first four lanes (the left texel's weight), fx in the last four.
inline Lanes Across(uint32_t fx) {
    // fx ^ 0xffff is 65535 - fx, so adding 257 gives 256 - fx in 16 bits.
    const Lanes flip = _mm_set_epi16(0, 0, 0, 0, -1, -1, -1, -1);
    const Lanes add = _mm_set_epi16(0, 0, 0, 0, 257, 257, 257, 257);
    return _mm_add_epi16(_mm_xor_si128(Splat(fx), flip), add);
}
inline Lanes Add(Lanes a, Lanes b) {
    return _mm_add_epi16(a, b);
}
/// a x b / 256 in every lane (no product passes 16 bits here).
inline Lanes Scale(Lanes a, Lanes b) {
    return _mm_srli_epi16(_mm_mullo_epi16(a, b), 8);
}
/// The first four lanes plus the last four, over 256.
inline Lanes FoldHalves(Lanes m) {
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
}
inline Lanes AlphaEverywhere(Lanes s) {
    return _mm_shufflelo_epi16(s, _MM_SHUFFLE(kLaneA, kLaneA, kLaneA, kLaneA));
}
inline bool AllZero(const uint32_t* at, ptrdiff_t stride) {
    uint64_t top, bottom;
    std::memcpy(&top, at, sizeof top);
    std::memcpy(&bottom, at + stride, sizeof bottom);
    return (top | bottom) == 0;
}
/// Top and bottom rows blended first (each lane stays within 255 x 256 before the shift).
inline Lanes Column(const uint32_t* at, ptrdiff_t stride, Lanes up, Lanes down) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(LoadPair(at), up), _mm_mullo_epi16(LoadPair(at + stride), down)), 8);
}
inline Lanes Multiply(Lanes a, Lanes b) {
    return _mm_mullo_epi16(a, b);
}
#else
struct Lanes {
    uint32_t v[8];
};

inline Lanes LoadPair(const uint32_t* at) {
    Lanes l{};
    uint8_t bytes[8];
    std::memcpy(bytes, at, sizeof bytes);
    for (int i = 0; i < 8; ++i) l.v[i] = bytes[i];
    return l;
}
inline Lanes Load(uint32_t pixel) {
    Lanes l{};
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof bytes);
    for (int i = 0; i < 4; ++i) l.v[i] = bytes[i];
    return l;
}
inline uint32_t Store(Lanes l) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(std::min<uint32_t>(l.v[i], 255));
    uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}
inline Lanes Splat(uint32_t v) {
    Lanes l;
    for (uint32_t& x : l.v) x = v & 0xffffu;
    return l;
}
inline Lanes Across(uint32_t fx) {
    Lanes l;
    for (int i = 0; i < 8; ++i) l.v[i] = i < 4 ? 256 - fx : fx;
    return l;
}
inline Lanes Add(Lanes a, Lanes b) {
    for (int i = 0; i < 8; ++i) a.v[i] = (a.v[i] + b.v[i]) & 0xffffu;
    return a;
}
inline Lanes Multiply(Lanes a, Lanes b) {
    for (int i = 0; i < 8; ++i) a.v[i] = (a.v[i] * b.v[i]) & 0xffffu;
    return a;
}
inline Lanes Scale(Lanes a, Lanes b) {
    for (int i = 0; i < 8; ++i) a.v[i] = ((a.v[i] * b.v[i]) & 0xffffu) >> 8;
    return a;
}
inline Lanes FoldHalves(Lanes m) {
    Lanes l{};
    for (int i = 0; i < 4; ++i) l.v[i] = ((m.v[i] + m.v[i + 4]) & 0xffffu) >> 8;
    return l;
}
inline Lanes AlphaEverywhere(Lanes s) {
    return Splat(s.v[kLaneA]);
}
inline bool AllZero(const uint32_t* at, ptrdiff_t stride) {
    return (at[0] | at[1] | at[stride] | at[stride + 1]) == 0;
}
inline Lanes Column(const uint32_t* at, ptrdiff_t stride, Lanes up, Lanes down) {
    const Lanes top = Multiply(LoadPair(at), up), bottom = Multiply(LoadPair(at + stride), down);
    Lanes l;
    for (int i = 0; i < 8; ++i) l.v[i] = ((top.v[i] + bottom.v[i]) & 0xffffu) >> 8;
    return l;
}
#endif

/// Sets `count` pixels from `at` to `pixel`.
inline void Fill(uint32_t* at, int count, uint32_t pixel) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; count >= 4; count -= 4, at += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
#endif
    for (; count > 0; --count) *at++ = pixel;
}

/// Two texels' lanes kept as 16-bit numbers (8 of them) in a scratch row.
inline Lanes LoadWide(const uint16_t* at) {
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
#else
    Lanes l;
    for (int i = 0; i < 8; ++i) l.v[i] = at[i];
    return l;
#endif
}
inline void StoreWide(uint16_t* at, Lanes v) {
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
#else
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint16_t>(v.v[i]);
#endif
}

/// Tint factors (0..256, the colour's already multiplied by the alpha's) as lanes.
inline Lanes TintLanes(uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    uint32_t f[4];
    f[kLaneA] = fa, f[kLaneR] = fr, f[kLaneG] = fg, f[kLaneB] = fb;
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    return _mm_set_epi16(0, 0, 0, 0, static_cast<short>(f[3]), static_cast<short>(f[2]),
                         static_cast<short>(f[1]), static_cast<short>(f[0]));
#else
    Lanes l{};
    for (int i = 0; i < 4; ++i) l.v[i] = f[i];
    return l;
#endif
}

/// `s` over the pixel `d`: s + d * (1 - s.alpha). An opaque `d` stays opaque, and no channel passes
/// 255 because `s` is premultiplied.
inline uint32_t Over(Lanes s, uint32_t d) {
    const Lanes keep = Add(Splat(256), Multiply(AlphaEverywhere(s), Splat(0xffffu)));  // 256 - alpha
    return Store(Add(s, Scale(Load(d), keep)));
}

/// The texel at `at` and its right, lower and lower-right neighbours blended: `across` from Across,
/// `up` and `down` the weights of the upper and lower row (256 - fy and fy in every lane). The
/// weights sum to 256, so a run of equal texels comes out exactly. False (nothing to paint) when all
/// four are transparent.
inline bool Bilinear(const uint32_t* at, ptrdiff_t stride, Lanes across, Lanes up, Lanes down, Lanes& out) {
    if (AllZero(at, stride)) return false;
    out = FoldHalves(Multiply(Column(at, stride, up, down), across));
    return true;
}

uint32_t Premultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((argb >> 16) & 0xffu) << 16 | mul((argb >> 8) & 0xffu) << 8 | mul(argb & 0xffu);
}

/// A colour as the premultiplied pixel it paints.
uint32_t Premultiplied(SDL_Color c) {
    const uint32_t fa = Factor(c.a);
    return uint32_t{c.a} << 24 | ((c.r * fa) >> 8) << 16 | ((c.g * fa) >> 8) << 8 | ((c.b * fa) >> 8);
}

SoftCompositor::Level HalfSize(const SoftCompositor::Level& big) {
    SoftCompositor::Level small;
    small.width = std::max(1, (big.width + 1) / 2);
    small.height = std::max(1, (big.height + 1) / 2);
    small.stride = small.width + 1;
    small.texels.assign(static_cast<size_t>(small.stride) * static_cast<size_t>(small.height + 1) + kSlack,
                        0u);
    for (int y = 0; y < small.height; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, big.height - 1);
        for (int x = 0; x < small.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, big.width - 1);
            const uint32_t q[4] = {big.texels[static_cast<size_t>(y0 * big.stride + x0)],
                                   big.texels[static_cast<size_t>(y0 * big.stride + x1)],
                                   big.texels[static_cast<size_t>(y1 * big.stride + x0)],
                                   big.texels[static_cast<size_t>(y1 * big.stride + x1)]};
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 2;
                for (uint32_t t : q) sum += (t >> shift) & 0xffu;
                out |= (sum >> 2) << shift;
            }
            small.texels[static_cast<size_t>(y * small.stride + x)] = out;
        }
    }
    return small;
}

// --- the affine maps of a polygon ------------------------------------------------------------------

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

    void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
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
    uint32_t* TurnedPairs(uint32_t* out, uint32_t* end, int32_t& u, int32_t& v, Lanes tint) const {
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

    void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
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

    void operator()(uint32_t* row, int y, int xBegin, int xEnd) const {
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

}  // namespace

bool SoftCompositor::SetPicture(SoftSource source, const SDL_Surface* picture) {
    Picture& pic = m_pictures[static_cast<size_t>(source)];
    pic = Picture{};
    if (source == SoftSource::None || !picture) return picture == nullptr;
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    Level base;
    base.width = argb->w;
    base.height = argb->h;
    base.stride = argb->w + 1;
    base.texels.assign(static_cast<size_t>(base.stride) * static_cast<size_t>(base.height + 1) + kSlack, 0u);
    if (SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<ptrdiff_t>(y) * argb->pitch);
            uint32_t* dst = base.texels.data() + static_cast<ptrdiff_t>(y) * base.stride;
            for (int x = 0; x < argb->w; ++x) dst[x] = Premultiply(src[x]);
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    if (base.width <= 0 || base.height <= 0) return false;
    pic.width = base.width;
    pic.height = base.height;
    // A scratch row holds a whole row of the widest level plus the texels read beyond it.
    const size_t row = 4 * (static_cast<size_t>(base.width) + 4);
    if (m_blendedRow.size() < row) m_blendedRow.resize(row);
    pic.levels.reserve(kMaxLevels);
    pic.levels.push_back(std::move(base));
    while (static_cast<int>(pic.levels.size()) < kMaxLevels &&
           (pic.levels.back().width > 1 || pic.levels.back().height > 1))
        pic.levels.push_back(HalfSize(pic.levels.back()));
    return true;
}

bool SoftCompositor::Vectorised() {
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    return true;
#else
    return false;
#endif
}

bool SoftCompositor::hasPicture(SoftSource source) const {
    return source == SoftSource::None || !m_pictures[static_cast<size_t>(source)].levels.empty();
}

void SoftCompositor::Begin(void* pixels, int width, int height, int pitch) {
    const bool ok = pixels && width > 0 && height > 0 && pitch >= width * 4;
    m_target = ok ? static_cast<uint8_t*>(pixels) : nullptr;
    m_width = ok ? width : 0;
    // Room for a table entry per column; only a wider target than ever before allocates.
    if (static_cast<int>(m_columnTexel.size()) < m_width) {
        m_columnTexel.resize(static_cast<size_t>(m_width));
        m_columnWeights.resize(static_cast<size_t>(m_width) * 8);
    }
    m_height = ok ? height : 0;
    m_pitch = ok ? pitch : 0;
}

void SoftCompositor::End() {
    m_target = nullptr;
    m_width = m_height = m_pitch = 0;
}

void SoftCompositor::Clear(SDL_Color color) {
    if (!m_target) return;
    const uint32_t c = 0xff000000u | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(m_target + static_cast<ptrdiff_t>(y) * m_pitch);
        Fill(row, m_width, c);
    }
}

void SoftCompositor::Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                          SDL_Color color) {
    const SDL_Color colors[4] = {color, color, color, color};
    Quad(source, corners, uv, colors);
}

void SoftCompositor::Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                          const SDL_Color (&colors)[4]) {
    ++m_quads;
    if (!m_target || !hasPicture(source)) return;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y) || !std::isfinite(uv[i].x) ||
            !std::isfinite(uv[i].y))
            return;
        v[i] = {corners[i].x, corners[i].y, uv[i].x, uv[i].y, colors[i]};
    }
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const bool oneColor =
        same(colors[0], colors[1]) && same(colors[0], colors[2]) && same(colors[0], colors[3]);
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * (1.0f + std::fabs(a)); };
    // A parallelogram in both places is one affine map: one pass over its pixels.
    const bool parallelogram =
        near(v[0].x + v[2].x, v[1].x + v[3].x) && near(v[0].y + v[2].y, v[1].y + v[3].y) &&
        near(v[0].u + v[2].u, v[1].u + v[3].u) && near(v[0].v + v[2].v, v[1].v + v[3].v);
    if (parallelogram && oneColor) {
        Polygon(source, v, 4, false);
        return;
    }
    const Vertex first[3] = {v[0], v[1], v[2]}, second[3] = {v[0], v[2], v[3]};
    Polygon(source, first, 3, !oneColor);
    Polygon(source, second, 3, !oneColor);
}

void SoftCompositor::Polygon(SoftSource source, const Vertex* v, int count, bool gradient) {
    // The maps are fitted through the first, second and last vertices (for a quad: top-left, top-right
    // and bottom-left; its fourth corner follows).
    const Vertex& a = v[0];
    const Vertex& b = v[1];
    const Vertex& c = v[count - 1];
    Frame frame;
    frame.x0 = a.x;
    frame.y0 = a.y;
    frame.ex1 = b.x - a.x;
    frame.ey1 = b.y - a.y;
    frame.ex2 = c.x - a.x;
    frame.ey2 = c.y - a.y;
    const float det = frame.ex1 * frame.ey2 - frame.ex2 * frame.ey1;
    if (!(std::fabs(det) > 1e-6f)) return;  // no area
    frame.invDet = 1.0f / det;

    Paint p;
    p.x0 = a.x;
    p.y0 = a.y;
    float xs[4] = {}, ys[4] = {};
    for (int i = 0; i < count; ++i) xs[i] = v[i].x, ys[i] = v[i].y;

    // Paints with a row painter made for this polygon, so that each combination is its own loop.
    // The target's rows a polygon covers are asked for some rows ahead of painting them: small sprites
    // all over a large picture would otherwise wait for memory on every row.
    float left = xs[0], right = xs[0], top = ys[0], bottom = ys[0];
    for (int i = 1; i < count; ++i) {
        left = std::min(left, xs[i]), right = std::max(right, xs[i]);
        top = std::min(top, ys[i]), bottom = std::max(bottom, ys[i]);
    }
    const int firstColumn = FirstCentreFrom(left, m_width), endColumn = FirstCentreFrom(right, m_width);
    const int firstRow = FirstCentreFrom(top, m_height), endRow = FirstCentreFrom(bottom, m_height);
    if (firstColumn >= endColumn || firstRow >= endRow) return;
    const ptrdiff_t firstByte = static_cast<ptrdiff_t>(firstColumn) * 4;
    const ptrdiff_t lastByte =
        std::min<ptrdiff_t>(static_cast<ptrdiff_t>(endColumn) * 4 - 1, firstByte + 4 * 64);
    const auto ahead = [&](int y) {
        const uint8_t* row = m_target + static_cast<ptrdiff_t>(y) * m_pitch;
        for (ptrdiff_t at = firstByte; at <= lastByte + 63; at += 64)
            __builtin_prefetch(row + std::min(at, lastByte), 1);
    };
    for (int y = firstRow; y < std::min(endRow, firstRow + kRowsAhead); ++y) ahead(y);

    const auto spans = [&](const auto& rows) {
        uint64_t painted = 0;
        ForEachSpan(xs, ys, count, m_width, m_height, [&](int y, int x0, int x1) {
            if (y + kRowsAhead < endRow) ahead(y + kRowsAhead);
            painted += static_cast<uint64_t>(x1 - x0);
            rows(reinterpret_cast<uint32_t*>(m_target + static_cast<ptrdiff_t>(y) * m_pitch), y, x0, x1);
        });
        m_pixels += painted;
    };
    if (gradient) {
        const auto factor = [&](auto channel) {
            return frame.Fit(static_cast<float>(Factor(channel(a.color))),
                             static_cast<float>(Factor(channel(b.color))),
                             static_cast<float>(Factor(channel(c.color))));
        };
        p.ca = factor([](SDL_Color k) { return uint32_t{k.a}; });
        p.cr = factor([](SDL_Color k) { return uint32_t{k.r}; });
        p.cg = factor([](SDL_Color k) { return uint32_t{k.g}; });
        p.cb = factor([](SDL_Color k) { return uint32_t{k.b}; });
    } else {
        p.fa = Factor(a.color.a);
        p.fr = (Factor(a.color.r) * p.fa) >> 8;
        p.fg = (Factor(a.color.g) * p.fa) >> 8;
        p.fb = (Factor(a.color.b) * p.fa) >> 8;
        if (a.color.a == 0) return;
    }

    if (source == SoftSource::None) {
        p.solid = Premultiplied(a.color);
        if (gradient)
            spans(SolidRows<true>(p));
        else
            spans(SolidRows<false>(p));
        return;
    }

    const Picture& pic = m_pictures[static_cast<size_t>(source)];
    const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
    const Linear u0 = frame.Fit(a.u * w, b.u * w, c.u * w);
    const Linear v0 = frame.Fit(a.v * h, b.v * h, c.v * h);
    const bool filter = m_filter == SoftFilter::Bilinear;
    // Level L once a pixel spans 2^L texels of the full picture: every level is read at one to two
    // texels a pixel. (Rounding to the nearest level instead reads the game's emoji, drawn at 0.56 of
    // their size, from the half-size level and visibly softer.)
    int level = 0;
    if (filter) {
        const float rho2 = std::max(u0.dx * u0.dx + v0.dx * v0.dx, u0.dy * u0.dy + v0.dy * v0.dy);
        const int last = static_cast<int>(pic.levels.size()) - 1;
        float threshold = 4.0f;  // (2^L)^2 for L = 1
        while (level < last && rho2 >= threshold) ++level, threshold *= 4.0f;
    }
    const Level& lv = pic.levels[static_cast<size_t>(level)];
    const float scale = 1.0f / static_cast<float>(1 << level);
    const float shift = filter ? 0.5f : 0.0f;  // filtering reads around texel centres
    p.u = {u0.at * scale - shift, u0.dx * scale, u0.dy * scale};
    p.v = {v0.at * scale - shift, v0.dx * scale, v0.dy * scale};
    p.texels = lv.texels.data();
    p.stride = lv.stride;

    // The texels the quad's coordinates span, at this level; reads are kept inside them.
    float uMin = v[0].u, uMax = v[0].u, vMin = v[0].v, vMax = v[0].v;
    for (int i = 1; i < count; ++i) {
        uMin = std::min(uMin, v[i].u), uMax = std::max(uMax, v[i].u);
        vMin = std::min(vMin, v[i].v), vMax = std::max(vMax, v[i].v);
    }
    const auto bounds = [level](float lo, float hi, float size, int levelSize, int32_t& fixedLo,
                                int32_t& fixedHi, bool filtering) {
        const float full = size;
        int first = static_cast<int>(std::floor(std::clamp(lo * full + 1e-3f, 0.0f, full)));
        int last = static_cast<int>(std::ceil(std::clamp(hi * full - 1e-3f, 0.0f, full)));
        last = std::max(last, first + 1);
        first = std::min(first >> level, levelSize - 1);
        last = std::clamp((last + (1 << level) - 1) >> level, first + 1, levelSize);
        fixedLo = first << 16;
        fixedHi = filtering ? (last - 1) << 16 : (last << 16) - 1;
    };
    bounds(uMin, uMax, w, lv.width, p.uLo, p.uHi, filter);
    bounds(vMin, vMax, h, lv.height, p.vLo, p.vHi, filter);

    const bool axis = std::fabs(u0.dy) < 1e-6f && std::fabs(v0.dx) < 1e-6f;
    const bool plain = !gradient && p.fa == 256 && p.fr == 256 && p.fg == 256 && p.fb == 256;
    const TintMode tint = gradient ? kBlendedTint : plain ? kNoTint : kOneTint;
    // One loop for each combination, so that the inner loop tests nothing it could know beforehand.
    const auto dispatch = [&]<bool kFilter, bool kAxis>() {
        switch (tint) {
            case kNoTint:
                spans(TexturedRows<kFilter, kAxis, kNoTint>(p));
                break;
            case kOneTint:
                spans(TexturedRows<kFilter, kAxis, kOneTint>(p));
                break;
            case kBlendedTint:
                spans(TexturedRows<kFilter, kAxis, kBlendedTint>(p));
                break;
        }
    };
    if (filter && axis && tint != kBlendedTint) {
        const AxisScratch scratch{m_columnTexel.data(), m_columnWeights.data(), m_blendedRow.data()};
        if (tint == kNoTint)
            spans(AxisRows<kNoTint>(p, firstColumn, endColumn, scratch));
        else
            spans(AxisRows<kOneTint>(p, firstColumn, endColumn, scratch));
    } else if (filter && axis)
        dispatch.template operator()<true, true>();
    else if (filter)
        dispatch.template operator()<true, false>();
    else if (axis)
        dispatch.template operator()<false, true>();
    else
        dispatch.template operator()<false, false>();
}

}  // namespace reef::platform
