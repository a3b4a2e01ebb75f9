// CastlePatrolSpot: the marker moves onto the castle before its first frame.
#include "game/units/castle_patrol_spot.h"

#include <gtest/gtest.h>

#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

// Steps a patrol marker through its first frames, once with the fixture's castle and once in a
// world without one, and checks where it stands.
class CastlePatrolSpotTest : public UnitsFixture {};

TEST_F(CastlePatrolSpotTest, MovesOntoTheCastleOnce) {
    reef::GameObject& obj = h.engine().CreateObject("Spot");
    obj.transform().SetPosition({4, 4, 0});
    auto& spot = obj.Add<CastlePatrolSpot>();
    h.Step(1);
    EXPECT_EQ(spot.castle.Get(), &castle().transform());
    EXPECT_EQ(obj.transform().position(), castle().transform().position());
    // A marker that kept following the castle would be pulled back within the next five frames.
    obj.transform().SetPosition({1, 1, 0});
    h.Step(5);
    EXPECT_EQ(obj.transform().position(), (reef::Vec3{1, 1, 0})) << "only once";
}

TEST(CastlePatrolSpot, WithoutACastleItSaysSoAndStays) {
    // A bare harness takes the fixture's place, so there is no castle to find and the marker must
    // keep its position.
    reef::testing::Harness h;
    reef::GameObject& obj = h.engine().CreateObject("Spot");
    obj.transform().SetPosition({4, 4, 0});
    obj.Add<CastlePatrolSpot>();
    h.Step(1);
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "no object tagged Castle"));
    EXPECT_EQ(obj.transform().position(), (reef::Vec3{4, 4, 0}));
}

}  // namespace
}  // namespace tidekeep::testing
