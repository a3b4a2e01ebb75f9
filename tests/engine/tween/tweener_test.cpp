// Tweens and easing curves.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Covers the easing curves as plain functions of t, then the Tweener that applies them to
// transforms and to values behind a getter and setter. The curve tests take their cases from a
// table of curve and midpoint; the tween tests share a fixture with one engine, one object at the
// origin and a frame of 0.1 s. A tween is set up first and then moves on as the harness steps, so
// expected values follow from the number of frames: five steps are half of a one-second tween.
struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

// Holds no state of its own; it exists to hand one EaseCase to each run of the parameterized test.
class Curves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Curves, StartAtZeroEndAtOneAndPassTheirMidpoint) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << EaseName(c.ease);
    // The midpoint is what tells the curves apart, since they share both ends; its tolerance is
    // wider than the one for the ends.
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f) << EaseName(c.ease);
    // Outside 0..1 the curve is clamped.
    EXPECT_NEAR(Evaluate(c.ease, 2.0f), 1.0f, 1e-6f);
}

// Midpoints worked out by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(
    All, Curves,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 1.0f - 0.70710678f},
                      EaseCase{Ease::OutSine, 0.70710678f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      // back: c3 t^3 - c1 t^2 with c1 = 1.70158, c3 = 2.70158
                      EaseCase{Ease::InBack, 2.70158f * 0.125f - 1.70158f * 0.25f},
                      EaseCase{Ease::OutBack, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
                      EaseCase{Ease::InOutBack, 0.5f}));

TEST(Curves, BackOvershootsBelowZeroOnTheWayIn) {
    // By the formula above, InBack at 0.3 is 2.70158 * 0.027 - 1.70158 * 0.09, about -0.08.
    // OutBack is its mirror image, so at 0.7 it gives about 1.08.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

// The order of the members matters: obj and tw are references into the engine owned by h, so h has
// to be declared, and therefore built, before them.
struct TweenFixture : ::testing::Test {
    Harness h{1, 0.1f};
    GameObject& obj = h.engine().CreateObject("mover");
    Tweener& tw = h.engine().tweens();
};

using Tweens = TweenFixture;

TEST_F(Tweens, MoveReachesItsGoalAndCompletesOnce) {
    int completions = 0;
    tw.MoveTo(obj.transform(), {4, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++completions; });
    h.Step(5);
    EXPECT_NEAR(obj.transform().position().x, 2.0f, 1e-4f);
    h.Step(5);
    EXPECT_EQ(obj.transform().position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(completions, 1);
    // Steps well past the end, to show that a finished tween neither calls back again nor stays in
    // the active count.
    h.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    tw.MoveTo(obj.transform(), {1, 0, 0}, 1.0f);
    h.Step(5);
    // Half way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would stand at 0.5.
    EXPECT_NEAR(obj.transform().position().x, 0.75f, 1e-4f);
}

TEST_F(Tweens, SpeedBasedLengthIsDistanceOverSpeed) {
    obj.transform().SetPosition({1, 1, 0});
    // BySpeed makes the last argument of MoveTo a speed instead of a length in seconds. The path
    // from (1, 1) to (4, 5) is 3 across and 4 up, so 5 units long.
    TweenHandle t = tw.MoveTo(obj.transform(), {4, 5, 0}, 2.0f).BySpeed().Ease(Ease::Linear);
    EXPECT_NEAR(t.Duration(), 2.5f, 1e-5f);  // 5 units at 2 units per second
    // 2.5 s is 25 frames of 0.1 s: still active after 24, finished by the next.
    h.Step(24);
    EXPECT_TRUE(t.IsActive());
    h.Step(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(obj.transform().position(), (Vec3{4, 5, 0}));
}

TEST_F(Tweens, KillWithoutCompletingStopsWhereItStands) {
    int completions = 0;
    tw.MoveTo(obj.transform(), {10, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++completions; });
    tw.ScaleTo(obj.transform(), {3, 3, 3}, 1.0f);
    h.Step(3);
    // The count returned covers both tweens on this transform, the move and the scale.
    EXPECT_EQ(tw.KillTweens(obj.transform(), false), 2);
    const Vec3 where = obj.transform().position();
    h.Step(10);
    EXPECT_EQ(obj.transform().position(), where);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, KillWithCompletingJumpsToTheEndAndCompletes) {
    int completions = 0;
    tw.MoveTo(obj.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    h.Step(2);
    // The jump and the callback happen inside this call; the checks below run before another frame
    // is stepped.
    tw.KillTweens(obj.transform(), true);
    EXPECT_EQ(obj.transform().position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completions, 1);
    h.Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, JumpRisesToItsHeightAndLands) {
    float highest = 0.0f;
    struct Watch : Component {
        float* highest;
        // Keeps a pointer to a local of the test, so frames may be stepped only while that local
        // is alive.
        explicit Watch(float* h) : highest(h) {}
        void OnUpdate() override { *highest = std::max(*highest, transform().position().y); }
    };
    obj.Add<Watch>(&highest);
    tw.JumpTo(obj.transform(), {2, 0, 0}, 1.5f, 1, 1.0f).Ease(Ease::Linear);
    // The jump lasts ten frames. The extra one lets Watch see the peak and the landing whether it
    // updates before or after the tweens move.
    h.Step(11);
    EXPECT_NEAR(highest, 1.5f, 1e-3f);  // the top of the arc is half way, at frame 5
    EXPECT_EQ(obj.transform().position(), (Vec3{2, 0, 0}));
}

TEST_F(Tweens, IntegerTweenWritesRoundedSteps) {
    int value = 0;
    std::vector<int> written;
    // The getter supplies the value the tween starts from and the setter receives each result, so
    // the tween needs no transform. From 0 to 100 in ten frames gives a step of 10.
    tw.TweenTo([&] { return value; },
               [&](int v) {
                   value = v;
                   written.push_back(v);
               },
               100, 1.0f)
        .Ease(Ease::Linear);
    h.Step(10);
    EXPECT_EQ(written, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Rounding to the nearest integer: a third of the way to 10 is 3, two thirds 7.
    written.clear();
    // The first tween left this at 100; the getter must return 0 again for the second to run from
    // 0 to 10.
    value = 0;
    // Three frames now make up the one second: 3.33 is written as 3, 6.67 as 7, and the last frame
    // writes the goal itself.
    h.SetDt(1.0f / 3.0f);
    tw.TweenTo([&] { return value; }, [&](int v) { written.push_back(v); }, 10, 1.0f).Ease(Ease::Linear);
    h.Step(3);
    EXPECT_EQ(written, (std::vector<int>{3, 7, 10}));
}

TEST_F(Tweens, ATweenOfADestroyedTargetIsDroppedWithoutCompleting) {
    int completions = 0;
    tw.MoveTo(obj.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    struct Owner : Component {};
    GameObject& other = h.engine().CreateObject("owner");
    float v = 0;
    // A tween over lambdas has no transform to watch, so the reference passed last ties it to a
    // component; destroying that component's object drops the tween.
    tw.TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, Ref<Object>(&other.Add<Owner>()))
        .OnComplete([&] { ++completions; });
    h.Step(2);
    h.engine().Destroy(obj);
    h.engine().Destroy(other);
    // Twenty frames are twice the length of either tween, so a completion that was still to come
    // would have been counted by now.
    h.Step(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(Tweens, ACompletionMayStartANewTween) {
    // The callback adds to the tweener while the tweener is finishing another tween, so starting
    // one there must not disturb the update in progress.
    tw.MoveTo(obj.transform(), {1, 0, 0}, 0.2f).OnComplete([&] {
        tw.MoveTo(obj.transform(), {1, 1, 0}, 0.2f).Ease(Ease::Linear);
    });
    h.Step(2);
    // Had the new tween already moved in the frame that created it, y would be 0.5 here; it takes
    // its first step in the next frame.
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
    h.Step(1);
    EXPECT_NEAR(obj.transform().position().y, 0.5f, 1e-4f);
    h.Step(1);
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(Tweens, TweensFollowTheTimeScale) {
    h.engine().time().SetScale(0.0f);
    tw.MoveTo(obj.transform(), {1, 0, 0}, 0.5f);
    h.Step(10);
    EXPECT_EQ(obj.transform().position(), (Vec3{0, 0, 0}));
    // One frame now lasts 0.1 * 5 = 0.5 s of game time, the whole length of the tween.
    h.engine().time().SetScale(5.0f);
    h.Step(1);
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
}

TEST_F(Tweens, CapacityReservesSlots) {
    // The two reservations add up to 550; the check is a lower bound, so a larger allocation
    // passes too.
    tw.SetCapacity(500, 50);
    EXPECT_GE(tw.Capacity(), 550u);
}

}  // namespace
}  // namespace reef
