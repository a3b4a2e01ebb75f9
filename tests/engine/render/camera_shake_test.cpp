// The camera's "shake": it jolts the camera, dies away and leaves it exactly where it rested.
#include "engine/render/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Runs a CameraShake beside an Animator on one camera object and compares the camera's position
// with where it should rest. Firing the trigger only marks it on the Animator; the shake picks it
// up in the next harness step. Steps last 1/60 s, so the tests count frames instead of seconds.
// After a full run, a restart, an outside mover, a disable, frozen time or a changed speed, the
// camera must end exactly in place, with no tolerance.
constexpr Vec3 kRest{1.25f, -0.5f, -10.0f};

class CameraShakeTest : public ::testing::Test {
  protected:
    CameraShakeTest() {
        GameObject& cam = h.engine().CreateObject("Main Camera");
        cam.transform().SetPosition(kRest);
        anim = &cam.Add<Animator>();
        shake = &cam.Add<CameraShake>();
    }
    Vec3 Position() const { return shake->transform().localPosition(); }
    /// Steps frames and returns the largest distance from `from` seen.
    float StepAndMeasure(int frames, Vec3 from) {
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            // Sampled after each step because the offset dies away; looking only at the last frame
            // would miss the largest jolt.
            h.Step();
            most = std::max(most, Vec3::Distance(Position(), from));
        }
        return most;
    }

    // Its initialiser runs before the constructor body, which already needs the engine to create
    // the camera.
    Harness h{1, 1.0f / 60.0f};
    Animator* anim = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesForAQuarterSecondAndReturnsExactlyToRest) {
    h.Step(3);
    EXPECT_EQ(Position(), kRest) << "no trigger, no shake";
    anim->FireTrigger("shake");
    h.Step();
    EXPECT_FALSE(anim->IsTriggerSet("shake")) << "the shake consumed its trigger";
    EXPECT_TRUE(shake->shaking());
    // 0.25 s is 15 frames; the first has run.
    const float most = StepAndMeasure(13, kRest);
    EXPECT_GT(most, 0.03f);
    EXPECT_LE(most, shake->amplitude * 1.5f);
    EXPECT_TRUE(shake->shaking());
    // 1 + 13 steps made 14 frames; this fifteenth one reaches 0.25 s, where the shake ends.
    h.Step();
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Position(), kRest);
    h.Step(10);
    EXPECT_EQ(Position(), kRest);
}

TEST_F(CameraShakeTest, TheOffsetDiesAway) {
    // OffsetAt is asked directly, with no trigger or step; the distance from the zero vector is
    // the offset's length.
    const float early = Vec3::Distance({}, shake->OffsetAt(0.01f));
    const float late = Vec3::Distance({}, shake->OffsetAt(0.2f));
    EXPECT_GT(early, late * 4.0f);
    EXPECT_EQ(shake->OffsetAt(shake->duration), Vec3{});
}

TEST_F(CameraShakeTest, ATriggerDuringAShakeStartsItAgainAroundTheSameRest) {
    anim->FireTrigger("shake");
    h.Step(10);
    // The camera is off its rest position here, ten frames into the first shake. A restart that
    // took the current position as the new rest would leave the camera displaced for good.
    anim->FireTrigger("shake");
    h.Step(10);
    EXPECT_TRUE(shake->shaking()) << "20 frames in, but only 10 since the second trigger";
    EXPECT_EQ(shake->restPosition(), kRest);
    // 10 + 5 steps make the full 15 frames since the second trigger.
    h.Step(5);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Position(), kRest);
}

TEST_F(CameraShakeTest, AFollowCameraMovingItDuringAShakeEndsWhereTheFollowerPutIt) {
    // Writes the position anew in each update, as a follow camera would. The step of 0.125 is
    // exact in binary, so x has no rounding error and the final comparison can be exact: 16 steps
    // give 2.0.
    struct Follower : Component {
        Vec3 at{0, 0, -10};
        void OnUpdate() override {
            at.x += 0.125f;
            transform().SetLocalPosition(at);
        }
    };
    Follower& follow = shake->owner().Add<Follower>();
    anim->FireTrigger("shake");
    float mostOff = 0.0f;
    for (int i = 0; i < 14; ++i) {
        h.Step();
        mostOff = std::max(mostOff, Vec3::Distance(Position(), follow.at));
    }
    EXPECT_GT(mostOff, 0.03f) << "the shake shows around the follower's placement";
    h.Step(2);
    EXPECT_EQ(Position(), follow.at);
}

TEST_F(CameraShakeTest, DisablingMidShakePutsTheCameraBack) {
    anim->FireTrigger("shake");
    h.Step(4);
    // Without a real displacement at this point, the check after disabling would prove nothing.
    ASSERT_NE(Position(), kRest);
    // No step follows, so the position has to be restored within this call.
    shake->SetEnabled(false);
    EXPECT_EQ(Position(), kRest);
}

TEST_F(CameraShakeTest, ScaledShakesWaitForTimeUnscaledOnesDoNot) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        shake->useUnscaledTime = unscaled;
        h.engine().time().SetScale(0.0f);
        anim->FireTrigger("shake");
        // 30 frames are 0.5 s of unscaled time, enough to finish an unscaled shake, while a scaled
        // one has not advanced. The 20 frames at normal scale below then cover its 15.
        h.Step(30);
        EXPECT_EQ(shake->shaking(), !unscaled);
        h.engine().time().SetScale(1.0f);
        h.Step(20);
        EXPECT_FALSE(shake->shaking());
        EXPECT_EQ(Position(), kRest);
    }
}

TEST_F(CameraShakeTest, TheAnimatorSpeedStretchesTheShake) {
    anim->SetSpeed(0.5f);
    anim->FireTrigger("shake");
    // At speed 0.5 the shake takes 0.25 / 0.5 = 0.5 s, or 30 frames: 25 fall short of that, and 25
    // + 6 = 31 go past it.
    h.Step(25);
    EXPECT_TRUE(shake->shaking()) << "at half speed a quarter second lasts half a second";
    h.Step(6);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Position(), kRest);
}

}  // namespace
}  // namespace reef
