// What the demo components need from their scene: each one missing fails the assembly with a set-up
// error that names the component and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/demo/face_travel.h"
#include "game/demo/follow_racer.h"
#include "game/demo/racer_controller.h"
#include "game/demo/racer_dashboard.h"
#include "game/demo/tween_test.h"
#include "tests/game/units/case_name.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

// Each case builds one component on a bare object inside an assembly and expects that assembly to
// throw. The error is then compared with the component, field and object names the case gives. A
// separate test covers the opposite side, where the follower finds its camera and the assembly
// passes. Every test makes its own harness, so nothing carries over between cases.
struct MissingCase {
    const char* name;
    std::function<void(reef::GameObject&)> build;  // adds the component without what it needs
    const char* component;
    const char* field;
};

class MissingPiece : public ::testing::TestWithParam<MissingCase> {};

// The object is created before the assembly and the component is added within it, so the error
// must come out of Assemble itself. All cases share the object name "Piece", which is why it is
// checked as a constant and not kept in the case.
TEST_P(MissingPiece, FailsTheAssemblyNamingComponentAndField) {
    const MissingCase& c = GetParam();
    reef::testing::Harness h;
    reef::GameObject& obj = h.engine().CreateObject("Piece");
    try {
        reef::testing::Assemble(h.world(), [&] { c.build(obj); });
        // Reached only when nothing was thrown; FAIL records the failure and returns, so the
        // checks in the handler are skipped.
        FAIL() << "no set-up error";
    } catch (const reef::SetupError& e) {
        EXPECT_EQ(e.component(), c.component);
        EXPECT_EQ(e.field(), c.field);
        EXPECT_EQ(e.object(), "Piece");
    }
}

// The follower's expected field is "Camera", the component it needs on its own object, where the
// racer's is the member audioSource. A new case needs the exact spelling the error reports.
INSTANTIATE_TEST_SUITE_P(
    Demo, MissingPiece,
    ::testing::Values(MissingCase{"RacerWithoutItsHum", [](reef::GameObject& o) { o.Add<RacerController>(); },
                                  "RacerController", "audioSource"},
                      MissingCase{"FollowerWithoutACamera", [](reef::GameObject& o) { o.Add<FollowRacer>(); },
                                  "FollowRacer", "Camera"},
                      MissingCase{"TweenTestWithoutItsLabel", [](reef::GameObject& o) { o.Add<TweenTest>(); },
                                  "TweenTest", "TxtTweenUI"},
                      MissingCase{"DashboardWithoutItsLabel",
                                  [](reef::GameObject& o) { o.Add<RacerDashboard>(); }, "RacerDashboard",
                                  "speedLabel"},
                      MissingCase{"FacingWithoutItsLook", [](reef::GameObject& o) { o.Add<FaceTravel>(); },
                                  "FaceTravel", "look"}),
    CaseName());

// Guards against a requirement that fails even when met: with the camera added to the same object
// ahead of the follower, no set-up error may come.
TEST(Demo, AFollowerOnACameraNeedsNothingMore) {
    reef::testing::Harness h;
    reef::GameObject& obj = h.engine().CreateObject("Main Camera");
    EXPECT_NO_THROW(reef::testing::Assemble(h.world(), [&] {
        obj.Add<reef::Camera>();
        obj.Add<FollowRacer>();
    }));
}

}  // namespace
}  // namespace tidekeep::testing
