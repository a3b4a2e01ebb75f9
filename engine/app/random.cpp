#include "engine/app/random.h"

#include <cmath>

namespace reef {

void Random::Seed(uint64_t seed) {
    m_state = 0;
    m_inc = (seed << 1u) | 1u;
    NextU32();
    m_state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

namespace {
// The library's fminf and fmaxf, called with their operands in the order written. The compiler may swap
// the operands of its own fmin and fmax, and with two equal zeros (or two NaNs) the library gives back the
// second, so the order decides the sign of a zero. These calls keep the order the guard has always had.
float (*volatile const g_min)(float, float) = static_cast<float (*)(float, float)>(std::fmin);
float (*volatile const g_max)(float, float) = static_cast<float (*)(float, float)>(std::fmax);
}  // namespace

float Random::KeepInside(float min, float max, float v) {
    // Guard the ends against rounding outside the interval.
    const float lo = g_min(max, min), hi = g_max(max, min);
    return g_min(hi, g_max(v, lo));
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * kPi;
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace reef
