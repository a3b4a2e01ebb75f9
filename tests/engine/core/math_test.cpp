// Float to int where world values become integers: cut or rounded as C++ would, but held to int's range
// (a cast beyond it is undefined) and NaN taken as 0.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace reef {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathToInt, CutsAndRoundsWithinTheRangeAndHoldsToItsEnds) {
    struct Case {
        float v;
        int cut, rounded;
    };
    const Case cases[] = {
        {0.0f, 0, 0},
        {-0.0f, 0, 0},
        {2.5f, 2, 3},
        {-2.5f, -2, -3},
        {-0.4f, 0, 0},
        {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kMax, kMax},              // 2^31
        {-2147483648.0f, kMin, kMin},             // -2^31 itself is an int
        {-2147483904.0f, kMin, kMin},             // the next float below it
        {1e30f, kMax, kMax},
        {-3.4e38f, kMin, kMin},
        {kInf, kMax, kMax},
        {-kInf, kMin, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(math::TruncToInt(c.v), c.cut) << c.v;
        EXPECT_EQ(math::RoundToInt(c.v), c.rounded) << c.v;
    }
}

}  // namespace
}  // namespace reef
