// FaceTravel: the picture faces right while its object moves right, is mirrored while it moves left,
// and keeps the way it faced when the object stands or moves only up or down; its own x scale is kept.
#include "game/demo/face_travel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "tests/game/units/case_name.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

struct FacingCase {
    const char* name;
    std::vector<reef::Vec2> steps;  // the object's move in each frame
    float scaleX;                   // the look's x scale afterwards (it starts at 1.5)
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(Facing, MirrorsThePictureByTheWayItLastWentAcross) {
    reef::testing::Harness h;
    reef::GameObject& diver = h.engine().CreateObject("Diver");
    reef::GameObject& look = h.engine().CreateObject("Look", &diver.transform());
    look.transform().SetLocalScale({1.5f, 0.8f, 1});
    reef::testing::AddWith<FaceTravel>(diver, [&](FaceTravel& f) { f.look = look.transform(); });
    h.Step(1);
    for (reef::Vec2 step : GetParam().steps) {
        diver.transform().Translate({step.x, step.y, 0});
        h.Step(1);
    }
    EXPECT_FLOAT_EQ(look.transform().localScale().x, GetParam().scaleX);
    EXPECT_FLOAT_EQ(look.transform().localScale().y, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    FaceTravel, Facing,
    ::testing::Values(FacingCase{"StandingKeepsTheDrawnWay", {{0, 0}, {0, 0}}, 1.5f},
                      FacingCase{"MovingRightFacesRight", {{0.1f, 0}}, 1.5f},
                      FacingCase{"MovingLeftMirrors", {{-0.1f, 0}}, -1.5f},
                      FacingCase{"StoppingAfterLeftStaysMirrored", {{-0.1f, 0}, {0, 0}, {0, 0}}, -1.5f},
                      FacingCase{"GoingUpAfterLeftStaysMirrored", {{-0.1f, 0}, {0, 0.2f}, {0, -0.3f}}, -1.5f},
                      FacingCase{"BackToTheRightUnmirrors", {{-0.1f, 0}, {0.05f, 0.05f}}, 1.5f}),
    CaseName());

}  // namespace
}  // namespace tidekeep::testing
