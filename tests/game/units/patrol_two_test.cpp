// PatrolTwo: wander points inside the rectangle, the walk towards them and a new point within 0.3.
#include "game/units/patrol_two.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/units/set_moveforward.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

using reef::Vec2;

// Lets a wanderer walk inside a fixed rectangle and compares its goal and position before and
// after each frame. The fixture can build the same wanderer in its own world or in a second one,
// which is how two runs from one seed are compared. A frame must pass before the first goal is
// read.
class PatrolTwoTest : public ::testing::Test {
  protected:
    PatrolTwo& MakeWanderer(Vec2 at, float speed) { return MakeWanderer(h, at, speed); }
    /// A group with one unit that wanders in the rectangle x -4..2, y -1..3 of `harness`'s world.
    static PatrolTwo& MakeWanderer(reef::testing::Harness& harness, Vec2 at, float speed) {
        reef::GameObject& obj = harness.engine().CreateObject("Wanderer");
        obj.transform().SetPosition({at.x, at.y, 0});
        PatrolTwo& p = obj.Add<PatrolTwo>();
        p.speed = speed;
        p.minX = -4.0f;
        p.maxX = 2.0f;
        p.minY = -1.0f;
        p.maxY = 3.0f;
        // The unit is the group's first child, which the turning test relies on when it asks for
        // child 0.
        reef::GameObject& unit = harness.engine().CreateObject("Unit", &obj.transform());
        unit.Add<SetMoveforward>();
        return p;
    }
    static bool Inside(const PatrolTwo& p, Vec2 v) {
        return v.x >= p.minX && v.x <= p.maxX && v.y >= p.minY && v.y <= p.maxY;
    }

    reef::testing::Harness h{11, 1.0f / 60.0f};
};

TEST_F(PatrolTwoTest, WalksToPointsInsideItsRectangleAndDrawsANewOneWithinPointThree) {
    PatrolTwo& p = MakeWanderer({0, 0}, 3.0f);
    h.Step(1);
    int changes = 0;
    Vec2 goal = p.TargetPos();
    for (int f = 0; f < 60 * 30; ++f) {
        ASSERT_TRUE(Inside(p, goal));
        const Vec2 before = p.transform().position().xy();
        h.Step(1);
        const Vec2 now = p.transform().position().xy();
        EXPECT_LE(Vec2::Distance(before, now), 3.0f / 60.0f + 1e-4f);
        if (p.TargetPos() != goal) {
            ++changes;
            // The new point was drawn in the very frame the walk came within 0.3 of the old one.
            EXPECT_LT(Vec2::Distance(now, goal), PatrolTwo::kArriveDistance);
            goal = p.TargetPos();
        } else {
            // The other half of the rule: while the goal is unchanged, the walk may not yet be
            // within 0.3 of it, so a late draw fails too.
            EXPECT_GE(Vec2::Distance(now, goal), PatrolTwo::kArriveDistance);
        }
    }
    // Thirty seconds at speed 3 cover about 90 units, and no leg is longer than the rectangle's
    // diagonal of about 7.2, so five changes leave a wide margin.
    EXPECT_GE(changes, 5);
}

TEST_F(PatrolTwoTest, TurnsItsUnitsTowardsEachNewPoint) {
    PatrolTwo& p = MakeWanderer({0, 0}, 3.0f);
    h.Step(1);
    reef::Transform& unit = *p.transform().Child(0);
    // A lambda, because both the goal and the unit's position change between the two checks.
    const auto expected = [&] { return SetMoveforward::GetAngleZ(p.TargetPos(), unit.position()); };
    EXPECT_NEAR(unit.eulerDegrees().z, expected(), 2.0f);
    const Vec2 first = p.TargetPos();
    // The frame limit ends the loop if no new point is ever drawn; the assertion after it then
    // reports that case.
    for (int frames = 0; p.TargetPos() == first && frames < 60 * 60; ++frames) h.Step(1);
    ASSERT_FALSE(p.TargetPos() == first) << "no new point within a minute of play";
    EXPECT_NEAR(unit.eulerDegrees().z, expected(), 2.0f);
}

TEST_F(PatrolTwoTest, SameSeedSameWander) {
    PatrolTwo& p = MakeWanderer({0, 0}, 2.0f);
    h.Step(600);
    // The same seed and frame time as the fixture's harness. After 600 frames both goal and
    // position must match exactly, without a tolerance.
    reef::testing::Harness other{11, 1.0f / 60.0f};
    PatrolTwo& q = MakeWanderer(other, {0, 0}, 2.0f);
    other.Step(600);
    EXPECT_EQ(p.TargetPos(), q.TargetPos());
    EXPECT_EQ(p.transform().position(), q.transform().position());
}

}  // namespace
}  // namespace tidekeep
