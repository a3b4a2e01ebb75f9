// RacerController and FollowRacer: the speed per frame with each key (W or the pointer button towards 100,
// Space alone towards 150, 2 % lost a frame with nothing held), the same whatever the frame's length;
// steering with A, D and both; the move along the racer's own up axis; the hum's pitch; the camera that
// steps the racer, looks ahead of it and zooms out up to a speed of 95.
#include "game/demo/racer_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/demo/follow_racer.h"
#include "tests/game/units/case_name.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

using reef::Key;
using reef::Vec3;

// A racer with its hum and a camera that follows it, as the racer scene has them.
struct RacerRig {
    explicit RacerRig(float dt = 1.0f / 60.0f) : h(1, dt) {
        RacerController::instance.Reset();
        reef::GameObject& cam = h.engine().CreateObject("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.Add<reef::Camera>();
        follow = &cam.Add<FollowRacer>();
        reef::GameObject& sub = h.engine().CreateObject("Racer");
        hum = &sub.Add<reef::AudioSource>();
        racer =
            &reef::testing::AddWith<RacerController>(sub, [&](RacerController& r) { r.audioSource = hum; });
    }

    void Hold(Key key) { h.engine().input().Push(reef::InputEvent::KeyDown(key)); }
    void Release(Key key) { h.engine().input().Push(reef::InputEvent::KeyUp(key)); }
    void HoldPointer() { h.engine().input().Push(reef::InputEvent::PointerDown({900, 450})); }

    /// The racer's heading in degrees (its z angle, 0..360).
    float Heading() const { return racer->transform().eulerDegrees().z; }

    reef::testing::Harness h;
    reef::Ref<reef::Camera> camera;
    reef::Ref<FollowRacer> follow;
    reef::Ref<reef::AudioSource> hum;
    reef::Ref<RacerController> racer;
};

// --- speed -----------------------------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    std::vector<Key> keys;
    bool pointer;
    float afterOne, afterTwo;  // speed after the first and the second frame
    float settles;             // the speed it approaches
};

class RacerSpeed : public ::testing::TestWithParam<SpeedCase>, public RacerRig {};

// From standstill the speed follows speed * 0.98 + gain every frame: it never passes the value it
// settles at (gain / 0.02) and is within 0.1 of it after 8 seconds.
TEST_P(RacerSpeed, FromStandstillApproachesItsTopSpeed) {
    const SpeedCase& c = GetParam();
    for (Key k : c.keys) Hold(k);
    if (c.pointer) HoldPointer();
    h.Step(1);
    EXPECT_FLOAT_EQ(racer->speed, c.afterOne);
    h.Step(1);
    EXPECT_FLOAT_EQ(racer->speed, c.afterTwo);
    float last = racer->speed;
    for (int f = 3; f <= 480; ++f) {
        h.Step(1);
        ASSERT_GE(racer->speed, last) << "frame " << f;
        ASSERT_LE(racer->speed, c.settles + 1e-3f) << "frame " << f;
        last = racer->speed;
    }
    EXPECT_NEAR(racer->speed, c.settles, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Racer, RacerSpeed,
    ::testing::Values(SpeedCase{"WHeld", {Key::W}, false, 2.0f, 3.96f, 100.0f},
                      SpeedCase{"PointerButtonHeld", {}, true, 2.0f, 3.96f, 100.0f},
                      SpeedCase{"SpaceAlone", {Key::Space}, false, 3.0f, 5.94f, 150.0f},
                      SpeedCase{"WAndSpaceIsW", {Key::W, Key::Space}, false, 2.0f, 3.96f, 100.0f},
                      SpeedCase{"PointerAndSpaceIsThePointer", {Key::Space}, true, 2.0f, 3.96f, 100.0f},
                      SpeedCase{"SteeringAloneDoesNotDrive", {Key::A, Key::D}, false, 0.0f, 0.0f, 0.0f},
                      SpeedCase{"NothingHeldStaysAtRest", {}, false, 0.0f, 0.0f, 0.0f}),
    CaseName());

TEST(Racer, WithNothingHeldTheSpeedLosesTwoPercentEachFrame) {
    RacerRig f;
    f.Hold(Key::W);
    f.h.Step(600);
    EXPECT_NEAR(f.racer->speed, 100.0f, 1e-3f);
    f.Release(Key::W);
    const float top = f.racer->speed;
    float expected = top;
    for (int frame = 1; frame <= 120; ++frame) {
        f.h.Step(1);
        expected *= 0.98f;
        ASSERT_FLOAT_EQ(f.racer->speed, expected) << "frame " << frame << " after the release";
    }
    EXPECT_NEAR(f.racer->speed, top * std::pow(0.98f, 120.0f), 1e-3f);
}

struct FrameLengthCase {
    const char* name;
    float dt;
};

class RacerFrameLength : public ::testing::TestWithParam<FrameLengthCase> {};

// The speed changes by the frame, whatever its length; the distance it makes is speed * dt.
TEST_P(RacerFrameLength, SpeedIsPerFrameAndTheMoveIsSpeedTimesDt) {
    RacerRig f(GetParam().dt);
    const float dt = GetParam().dt;
    f.Hold(Key::W);
    f.h.Step(1);
    EXPECT_FLOAT_EQ(f.racer->speed, 2.0f);
    EXPECT_NEAR(f.racer->transform().position().y, 2.0f * dt, 1e-6f);
    f.h.Step(1);
    EXPECT_FLOAT_EQ(f.racer->speed, 3.96f);
    EXPECT_NEAR(f.racer->transform().position().y, (2.0f + 3.96f) * dt, 1e-6f);
    EXPECT_NEAR(f.racer->transform().position().x, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Racer, RacerFrameLength,
                         ::testing::Values(FrameLengthCase{"SixtyAsecond", 1.0f / 60.0f},
                                           FrameLengthCase{"ThirtyAsecond", 1.0f / 30.0f},
                                           FrameLengthCase{"HundredTwentyAsecond", 1.0f / 120.0f}),
                         CaseName());

// --- steering and moving ---------------------------------------------------------------------------

struct SteerCase {
    const char* name;
    std::vector<Key> keys;
    float headingAfterOneSecond;  // degrees, 0..360
};

class RacerSteering : public ::testing::TestWithParam<SteerCase>, public RacerRig {};

// D turns clockwise and A counter-clockwise at 45 degrees a second, moving or not; both together cancel.
TEST_P(RacerSteering, TurnsAtFortyFiveDegreesASecond) {
    const SteerCase& c = GetParam();
    for (Key k : c.keys) Hold(k);
    h.Step(1);
    const float oneFrame = std::remainder(Heading() - 0.0f, 360.0f);
    const float expectedFrame = std::remainder(c.headingAfterOneSecond, 360.0f) / 60.0f;
    EXPECT_NEAR(oneFrame, expectedFrame, 1e-3f);
    h.Step(59);
    EXPECT_NEAR(std::remainder(Heading() - c.headingAfterOneSecond, 360.0f), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Racer, RacerSteering,
                         ::testing::Values(SteerCase{"DTurnsRight", {Key::D}, 315.0f},
                                           SteerCase{"ATurnsLeft", {Key::A}, 45.0f},
                                           SteerCase{"BothKeysCancel", {Key::A, Key::D}, 0.0f},
                                           SteerCase{"DWhileDriving", {Key::D, Key::W}, 315.0f},
                                           SteerCase{"NoKeyKeepsTheHeading", {Key::W}, 0.0f}),
                         CaseName());

TEST(Racer, BothSteeringKeysTogetherKeepTheRacerOnAStraightLine) {
    RacerRig f;
    f.Hold(Key::W);
    f.Hold(Key::A);
    f.Hold(Key::D);
    f.h.Step(240);
    EXPECT_NEAR(std::remainder(f.Heading(), 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(f.racer->transform().position().x, 0.0f, 1e-2f);
    EXPECT_GT(f.racer->transform().position().y, 100.0f);
}

struct HeadingCase {
    const char* name;
    float heading;  // degrees
    float dx, dy;   // the racer's up axis in the world
};

class RacerHeading : public ::testing::TestWithParam<HeadingCase>, public RacerRig {};

// One frame at a speed that becomes 58.8 moves 58.8 / 60 units along the racer's own up axis.
TEST_P(RacerHeading, MovesAlongItsOwnUpAxis) {
    const HeadingCase& c = GetParam();
    racer->transform().SetPosition({5, -3, 2});
    racer->transform().SetEulerDegrees({0, 0, c.heading});
    racer->speed = 60.0f;
    h.Step(1);
    ASSERT_FLOAT_EQ(racer->speed, 58.8f);
    const float d = 58.8f / 60.0f;
    const Vec3 p = racer->transform().position();
    EXPECT_NEAR(p.x, 5.0f + c.dx * d, 1e-4f);
    EXPECT_NEAR(p.y, -3.0f + c.dy * d, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Racer, RacerHeading,
                         ::testing::Values(HeadingCase{"FacingUp", 0.0f, 0.0f, 1.0f},
                                           HeadingCase{"FacingLeft", 90.0f, -1.0f, 0.0f},
                                           HeadingCase{"FacingDown", 180.0f, 0.0f, -1.0f},
                                           HeadingCase{"FacingRight", 270.0f, 1.0f, 0.0f},
                                           HeadingCase{"ThirtyDegreesLeft", 30.0f, -0.5f, 0.8660254f}),
                         CaseName());

// --- the hum ---------------------------------------------------------------------------------------

TEST(Racer, TheHumsPitchFollowsTheSpeed) {
    RacerRig f;
    f.h.Step(1);
    EXPECT_FLOAT_EQ(f.hum->pitch(), 0.5f) << "at rest";
    f.Hold(Key::W);
    f.h.Step(1);
    EXPECT_FLOAT_EQ(f.hum->pitch(), 2.0f / 70.0f + 0.5f);
    f.h.Step(599);
    EXPECT_FLOAT_EQ(f.hum->pitch(), f.racer->speed / 70.0f + 0.5f);
    EXPECT_NEAR(f.hum->pitch(), 100.0f / 70.0f + 0.5f, 1e-4f);
    f.Release(Key::W);
    f.Hold(Key::Space);
    f.h.Step(600);
    EXPECT_NEAR(f.hum->pitch(), 150.0f / 70.0f + 0.5f, 1e-4f);
}

// --- the camera ------------------------------------------------------------------------------------

struct CameraCase {
    const char* name;
    float speed;      // the racer's speed in the frame, after its step
    float lookAhead;  // how far above the racer the camera sits
    float size;       // the camera's orthographic size (half the view height)
};

class RacerCamera : public ::testing::TestWithParam<CameraCase>, public RacerRig {};

// The camera sits min(speed, 95) / 2.5 above the racer, keeps its own z and sees s / 2 + 30 units above
// and below; from 95 up nothing changes.
TEST_P(RacerCamera, LooksAheadAndZoomsOutWithTheSpeed) {
    const CameraCase& c = GetParam();
    h.Step(1);
    racer->transform().SetPosition({12, -7, 0});
    racer->transform().SetEulerDegrees({0, 0, 90});  // facing left: the look-ahead is still world up
    racer->speed = c.speed / 0.98f;                  // nothing held: the step takes 2 % off
    h.Step(1);
    ASSERT_NEAR(racer->speed, c.speed, 1e-4f);
    const float moved = racer->speed / 60.0f;
    const Vec3 at = camera->transform().position();
    EXPECT_NEAR(at.x, 12.0f - moved, 1e-4f) << "right above the racer where it is this frame";
    EXPECT_NEAR(at.y, -7.0f + c.lookAhead, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
    EXPECT_NEAR(camera->halfHeight(), c.size, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Racer, RacerCamera,
                         ::testing::Values(CameraCase{"AtRest", 0.0f, 0.0f, 30.0f},
                                           CameraCase{"AtFifty", 50.0f, 20.0f, 40.0f},
                                           CameraCase{"AtNinetyFive", 95.0f, 38.0f, 49.0f},
                                           CameraCase{"AtHundredTwenty", 120.0f, 38.0f, 49.0f},
                                           CameraCase{"AtHundredFifty", 150.0f, 38.0f, 49.0f}),
                         CaseName());

TEST(Racer, TheCameraStepsTheRacerOnceAFrame) {
    RacerRig f;
    f.Hold(Key::W);
    f.h.Step(3);
    EXPECT_FLOAT_EQ(f.racer->speed, 3.96f * 0.98f + 2.0f);
    EXPECT_NEAR(f.camera->halfHeight(), f.racer->speed / 2.5f * 0.5f + 30.0f, 1e-5f);
}

TEST(Racer, WithoutTheCameraTheRacerStandsStill) {
    reef::testing::Harness h;
    RacerController::instance.Reset();
    reef::GameObject& sub = h.engine().CreateObject("Racer");
    auto& hum = sub.Add<reef::AudioSource>();
    auto& racer =
        reef::testing::AddWith<RacerController>(sub, [&](RacerController& r) { r.audioSource = hum; });
    h.engine().input().Push(reef::InputEvent::KeyDown(Key::W));
    h.Step(30);
    EXPECT_EQ(RacerController::instance.Get(), &racer);
    EXPECT_FLOAT_EQ(racer.speed, 0.0f);
    EXPECT_FLOAT_EQ(sub.transform().position().y, 0.0f);
}

TEST(Racer, WithoutARacerTheCameraStaysPut) {
    RacerRig f;
    f.Hold(Key::W);
    f.h.Step(60);
    f.h.engine().Destroy(f.racer->owner());
    f.h.Step(1);  // the racer goes at the end of this frame
    const Vec3 before = f.camera->transform().position();
    const float size = f.camera->halfHeight();
    f.h.Step(60);
    EXPECT_FALSE(RacerController::instance);
    EXPECT_EQ(f.camera->transform().position(), before);
    EXPECT_FLOAT_EQ(f.camera->halfHeight(), size);
}

}  // namespace
}  // namespace tidekeep::testing
