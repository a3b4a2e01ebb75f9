// The seeded generator: reproducible, bounds as documented.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/random.h"

namespace reef {
namespace {

// The float range as it was first written, kept as the reference: one draw mapped to [0, 1], stretched over
// the bounds, then every value clamped with the library's fminf and fmaxf (which ignore a NaN bound), their
// operands in the order the first build passed them (with equal zeros the library returns its second).
float (*volatile const g_min)(float, float) = static_cast<float (*)(float, float)>(std::fmin);
float (*volatile const g_max)(float, float) = static_cast<float (*)(float, float)>(std::fmax);
float ReferenceRange(Random& r, float min, float max) {
    const float unit = static_cast<float>(r.NextU32() >> 8) / 16777215.0f;
    const float v = min + (max - min) * unit;
    const float lo = g_min(max, min), hi = g_max(max, min);
    return g_min(hi, g_max(v, lo));
}

// Bounds that reach every branch of the clamp: both zeros, both infinities, NaN, the largest and the
// smallest floats, and neighbours close enough that the stretch rounds onto (or past) an end.
std::vector<float> EdgeBounds() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float big = std::numeric_limits<float>::max();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    constexpr float least = std::numeric_limits<float>::min();
    return {0.0f,
            -0.0f,
            1.0f,
            -1.0f,
            inf,
            -inf,
            std::numeric_limits<float>::quiet_NaN(),
            -std::numeric_limits<float>::quiet_NaN(),
            big,
            -big,
            tiny,
            -tiny,
            least,
            -least,
            0.5f,
            std::nextafter(1.0f, 2.0f),
            std::nextafter(1.0f, 0.0f),
            3.0e7f,
            std::nextafter(3.0e7f, 4.0e7f),
            1.0e-30f,
            360.0f,
            -180.0f,
            16777216.0f,
            16777217.0f};
}

TEST(Random, FloatRangeGivesTheReferenceBitsAndDrawsForEveryPairOfBounds) {
    std::vector<float> bounds = EdgeBounds();
    Random pick(2024);
    for (int i = 0; i < 40; ++i) {  // ordinary ranges too, in both orders, of every size
        const float a = pick.Range(-1000.0f, 1000.0f) * std::ldexp(1.0f, pick.Range(-40, 40));
        bounds.push_back(a);
        bounds.push_back(std::nextafter(a, 0.0f));
    }
    for (uint64_t seed : {1ull, 7ull, 42ull, 0x9e3779b97f4a7c15ull}) {
        Random fast(seed), reference(seed);
        for (float min : bounds) {
            for (float max : bounds) {
                for (int draw = 0; draw < 24; ++draw) {
                    const float got = fast.Range(min, max);
                    const float want = ReferenceRange(reference, min, max);
                    ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
                        << "seed " << seed << " Range(" << min << ", " << max << ") draw " << draw << ": got "
                        << got << ", want " << want;
                }
            }
        }
        // The same number of draws: both streams stand at the same place.
        EXPECT_EQ(fast.NextU32(), reference.NextU32()) << "seed " << seed;
    }
}

TEST(Random, FloatRangeReachesBothEndsBitForBitWhereTheStretchRoundsOntoThem) {
    // A one-step interval: most draws round onto an end, each of which must come back as the reference
    // gives it (both zeros included).
    const float pairs[][2] = {{1.0f, std::nextafter(1.0f, 2.0f)},
                              {-0.0f, 0.0f},
                              {0.0f, -0.0f},
                              {-0.0f, std::numeric_limits<float>::denorm_min()}};
    for (const auto& pair : pairs) {
        Random fast(5), reference(5);
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const float got = fast.Range(pair[0], pair[1]);
            const float want = ReferenceRange(reference, pair[0], pair[1]);
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
                << pair[0] << ", " << pair[1];
            sawLow |= got == std::fmin(pair[0], pair[1]);
            sawHigh |= got == std::fmax(pair[0], pair[1]);
        }
        EXPECT_TRUE(sawLow && sawHigh) << pair[0] << ", " << pair[1];
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesItsMaximumAndReachesEveryValue) {
    Random r(7);
    int seen[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[v];
    }
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = r.Range(-3, -1);
        EXPECT_TRUE(v == -3 || v == -2);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(9);
    float lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-0.9f, 1.1f);
        ASSERT_GE(v, -0.9f);
        ASSERT_LE(v, 1.1f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.85f);
    EXPECT_GT(hi, 1.05f);
}

TEST(Random, InsideUnitCircleStaysInside) {
    Random r(3);
    for (int i = 0; i < 5000; ++i) EXPECT_LE(r.InsideUnitCircle().Length(), 1.0f + 1e-6f);
}

}  // namespace
}  // namespace reef
