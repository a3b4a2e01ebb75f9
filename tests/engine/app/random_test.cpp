// The seeded generator: reproducible, bounds as documented.
#include <gtest/gtest.h>

#include "engine/app/random.h"

namespace reef {
namespace {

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
