// DungeonPlayerController: each key moves its axis by 4 world units a second, opposite keys cancel,
// neighbouring keys go diagonally at 4 a second on each axis, z stays, and the step follows the frame's
// scaled length.
#include "game/demo/dungeon_player_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "tests/game/units/case_name.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

using reef::Key;
using reef::Vec3;

// Key events are pushed into the engine's input, frames are stepped, and the walker's position is
// compared with its start plus the expected velocity times the elapsed time. A pushed key stays
// down until its KeyUp, so one push covers a whole run of frames. The table drives the
// parameterised test at normal time scale, and a separate test halves the scale and releases the
// key.
struct WalkCase {
    const char* name;
    std::vector<Key> keys;
    float dx, dy;  // world units a second
};

// The start (1, 2, 3) differs on every axis and is off the origin, so a position that is
// overwritten instead of added to, or a lost z, shows up. The harness is declared before the
// reference into its world and therefore outlives it.
class DungeonWalk : public ::testing::TestWithParam<WalkCase> {
  protected:
    DungeonWalk() {
        reef::GameObject& diver = h.engine().CreateObject("Diver");
        diver.transform().SetPosition({1, 2, 3});
        player = &diver.Add<DungeonPlayerController>();
    }
    Vec3 Position() const { return player->transform().position(); }

    reef::testing::Harness h;
    reef::Ref<DungeonPlayerController> player;
};

// With W held, y goes from 2 to 2 + 4/60, about 2.067, after one frame and to 6 after sixty. The
// one-second tolerance is wider because rounding adds up over sixty small moves.
TEST_P(DungeonWalk, EachKeyMovesItsAxisByFourUnitsASecond) {
    const WalkCase& c = GetParam();
    for (Key k : c.keys) h.engine().input().Push(reef::InputEvent::KeyDown(k));
    h.Step(1);
    EXPECT_NEAR(Position().x, 1.0f + c.dx / 60.0f, 1e-6f) << "one frame";
    EXPECT_NEAR(Position().y, 2.0f + c.dy / 60.0f, 1e-6f) << "one frame";
    h.Step(59);
    EXPECT_NEAR(Position().x, 1.0f + c.dx, 1e-4f) << "one second";
    EXPECT_NEAR(Position().y, 2.0f + c.dy, 1e-4f) << "one second";
    EXPECT_FLOAT_EQ(Position().z, 3.0f);
}

// Diagonals are not normalised: W and D give 4 on both axes, about 5.66 units a second along the
// path. With three keys held, the opposite pair cancels and the third still moves its axis.
INSTANTIATE_TEST_SUITE_P(
    Dungeon, DungeonWalk,
    ::testing::Values(WalkCase{"WGoesUp", {Key::W}, 0, 4}, WalkCase{"SGoesDown", {Key::S}, 0, -4},
                      WalkCase{"AGoesLeft", {Key::A}, -4, 0}, WalkCase{"DGoesRight", {Key::D}, 4, 0},
                      WalkCase{"WAndSCancel", {Key::W, Key::S}, 0, 0},
                      WalkCase{"AAndDCancel", {Key::A, Key::D}, 0, 0},
                      WalkCase{"WAndSCancelWhileDGoesOn", {Key::W, Key::S, Key::D}, 4, 0},
                      WalkCase{"WAndDGoDiagonally", {Key::W, Key::D}, 4, 4},
                      WalkCase{"SAndAGoDiagonally", {Key::S, Key::A}, -4, -4},
                      WalkCase{"AllFourCancel", {Key::W, Key::A, Key::S, Key::D}, 0, 0},
                      WalkCase{"OtherKeysDoNothing", {Key::Space, Key::Up, Key::L}, 0, 0},
                      WalkCase{"NoKey", {}, 0, 0}),
    CaseName());

// At half scale, sixty frames make 0.5 s of game time, so x reaches 4 * 0.5 = 2.
TEST(Dungeon, TheStepFollowsTheScaledFrameTime) {
    reef::testing::Harness h;
    reef::GameObject& diver = h.engine().CreateObject("Diver");
    diver.Add<DungeonPlayerController>();
    h.engine().time().SetScale(0.5f);
    h.engine().input().Push(reef::InputEvent::KeyDown(Key::D));
    h.Step(60);
    EXPECT_NEAR(diver.transform().position().x, 2.0f, 1e-4f);
    // Without this release the second run would carry x on to 4.
    h.engine().input().Push(reef::InputEvent::KeyUp(Key::D));
    h.Step(60);
    EXPECT_NEAR(diver.transform().position().x, 2.0f, 1e-4f) << "released: it stops";
}

}  // namespace
}  // namespace tidekeep::testing
