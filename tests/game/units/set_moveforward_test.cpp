// SetMoveforward: the heading angle from one point to another, and the turn and mirror that keep a unit
// swimming upright.
#include "game/units/set_moveforward.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "tests/game/units/case_name.h"
#include "tests/support/harness.h"

namespace tidekeep {
using testing::CaseName;
namespace {

using reef::Vec3;

struct HeadingCase {
    const char* name;
    Vec3 to;
    float angle;
    bool mirrored;
};

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, AngleFromTheOrigin) {
    EXPECT_NEAR(SetMoveforward::GetAngleZ(GetParam().to), GetParam().angle, 1e-3f);
}

TEST_P(Heading, AngleFromAnyStartIsTheSameForTheSameDirection) {
    const Vec3 start{3.5f, -2.0f, 0};
    EXPECT_NEAR(SetMoveforward::GetAngleZ(start + GetParam().to, start), GetParam().angle, 1e-3f);
}

// The unit turns to face the target and is mirrored vertically exactly when the heading points left.
TEST_P(Heading, SetMoveTurnsAndMirrors) {
    const HeadingCase& c = GetParam();
    reef::testing::Harness h;
    reef::GameObject& unit = h.engine().CreateObject("Unit");
    unit.transform().SetPosition({1, 1, 0});
    unit.transform().SetLocalScale({0.8f, 1.5f, 1});
    auto& mover = unit.Add<SetMoveforward>();
    mover.SetMove(Vec3{1, 1, 0} + c.to);
    EXPECT_NEAR(std::fmod(unit.transform().eulerDegrees().z + 360.0f, 360.0f), std::fmod(c.angle, 360.0f),
                1e-2f);
    EXPECT_FLOAT_EQ(unit.transform().localScale().y, c.mirrored ? -1.5f : 1.5f);
    EXPECT_FLOAT_EQ(unit.transform().localScale().x, 0.8f);

    // Turning back the other way sets or clears the mirror again; the size never changes.
    mover.SetMove(Vec3{1, 1, 0} - c.to);
    const bool backLeft = SetMoveforward::PointsLeft(SetMoveforward::GetAngleZ(-c.to));
    EXPECT_FLOAT_EQ(unit.transform().localScale().y, backLeft ? -1.5f : 1.5f);
}

INSTANTIATE_TEST_SUITE_P(SetMoveforward, Heading,
                         ::testing::Values(HeadingCase{"Right", {1, 0, 0}, 0.0f, false},
                                           HeadingCase{"Up", {0, 1, 0}, 90.0f, false},
                                           HeadingCase{"Left", {-1, 0, 0}, 180.0f, true},
                                           HeadingCase{"Down", {0, -1, 0}, 270.0f, false},
                                           HeadingCase{"DownRight", {1, -1, 0}, 315.0f, false},
                                           HeadingCase{"UpLeft", {-1, 1, 0}, 135.0f, true},
                                           HeadingCase{"DownLeft", {-2, -1, 0}, 206.565f, true}),
                         CaseName());

TEST(SetMoveforward, SetAngleZKeepsTheOtherAngles) {
    reef::testing::Harness h;
    reef::GameObject& obj = h.engine().CreateObject("Obj");
    obj.transform().SetEulerDegrees({0, 0, 30});
    SetMoveforward::SetAngleZ(obj.transform(), 200.0f);
    EXPECT_NEAR(obj.transform().eulerDegrees().z, 200.0f, 1e-2f);
    EXPECT_NEAR(obj.transform().eulerDegrees().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tidekeep
