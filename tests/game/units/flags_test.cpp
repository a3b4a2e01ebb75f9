// Flags: the triangle of lines between three flags follows the flags, and a missing second flag is the
// patrol's first waypoint.
#include "game/units/flags.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "game/units/patrol.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

using reef::Vec3;

class FlagsTest : public ::testing::Test {
  protected:
    reef::Transform& Flag(Vec3 at) {
        reef::GameObject& obj = h.engine().CreateObject("Flag");
        obj.transform().SetPosition(at);
        return obj.transform();
    }
    reef::LineRenderer& Line() {
        auto& line = h.engine().CreateObject("Line").Add<reef::LineRenderer>();
        line.SetPointCount(2);
        return line;
    }
    reef::testing::Harness h;
};

TEST_F(FlagsTest, LinesCloseATriangleAndFollowTheFlags) {
    reef::Transform& a = Flag({0, 0, 0});
    reef::Transform& b = Flag({3, 0, 0});
    reef::Transform& c = Flag({0, 2, 0});
    reef::LineRenderer& ab = Line();
    reef::LineRenderer& bc = Line();
    reef::LineRenderer& ca = Line();
    reef::testing::AddWith<Flags>(h.engine().CreateObject("Net"), [&](Flags& flags) {
        flags.flagOne = &a;
        flags.flagTwo = &b;
        flags.flagThree = &c;
        flags.lineOne = &ab;
        flags.lineTwo = &bc;
        flags.lineThree = &ca;
    });
    h.Step(1);
    EXPECT_EQ(ab.Point(0), a.position());
    EXPECT_EQ(ab.Point(1), b.position());
    EXPECT_EQ(bc.Point(0), b.position());
    EXPECT_EQ(bc.Point(1), c.position());
    EXPECT_EQ(ca.Point(0), c.position());
    EXPECT_EQ(ca.Point(1), a.position());
    b.SetPosition({4, -1, 0});
    h.Step(1);
    EXPECT_EQ(ab.Point(1), (Vec3{4, -1, 0}));
    EXPECT_EQ(bc.Point(0), (Vec3{4, -1, 0}));
}

// A line whose ends the flags already hold is left alone; what it holds is what counts, so a point moved
// from elsewhere while the flags stand still comes back, and a flag set to -0 where it stood at +0 (the
// same place, other bits) is followed to the bit.
TEST_F(FlagsTest, LinesComeBackToStandingFlagsAndFollowEveryBitOfAMove) {
    reef::Transform& a = Flag({0, 0, 0});
    reef::Transform& b = Flag({3, 0, 0});
    reef::LineRenderer& ab = Line();
    reef::testing::AddWith<Flags>(h.engine().CreateObject("Net"), [&](Flags& flags) {
        flags.flagOne = &a;
        flags.flagTwo = &b;
        flags.lineOne = &ab;
    });
    h.Step(2);
    ab.SetPoint(0, {9, 9, 9});
    ab.SetPoint(1, {3, 0, -0.0f});
    h.Step(1);
    EXPECT_EQ(ab.Point(0), (Vec3{0, 0, 0}));
    EXPECT_FALSE(std::signbit(ab.Point(1).z));
    a.SetPosition({-0.0f, 0, 0});
    h.Step(1);
    EXPECT_TRUE(std::signbit(ab.Point(0).x));
    EXPECT_EQ(ab.Point(1), (Vec3{3, 0, 0}));
}

TEST_F(FlagsTest, WithoutASecondFlagThePatrolsFirstWaypointStandsIn) {
    reef::Transform& spot = Flag({5, 1, 0});
    reef::Transform& second = Flag({6, 2, 0});
    reef::Transform& a = Flag({0, 0, 0});
    reef::Transform& c = Flag({1, 1, 0});
    reef::LineRenderer& ab = Line();
    Flags& flags = reef::testing::Assemble(h.world(), [&]() -> Flags& {
        reef::GameObject& obj = h.engine().CreateObject("Net");
        obj.Add<Patrol>().patrolSpots = {&spot, &second};
        Flags& f = obj.Add<Flags>();
        f.flagOne = &a;
        f.flagThree = &c;
        f.lineOne = &ab;
        return f;
    });
    h.Step(1);
    EXPECT_EQ(flags.flagTwo.Get(), &spot);
    EXPECT_EQ(ab.Point(1), (Vec3{5, 1, 0}));
}

}  // namespace
}  // namespace tidekeep
