// The loop's clock: whole ticks of 1/60 s out of real time, at most four per frame, nothing owed after
// a pause, and over a long run exactly as many ticks as there were 1/60 s.
#include "platform/sdl/tick_clock.h"

#include <gtest/gtest.h>

namespace reef::platform {
namespace {

constexpr double kTick = 1.0 / 60.0;

TEST(TickClock, FirstFrameTicksOnceAtOnce) {
    TickClock clock;
    EXPECT_EQ(clock.Advance(0.0), 1);
    EXPECT_EQ(clock.Advance(0.0), 0);
}

TEST(TickClock, RunsAsManyTicksAsRealTimeAllows) {
    TickClock clock;
    clock.Advance(0.0);
    // A 144 Hz display: frames of 1/144 s; over 10 s there are exactly 600 ticks.
    int total = 0;
    for (int i = 0; i < 1440; ++i) {
        const int t = clock.Advance(1.0 / 144.0);
        EXPECT_LE(t, 1);
        total += t;
    }
    EXPECT_NEAR(total, 600, 1);
}

TEST(TickClock, ASlowFrameRunsAtMostFourTicksAndDropsTheRest) {
    TickClock clock;
    clock.Advance(0.0);
    EXPECT_EQ(clock.Advance(0.5), 4);  // half a second behind: four ticks, not thirty
    EXPECT_EQ(clock.Advance(0.0), 0);  // and nothing is owed afterwards
    EXPECT_EQ(clock.Advance(kTick * 1.001), 1);
}

TEST(TickClock, AFrameOfThreeTicksRunsThree) {
    TickClock clock;
    clock.Advance(0.0);
    EXPECT_EQ(clock.Advance(kTick * 3.0 + 1e-9), 3);
}

TEST(TickClock, ResetAfterAPauseDoesNotFastForward) {
    TickClock clock;
    clock.Advance(0.0);
    clock.Advance(kTick * 0.9);  // almost a tick owed when the window lost focus
    clock.Reset();
    EXPECT_EQ(clock.Advance(kTick * 0.5), 0);
    EXPECT_EQ(clock.Advance(kTick * 0.6), 1);
}

TEST(TickClock, SaysHowLongUntilTheNextTick) {
    TickClock clock;
    clock.Advance(0.0);
    clock.Advance(kTick * 0.25);
    EXPECT_NEAR(clock.UntilNextTick(), kTick * 0.75, 1e-12);
}

}  // namespace
}  // namespace reef::platform
