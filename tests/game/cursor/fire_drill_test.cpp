// FireDrill: the stand-in for the burning cursor lays its first wall after its first wait and then one
// every interval, ahead of a band still on its way, towards the castle; a band nearer the castle is left.
#include "game/cursor/fire_drill.h"

#include <gtest/gtest.h>

#include "game/cursor/fire_wall.h"
#include "game/units/red_goblin_band.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

class FireDrillTest : public UnitsFixture {
  protected:
    FireDrill& MakeDrill() {
        FireDrill& drill = h.engine().CreateObject("Drill").Add<FireDrill>();
        drill.firstWallSeconds = 2.0f;
        drill.everySeconds = 3.0f;
        drill.leadDistance = 1.0f;
        drill.onTheWayX = -1.0f;
        drill.castleAt = {-6.0f, 0.0f};
        return drill;
    }
    /// A band that stands where it is put (speed 0), with no units.
    void MakeBand(reef::Vec2 at) {
        reef::GameObject& band = h.engine().CreateObject("Band");
        band.transform().SetPosition({at.x, at.y, 0});
        band.Add<RedGoblinBand>();
    }
    int Walls() { return static_cast<int>(h.world().FindAll<FireWall>().size()); }
};

TEST_F(FireDrillTest, LaysAWallAheadOfABandOnItsWayAtItsTimes) {
    MakeBand({4.0f, 0.0f});
    MakeDrill();
    h.StepSeconds(1.9);
    EXPECT_EQ(Walls(), 0);
    h.StepSeconds(0.2);
    ASSERT_EQ(Walls(), 1);
    const reef::Vec3 at = h.world().FindAll<FireWall>()[0]->transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f) << "one unit ahead, towards the castle";
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    h.StepSeconds(2.8);
    EXPECT_EQ(Walls(), 1);
    h.StepSeconds(0.3);
    EXPECT_EQ(Walls(), 2);
}

TEST_F(FireDrillTest, ABandNearTheCastleGetsNoWall) {
    MakeBand({-2.0f, 1.0f});
    MakeDrill();
    h.StepSeconds(6);
    EXPECT_EQ(Walls(), 0);
}

}  // namespace
}  // namespace tidekeep::testing
