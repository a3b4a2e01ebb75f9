// The showcase scene works as well as it looks: a main camera, fish that swim and wrap around, the menu
// music playing, the button sending up a burst of bubbles, and the volume slider storing the setting.
#include "game/scenes/showcase_scene.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class Showcase : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterShowcaseScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kShowcaseScene));
        h.Step(1);
    }
    reef::Engine& engine() { return h.engine(); }
    void Click(reef::Vec2 at) {
        engine().input().Push(reef::InputEvent::PointerMove(at));
        engine().input().Push(reef::InputEvent::PointerDown(at));
        h.Step(1);
        engine().input().Push(reef::InputEvent::PointerUp(at));
        h.Step(1);
    }
    int Particles(const char* objectName) {
        for (reef::ParticleEmitter* e : engine().render().particleEmitters())
            if (e->owner().name() == objectName) return e->particleCount();
        return -1;
    }

    reef::testing::Harness h{3};
};

TEST_F(Showcase, HasAMainCameraAndFishThatSwim) {
    ASSERT_NE(engine().render().mainCamera(), nullptr);
    reef::GameObject* fish = nullptr;
    for (reef::SpriteRenderer* s : engine().render().spriteRenderers())
        if (s->transform().parent() && s->transform().parent()->owner().name() == "Fish 1")
            fish = &s->transform().parent()->owner();
    ASSERT_NE(fish, nullptr);
    const float x0 = fish->transform().position().x;
    h.Step(60);
    EXPECT_GT(fish->transform().position().x, x0 + 0.5f);  // about 1.1 units a second to the right
    // Swimming on, it leaves the view and comes back in from the left.
    h.StepSeconds(20.0);
    EXPECT_GT(fish->transform().position().x, -11.6f);
    EXPECT_LT(fish->transform().position().x, 11.6f);
}

TEST_F(Showcase, MusicPlays) {
    bool playing = false;
    for (reef::AudioSource* s : engine().audio().sources())
        if (s->group() == reef::AudioGroup::Music && s->IsPlaying()) playing = true;
    EXPECT_TRUE(playing);
}

TEST_F(Showcase, TheButtonSendsUpABurstOfBubbles) {
    EXPECT_EQ(Particles("Button bubbles"), 0);
    Click({1500, 240});  // the middle of 开始游戏
    EXPECT_GE(Particles("Button bubbles"), 30);
}

TEST_F(Showcase, TheSliderStoresTheMusicVolume) {
    EXPECT_EQ(engine().settings().ReadInt("MusicVolume", 80), 80);
    Click({1420 + 0.25f * 260, 350});  // a quarter along the track
    EXPECT_EQ(engine().settings().ReadInt("MusicVolume", -1), 25);
    EXPECT_NEAR(engine().audio().musicVolume(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace tidekeep
