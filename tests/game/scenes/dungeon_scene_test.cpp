// The dungeon scene: the diver swims with W, A, S and D at 4 units a second, turns to face the way it
// swims, and the key hint shows.
#include "game/scenes/dungeon_scene.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_world.h"
#include "engine/ui/text.h"
#include "game/demo/dungeon_player_controller.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Each test gets its own harness with the scene loaded and one frame stepped, then finds the diver
// through its controller and the child "Look", whose x scale carries the facing. The movement test
// pushes key events, steps, and compares positions with the start, while the hint test reads a
// label from the same world. A failed assertion in SetUp keeps the test body from running, so the
// bodies use these pointers unchecked.
class DungeonScene : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterDungeonScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kDungeonScene));
        h.Step(1);
        DungeonPlayerController* player = h.engine().FindFirst<DungeonPlayerController>();
        ASSERT_NE(player, nullptr);
        diver = &player->owner();
        look = diver->transform().Find("Look");
        ASSERT_NE(look, nullptr);
    }
    // The key stays held over later steps until its release is pushed.
    void Hold(reef::Key k) { h.engine().input().Push(reef::InputEvent::KeyDown(k)); }
    void Release(reef::Key k) { h.engine().input().Push(reef::InputEvent::KeyUp(k)); }

    reef::testing::Harness h{5};
    reef::GameObject* diver = nullptr;
    reef::Transform* look = nullptr;
};

TEST_F(DungeonScene, TheDiverSwimsWithTheKeysAndFacesTheWayItGoes) {
    ASSERT_NE(h.engine().render().mainCamera(), nullptr);
    const reef::Vec3 start = diver->transform().position();
    Hold(reef::Key::A);
    Hold(reef::Key::W);
    // 30 frames are 0.5 s, so 2 units on each axis: the diagonal is not scaled down.
    h.Step(30);
    EXPECT_NEAR(diver->transform().position().x, start.x - 2.0f, 1e-3f);
    EXPECT_NEAR(diver->transform().position().y, start.y + 2.0f, 1e-3f);
    EXPECT_LT(look->localScale().x, 0.0f) << "going left, it faces left";
    Release(reef::Key::A);
    // W is still held, so adding S leaves no net movement on either axis.
    Hold(reef::Key::S);
    h.Step(30);
    EXPECT_NEAR(diver->transform().position().y, start.y + 2.0f, 1e-3f) << "W and S cancel";
    EXPECT_LT(look->localScale().x, 0.0f) << "standing, it keeps facing left";
    Hold(reef::Key::D);
    // 15 frames are 0.25 s: 1 unit right from start.x - 2 gives start.x - 1.
    h.Step(15);
    EXPECT_NEAR(diver->transform().position().x, start.x - 1.0f, 1e-3f);
    EXPECT_GT(look->localScale().x, 0.0f);
}

TEST_F(DungeonScene, TheKeysHintShows) {
    reef::GameObject* hint = h.engine().world().Find("Hint");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->Get<reef::Text>(), nullptr);
    // Compared with the scene's own constant, so rewording the hint needs no change here.
    EXPECT_EQ(hint->Get<reef::Text>()->text, kDungeonHint);
}

}  // namespace
}  // namespace tidekeep
