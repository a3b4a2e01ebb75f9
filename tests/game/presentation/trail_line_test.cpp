// TrailLine: the places of the last moments behind a moving object, none older than its lifetime, at
// most maxPoints of them, and a fresh start after being hidden.
#include "game/presentation/trail_line.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"
#include "engine/render/line_renderer.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class TrailLineTest : public ::testing::Test {
  protected:
    TrailLineTest() {
        reef::GameObject& obj = h.engine().CreateObject("Tip");
        line = &obj.Add<reef::LineRenderer>();
        trail = &reef::testing::AddWith<TrailLine>(obj, [&](TrailLine& t) {
            t.line = line;
            t.lifetime = 0.25f;
            t.minDistance = 0.1f;
            t.maxPoints = 10;
        });
    }
    void MoveBy(float dx) {
        reef::Transform& t = trail->transform();
        t.SetPosition(t.position() + reef::Vec3{dx, 0, 0});
    }

    reef::testing::Harness h{1, 1.0f / 60.0f};
    reef::Ref<reef::LineRenderer> line;
    reef::Ref<TrailLine> trail;
};

TEST_F(TrailLineTest, ItFollowsTheWayOfTheLastMomentsEndingAtTheObject) {
    for (int f = 0; f < 6; ++f) {
        MoveBy(0.2f);
        h.Step(1);
    }
    ASSERT_EQ(line->pointCount(), 6);
    EXPECT_NEAR(line->Point(0).x, 0.2f, 1e-5f) << "the oldest first";
    EXPECT_NEAR(line->Point(5).x, 1.2f, 1e-5f) << "the newest at the object";
    for (int f = 0; f < 30; ++f) {
        MoveBy(0.2f);
        h.Step(1);
    }
    EXPECT_EQ(line->pointCount(), 10) << "maxPoints, although a quarter second holds 15";
    // Standing still, the trail shrinks to the object as its places grow old.
    h.Step(20);
    ASSERT_EQ(line->pointCount(), 2);
    EXPECT_NEAR(line->Point(0).x, trail->transform().position().x, 1e-5f);
    EXPECT_NEAR(line->Point(1).x, trail->transform().position().x, 1e-5f);
}

// Steps shorter than minDistance add up: a place is kept once the object is minDistance from the last
// one, and the line always reaches the object.
TEST_F(TrailLineTest, SmallStepsAddUpToNewPlaces) {
    h.Step(1);
    for (int f = 0; f < 5; ++f) {
        MoveBy(0.03f);
        h.Step(1);
    }
    ASSERT_EQ(line->pointCount(), 3);
    EXPECT_NEAR(line->Point(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(line->Point(1).x, 0.12f, 1e-5f) << "the first step past 0.1";
    EXPECT_NEAR(line->Point(2).x, 0.15f, 1e-5f) << "at the object";
}

TEST_F(TrailLineTest, HiddenItForgetsItsWay) {
    for (int f = 0; f < 5; ++f) {
        MoveBy(0.3f);
        h.Step(1);
    }
    trail->owner().SetActiveFlag(false);
    trail->transform().SetPosition({-4, 2, 0});
    trail->owner().SetActiveFlag(true);
    h.Step(1);
    ASSERT_EQ(line->pointCount(), 2);
    EXPECT_NEAR(line->Point(0).x, -4.0f, 1e-5f) << "no line from where it was hidden";
}

TEST_F(TrailLineTest, WithoutItsLineItIsASetUpError) {
    EXPECT_THROW(reef::testing::AddWith<TrailLine>(h.engine().CreateObject("Bare"), [](TrailLine&) {}),
                 reef::SetupError);
}

}  // namespace
}  // namespace tidekeep
