// The racer scene as a player meets it: the submarine waits on the track behind the start line, facing
// along it; W drives it up the start straight, still on the track, with the camera above it looking
// ahead; the hum loops and rises; the key hint and the speed readout show.
#include "game/scenes/racer_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_world.h"
#include "engine/ui/text.h"
#include "game/demo/follow_racer.h"
#include "game/demo/racer_controller.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class RacerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRacerScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kRacerScene));
        h.Step(1);
        ASSERT_TRUE(RacerController::instance);
        ASSERT_EQ(h.engine().render().lineRenderers().size(), 1u);
        track = h.engine().render().lineRenderers()[0];
    }
    RacerController& racer() { return *RacerController::instance; }
    reef::Vec2 RacerAt() { return racer().transform().position().xy(); }
    // How far the racer is from the track's centre line.
    float OffCentre() {
        float best = 1e30f;
        for (reef::Vec3 p : track->points()) best = std::min(best, reef::Vec2::Distance(p.xy(), RacerAt()));
        return best;
    }
    reef::Text* Label(const char* name) {
        reef::GameObject* obj = h.engine().world().Find(name);
        return obj ? obj->Get<reef::Text>() : nullptr;
    }

    reef::testing::Harness h{5};
    reef::LineRenderer* track = nullptr;
};

TEST_F(RacerScene, TheSubmarineWaitsOnTheTrackFacingAlongIt) {
    EXPECT_LT(OffCentre(), 4.0f);
    // The track's first point is the start line, a little ahead of the racer in the way it faces.
    const reef::Vec2 start = track->points()[0].xy();
    const reef::Vec2 ahead = (start - RacerAt()).Normalized();
    EXPECT_GT(reef::Vec2::Dot(ahead, racer().transform().up().xy()), 0.99f);
    EXPECT_FLOAT_EQ(racer().speed, 0.0f);
}

TEST_F(RacerScene, WDrivesUpTheStartStraightWithTheCameraLookingAhead) {
    const reef::Vec2 from = RacerAt();
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::W));
    h.Step(90);
    EXPECT_GT(reef::Vec2::Distance(RacerAt(), from), 75.0f);  // 81.6 units in 1.5 s from standstill
    EXPECT_LT(OffCentre(), 8.0f) << "still on the track";

    reef::Camera* camera = h.engine().render().mainCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->owner().Get<FollowRacer>(), nullptr);
    const float s = std::min(racer().speed, 95.0f) / 2.5f;
    EXPECT_NEAR(camera->transform().position().x, RacerAt().x, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, RacerAt().y + s, 1e-3f);
    EXPECT_NEAR(camera->halfHeight(), s * 0.5f + 30.0f, 1e-3f);
}

TEST_F(RacerScene, TheHumLoopsAndRisesWithTheSpeed) {
    reef::AudioSource* hum = racer().audioSource.Get();
    ASSERT_NE(hum, nullptr);
    ASSERT_TRUE(hum->clip());
    EXPECT_EQ(hum->clip()->name, "sfx_engine_hum");
    EXPECT_TRUE(hum->loop());
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_FLOAT_EQ(hum->pitch(), 0.5f);
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::Space));
    h.Step(120);
    EXPECT_GT(hum->pitch(), 2.0f);
}

TEST_F(RacerScene, TheKeysHintAndTheSpeedShow) {
    ASSERT_NE(Label("Hint"), nullptr);
    EXPECT_EQ(Label("Hint")->text, kRacerHint);
    ASSERT_NE(Label("Speed"), nullptr);
    EXPECT_EQ(Label("Speed")->text, "航速 0");
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::W));
    h.Step(1);
    EXPECT_EQ(Label("Speed")->text, "航速 2");
}

}  // namespace
}  // namespace tidekeep
