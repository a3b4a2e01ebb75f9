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
    /// A uniform float in [min, max]: both ends included. Order of the bounds does not matter.
    float Range(float min, float max);
    /// A uniform float in [0, 1], both ends included.
    float Value();
    /// A uniform point inside (or on) the unit circle.
    Vec2 InsideUnitCircle();
    /// 32 uniform bits.
    uint32_t NextU32();

  private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace reef
