// reef::Time: the scale it accepts and the ones it refuses, when a new scale takes effect, and the
// frame lengths it refuses.
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/harness.h"

namespace reef {
namespace {

// Drives Time in two ways: the table tests call SetScale and Advance on a bare Time and read the
// lengths back, while the engine test lets a component read and change the scale from inside
// running frames. Frame lengths are produced by Advance, so a scale has to be set before it to
// show in DeltaTime. Scaled and real time are checked side by side, because the scale may touch
// the first and not the second.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TimeScale, FiniteScalesAtOrAboveZeroAreTakenAndTheRestFreezeTheGame) {
    struct Case {
        float asked;
        float taken;
    };
    const Case cases[] = {
        {1.0f, 1.0f},  {0.5f, 0.5f},  {5.0f, 5.0f},    {0.0f, 0.0f}, {1e-30f, 1e-30f}, {1e30f, 1e30f},
        {-0.0f, 0.0f}, {-1.0f, 0.0f}, {-1e-30f, 0.0f}, {kNaN, 0.0f}, {kInf, 0.0f},     {-kInf, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Time time;
        time.SetScale(3.0f);  // a refused scale does not keep the old one either
        time.SetScale(c.asked);
        EXPECT_EQ(time.Scale(), c.taken);
        // Negative zero compares equal to zero, so the equality check above would let -0.0f
        // through; the sign bit tells them apart.
        EXPECT_FALSE(std::signbit(time.Scale())) << "never a negative zero";
        time.Advance(0.25f);
        EXPECT_EQ(time.DeltaTime(), 0.25f * c.taken);
        EXPECT_EQ(time.UnscaledDeltaTime(), 0.25f) << "real time runs whatever the scale";
    }
}

TEST(TimeScale, ANewScaleTakesEffectFromTheNextFrame) {
    testing::Harness h{1, 0.1f};
    struct Slower : Component {
        std::vector<float> deltas;
        void OnUpdate() override {
            Time& time = engine().time();
            deltas.push_back(time.DeltaTime());
            // Frames count from 1, so this runs in the second update, after that frame's length
            // has been recorded.
            if (time.Frame() == 2) time.SetScale(0.5f);
        }
    };
    Slower& s = h.engine().CreateObject("slower").Add<Slower>();
    h.Step(4);
    ASSERT_EQ(s.deltas.size(), 4u);
    EXPECT_FLOAT_EQ(s.deltas[0], 0.1f);
    EXPECT_FLOAT_EQ(s.deltas[1], 0.1f);  // set during frame 2: this frame keeps its length
    EXPECT_FLOAT_EQ(s.deltas[2], 0.05f);
    EXPECT_FLOAT_EQ(s.deltas[3], 0.05f);
    // Game time adds 0.1 + 0.1 + 0.05 + 0.05 = 0.3, while real time adds four full frames of 0.1.
    EXPECT_NEAR(h.engine().time().Now(), 0.3, 1e-6);
    EXPECT_NEAR(h.engine().time().RealNow(), 0.4, 1e-6);
}

TEST(TimeFrame, AFrameOfNegativeOrUnknownLengthLastsNothing) {
    for (const float dt : {-0.1f, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(dt);
        Time time;
        // A good frame comes first, so the zeros below show that a refused length replaces the
        // last one instead of leaving 0.5 in place.
        time.Advance(0.5f);
        time.Advance(dt);
        EXPECT_EQ(time.DeltaTime(), 0.0f);
        EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f);
        EXPECT_DOUBLE_EQ(time.Now(), 0.5);
        EXPECT_DOUBLE_EQ(time.RealNow(), 0.5);
    }
}

}  // namespace
}  // namespace reef
