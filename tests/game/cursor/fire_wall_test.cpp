// FireWall: the shrink to its resting scale, its life of ten seconds, and putting it out early.
#include "game/cursor/fire_wall.h"

#include <gtest/gtest.h>

#include "engine/tween/tweener.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec3;

// Walls are laid through the fixture's fireManager, then time is advanced frame by frame, sixty to
// a second. The tests read three things: the wall's scale, the tweens still running on its
// transform, and the count of FireWall objects. The frame totals in one test add up, so changing
// one step shifts the later checks.
class FireWallTest : public UnitsFixture {
  protected:
    FireWall& Lay(Vec3 at) {
        reef::Ref<reef::GameObject> wall = fireManager->SpawnFirewall(at);
        return *wall->Get<FireWall>();
    }
};

// The steps total 240, 481, 598 and 602 frames: mid-shrink, just past 8 s, about 9.97 s and just
// past 10 s.
TEST_F(FireWallTest, WallLeftAloneShrinksToPointFourInEightSecondsAndGoesAtTen) {
    FireWall& wall = Lay({2, 2, 0});
    reef::Transform& t = wall.transform();
    h.Step(60 * 4);
    EXPECT_LT(t.localScale().x, 1.0f);
    EXPECT_GT(t.localScale().x, 0.4f);
    h.Step(60 * 4 + 1);  // 8 s
    for (float s : {t.localScale().x, t.localScale().y, t.localScale().z}) EXPECT_FLOAT_EQ(s, 0.4f);
    EXPECT_EQ(h.engine().tweens().CountTweens(t), 0);
    h.Step(60 * 2 - 3);  // just under 10 s: resting at its smallest
    EXPECT_EQ(Count("FireWall"), 1);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.4f);
    h.Step(4);
    EXPECT_EQ(Count("FireWall"), 0);
}

TEST_F(FireWallTest, DestroyWallPutsItOutAtOnceWithoutCompletingTheShrink) {
    FireWall& wall = Lay({2, 2, 0});
    // One second leaves the shrink part-way, so a jump to the resting 0.4 would show as a changed
    // scale.
    h.Step(60);
    const float scale = wall.transform().localScale().x;
    wall.DestroyWall();
    // The wall can still be read here because its object only goes during the next step.
    EXPECT_EQ(h.engine().tweens().CountTweens(wall.transform()), 0);
    EXPECT_FLOAT_EQ(wall.transform().localScale().x, scale);
    h.Step(1);
    EXPECT_EQ(Count("FireWall"), 0);
}

TEST_F(FireWallTest, WallsAreChildrenOfTheManagerAndGoWithIt) {
    FireWall& a = Lay({2, 2, 0});
    FireWall& b = Lay({-1, 3, 0});
    EXPECT_EQ(a.transform().parent(), &fireManager->transform());
    EXPECT_EQ(b.transform().position(), (Vec3{-1, 3, 0}));
    h.Step(1);
    // Only the manager is destroyed; both walls must go through their parent link.
    h.engine().Destroy(fireManager->owner());
    h.Step(1);
    EXPECT_EQ(Count("FireWall"), 0);
}

}  // namespace
}  // namespace tidekeep::testing
