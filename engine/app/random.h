// reef::Random: the engine's one seeded generator (PCG32). Its own mappings from bits to numbers make a
// seed give the same game on every platform and standard library.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace reef {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    /// Restarts the sequence from `seed`.
    void Seed(uint64_t seed);
    /// A uniform integer in [min, max): the maximum is exclusive. Returns min when max <= min.
    int Range(int min, int max);
    /// A uniform float in [min, max]: both ends included. Order of the bounds does not matter. One draw.
    float Range(float min, float max) {
        const float v = min + (max - min) * Value();
        // Strictly between the bounds (so neither is NaN) the guard would give v back as it is: only a value
        // on or past an end, or NaN, takes the out-of-line path.
        if ((min < v && v < max) || (max < v && v < min)) return v;
        return KeepInside(min, max, v);
    }
    /// A uniform float in [0, 1], both ends included. One draw.
    float Value() {
        // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
        return static_cast<float>(NextU32() >> 8) / 16777215.0f;
    }
    /// A uniform point inside (or on) the unit circle.
    Vec2 InsideUnitCircle();
    /// 32 uniform bits.
    uint32_t NextU32() {
        const uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + m_inc;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

  private:
    /// `v` clamped to the closed interval between `min` and `max` (fmin/fmax: a NaN bound is ignored).
    static float KeepInside(float min, float max, float v);

    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace reef
