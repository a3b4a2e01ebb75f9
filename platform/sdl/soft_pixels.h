// The pixel arithmetic of the SoftCompositor (soft_compositor.h): ARGB8888 pixels with premultiplied
// alpha, worked on a pixel's four channels at once as 16-bit lanes: SSE2 where there is SSE2 (every
// x86-64), else one lane at a time with the very same arithmetic (define TIDEKEEP_SOFT_LANES_ONE_BY_ONE
// to build that on x86-64 too). Lanes hold a pixel's bytes in memory order, so alpha is lane 3 on a
// little-endian machine; a pair of texels fills all eight lanes. For the compositor's own use.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reef::platform::soft {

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

inline uint32_t Premultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((argb >> 16) & 0xffu) << 16 | mul((argb >> 8) & 0xffu) << 8 | mul(argb & 0xffu);
}

/// A colour as the premultiplied pixel it paints.
inline uint32_t Premultiplied(SDL_Color c) {
    const uint32_t fa = Factor(c.a);
    return uint32_t{c.a} << 24 | ((c.r * fa) >> 8) << 16 | ((c.g * fa) >> 8) << 8 | ((c.b * fa) >> 8);
}

}  // namespace reef::platform::soft
