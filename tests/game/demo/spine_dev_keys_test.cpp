// SpineDevKeys: each press of K hits the castle once by its damage; held, it does not hit again.
#include "game/demo/spine_dev_keys.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep::testing {
namespace {

class SpineDevKeysTest : public BattleFixture {};

TEST_F(SpineDevKeysTest, EachPressOfKHitsTheCastleOnce) {
    tuning.castleHealth = 30.0f;
    Build();
    h.engine().CreateObject("DevKeys").Add<SpineDevKeys>().hitDamage = 5.0f;
    h.Step();
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::K));
    h.Step(10);
    EXPECT_FLOAT_EQ(castle().health, 25.0f) << "held, it hits once";
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::K));
    h.Step();
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::K));
    h.Step();
    EXPECT_FLOAT_EQ(castle().health, 20.0f);
    EXPECT_EQ(castle().stage(), Castle::StageFor(20.0f / 30.0f));
}

}  // namespace
}  // namespace tidekeep::testing
