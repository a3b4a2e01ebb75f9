// FireManager: the burning effect set on a unit, and the burn loop's goal volume (by the mana, and by
// the cursor's fire).
#include "game/cursor/fire_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/game/cursor/cursor_fixture.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

class FireManagerTest : public UnitsFixture {};

TEST_F(FireManagerTest, IsTheScenesManager) {
    EXPECT_EQ(FireManager::Instance.Get(), fireManager.Get());
}

TEST_F(FireManagerTest, BurningEffectRidesOnTheUnitAtItsOriginAndGoesWithIt) {
    UnitBehaviour& fish = MakeUnit("Fish", {2, 1}, true);
    reef::Ref<reef::GameObject> fire = fireManager->SetUnitAblaze(fish.transform());
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->transform().parent(), &fish.transform());
    EXPECT_EQ(fire->transform().localPosition(), (reef::Vec3{0, 0, 0}));
    fish.transform().SetPosition({4, -2, 0});
    EXPECT_EQ(fire->transform().position(), (reef::Vec3{4, -2, 0}));
    h.engine().Destroy(fish.owner());
    h.Step(1);
    EXPECT_FALSE(fire);
}

TEST_F(FireManagerTest, BurnLoopGoalFollowsTheManaAndTheVolumeMovesTowardsIt) {
    reef::GameObject& loopObj = h.engine().CreateObject("BurnLoop");
    auto& loop = loopObj.Add<reef::AudioSource>();
    loop.SetPlayOnEnable(false);
    loop.SetVolume(0.0f);
    fireManager->_burnLoopSource = &loop;

    gm().mana = 0;
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.0f);
    gm().mana = 1;
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.2f);
    EXPECT_NEAR(loop.volume(), 0.5f / 60.0f, 1e-5f) << "at _volSpeed per second";
    h.Step(60);
    EXPECT_FLOAT_EQ(loop.volume(), 0.2f);
    gm().mana = 0;
    h.Step(60);
    EXPECT_FLOAT_EQ(loop.volume(), 0.0f);
}

class BurnLoopWithCursor : public CursorFixture {};

// The burning cursor outranks the mana: the loop's goal is the igniting volume while it burns, the
// normal one once it is cold again with mana held, and silence without mana.
TEST_F(BurnLoopWithCursor, GoalIsTheIgniteVolumeWhileTheCursorBurns) {
    reef::GameObject& source = MakeFireSource({-3, 2});
    CatchFireIn(source);
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.4f);
    gm().mana = 0;
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.4f) << "burning needs no mana";
    source.SetActiveFlag(false);
    gm().mana = 5;
    StepUntil([&] { return !cursor->CursorOnFire(); }, 700);
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.2f);
    gm().mana = 0;
    h.Step(1);
    EXPECT_FLOAT_EQ(fireManager->_goalVol, 0.0f);
}

}  // namespace
}  // namespace tidekeep::testing
