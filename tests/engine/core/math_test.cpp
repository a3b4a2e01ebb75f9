// Float to int where world values become integers: cut or rounded as C++ would, but held to int's range
// (a cast beyond it is undefined) and NaN taken as 0.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

// The turn by the identity with its finite test: every mix of signed zeros, tiny, ordinary and huge
// values, infinities and NaNs in the three places. Finite points turn to TurnByIdentity's bits; any
// other point is refused and the output left as it was.
TEST(MathTurnByIdentity, TurnsExactlyTheFinitePointsAndRefusesTheOthers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f,  -0.0f, std::numeric_limits<float>::denorm_min(), -1e-38f, 1.5f,
                            -3.0f, 1e30f, -std::numeric_limits<float>::max(),       kInf,    -kInf,
                            nan,   -nan};
    int turned = 0;
    for (const float x : values)
        for (const float y : values)
            for (const float z : values) {
                const Vec3 v{x, y, z};
                const Vec3 untouched{7, 8, 9};
                Vec3 out = untouched;
                const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
                ASSERT_EQ(Quat::TurnByIdentityIfFinite(v, out), finite) << x << ", " << y << ", " << z;
                const Vec3 expected = finite ? Quat::TurnByIdentity(v) : untouched;
                EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0) << x << ", " << y << ", " << z;
                turned += finite ? 1 : 0;
            }
    EXPECT_EQ(turned, 8 * 8 * 8);
}

}  // namespace
}  // namespace reef
