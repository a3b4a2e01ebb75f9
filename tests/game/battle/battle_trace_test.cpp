// The trace line: valid JSON with the battle's state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/slider.h"
#include "game/battle/battle_trace.h"
#include "game/units/broken_canon.h"
#include "tests/game/ads/ad_fixture.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/cursor/cursor_fixture.h"
#include "tests/game/units/cannon_kit.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

// Takes the line from one battle first while it runs and then after it is lost, so `over`,
// `castleFallen`, `castleStage`, `music` and `timeScale` are each seen with two different values.
TEST_F(BattleFixture, TraceLineReportsTheBattleAsJson) {
    tuning.startGold = 120;
    StartBattle();
    const std::string line = BattleTraceLine(h.engine(), 2);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(line);
    // The caller supplies the tick: this is the 2 passed to BattleTraceLine above.
    EXPECT_EQ(j["tick"], 2);
    EXPECT_EQ(j["gold"], 120);
    EXPECT_EQ(j["mana"], 1);
    EXPECT_EQ(j["started"], true);
    EXPECT_EQ(j["over"], false);
    EXPECT_EQ(j["wave"], 1);
    EXPECT_EQ(j["enemies"], 1);
    EXPECT_EQ(j["banner"], "-关卡 1-");
    EXPECT_EQ(j["tooltip"], "生化鱼群即将来袭!!!");
    EXPECT_EQ(j["tooltipShown"], true);
    EXPECT_EQ(j["music"], "music_wave_1");
    EXPECT_EQ(j["castleStage"], 0);
    EXPECT_EQ(j["castleFallen"], false);
    EXPECT_FLOAT_EQ(j["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(j["unitsPlayer"], 0);
    EXPECT_EQ(j["unitsEnemy"], 0) << "the test fish carry no unit behaviour";
    EXPECT_TRUE(j["princessHealth"].is_null());
    // With no holder the key is an empty array and not null, so a reader can loop over it without
    // a check first.
    EXPECT_EQ(j["paused"], nlohmann::json::array());
    gm().HoldPause("video");
    EXPECT_EQ(nlohmann::json::parse(BattleTraceLine(h.engine(), 3))["paused"], nlohmann::json({"video"}));
    // Released before the loss: while a holder remains, game time stands, and the lose sequence
    // would not reach the game-over screen.
    gm().ReleasePause("video");

    LoseTheBattle();
    const auto over = nlohmann::json::parse(BattleTraceLine(h.engine(), 999));
    EXPECT_EQ(over["over"], true);
    EXPECT_EQ(over["castleFallen"], true);
    EXPECT_EQ(over["castleStage"], 4);
    // The score multiplies gold earned by kills, so one factor of 0 is enough for this text,
    // whatever income came in.
    EXPECT_EQ(over["scoreLine"], "分数: 0");
    EXPECT_EQ(over["gameOverShown"], true);
    EXPECT_EQ(over["music"], "music_lose");
    EXPECT_EQ(over["timeScale"], 0.0);
}

TEST_F(BattleFixture, TraceLineReportsTheCardsAndWhatTheyPlaced) {
    tuning.startGold = 100;
    Build();
    h.Step();
    auto line = [&] { return nlohmann::json::parse(BattleTraceLine(h.engine(), 1)); };
    auto j = line();
    EXPECT_EQ(j["placing"], false);
    // One flag per catalogue entry, in catalogue order. The prices are 25, 55, 100, 130, 200, 200
    // and 100, so 100 gold pays for entries 0, 1, 2 and 6; a price equal to the purse still counts
    // as payable.
    EXPECT_EQ(j["cards"], nlohmann::json::parse("[true, true, true, false, false, false, true]"));
    EXPECT_EQ(j["groups"], 0);
    EXPECT_EQ(j["villagers"], 0);
    EXPECT_EQ(j["spots"], refs.spots.size()) << "the spots laid out before the battle";

    gm().PlaceCharacter(1);
    EXPECT_EQ(line()["placing"], true);
    gm().index = 0;
    gm().DropCharacter();
    h.Step();
    j = line();
    EXPECT_EQ(j["placing"], false);
    EXPECT_EQ(j["groups"], 1);
    EXPECT_EQ(j["villagers"], 1);
    // The drop took the villager's price: 100 - 25 = 75.
    EXPECT_EQ(j["gold"], 75);
    // With 75 left, the warrior's 55 is still covered but the 100 of the giant and of the unicorn
    // is not, so entries 2 and 6 turn false.
    EXPECT_EQ(j["cards"], nlohmann::json::parse("[true, true, false, false, false, false, false]"));
}

TEST(BattleTrace, AnEmptySceneGivesNulls) {
    reef::testing::Harness h;
    const auto j = nlohmann::json::parse(BattleTraceLine(h.engine(), 0));
    EXPECT_TRUE(j["gold"].is_null());
    EXPECT_TRUE(j["castleHealth"].is_null());
    EXPECT_EQ(j["enemies"], 0);
    EXPECT_TRUE(j["ad"].is_null());
    EXPECT_TRUE(j["placing"].is_null());
    EXPECT_TRUE(j["cards"].is_null());
    for (const char* key : {"speedButton", "pausePanel", "hud"}) EXPECT_TRUE(j[key].is_null()) << key;
    EXPECT_EQ(j["groups"], 0);
    EXPECT_EQ(j["spots"], 0);
    // These include counts, yet they are null here and not 0: null says there is nothing to ask,
    // while the 0 in the cursor test below says that it is there and has none.
    for (const char* key : {"cursorOnFire", "fuel", "fireWalls", "bombs", "cannons", "brokenCannons"})
        EXPECT_TRUE(j[key].is_null()) << key;
}

class CursorTrace : public testing::CursorFixture {
  protected:
    // Parses a new line on each call, so a result describes the moment of the call and has to be
    // taken again after the scene changes.
    nlohmann::json Trace() { return nlohmann::json::parse(BattleTraceLine(h.engine(), 1)); }
};

TEST_F(CursorTrace, ReportsTheCursorsFireTheWallsTheBombsAndTheCannons) {
    h.Step(1);
    auto j = Trace();
    EXPECT_EQ(j["cursorOnFire"], false);
    EXPECT_EQ(j["fuel"], 0.0);
    EXPECT_EQ(j["fireWalls"], 0);
    EXPECT_EQ(j["bombs"], (nlohmann::json{{"waiting", 0}, {"lit", 0}}));
    EXPECT_EQ(j["cannons"], 0);
    EXPECT_EQ(j["brokenCannons"], 0);
    // Remembered instead of written as a number, so the check at the end does not depend on how
    // many units the fixture brings.
    const int players = j["unitsPlayer"].get<int>();

    CatchFireIn(MakeFireSource({-3, 2}));
    h.Step(1);
    fireManager->SpawnFirewall({3, 3, 0});
    fireManager->SpawnFirewall({4, 3, 0});
    // One bomb is left alone and one has its fuse lit; a lit bomb must leave the waiting count, or
    // that count would be 2.
    MakeBomb({-4, -3});
    MakeBomb({4, -3}).LightFuse();
    h.engine().Instantiate(testing::TestCanon(1.0f), {0, -3, 0});
    {
        // The scope lasts until the closing brace, so the component gets its prefab and slider
        // while the object is still being assembled. Keep both assignments inside the braces.
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& broken = h.engine().CreateObject("Broken");
        BrokenCanon& b = broken.Add<BrokenCanon>();
        b._canonPrefab = testing::TestCanon(1.0f);
        b._repairSlider = &h.engine().CreateObject("Bar", &broken.transform()).Add<reef::Slider>();
    }
    h.engine().Instantiate(testing::TestBullet(1.0f, 5.0f, 1.0f), {-8, 4, 0});
    j = Trace();
    EXPECT_EQ(j["cursorOnFire"], true);
    EXPECT_EQ(j["fuel"], 1.0);
    EXPECT_EQ(j["fireWalls"], 2);
    EXPECT_EQ(j["bombs"], (nlohmann::json{{"waiting", 1}, {"lit", 1}}));
    EXPECT_EQ(j["cannons"], 1);
    EXPECT_EQ(j["brokenCannons"], 1);
    EXPECT_EQ(j["unitsPlayer"], players) << "a bullet is no figure";
}

class AdTrace : public testing::AdFixture {};

// "ad" names the rewarded video's placement while it is on the screen, and is null before and after.
TEST_F(AdTrace, TheAdKeyNamesTheVideoOnTheScreen) {
    Start();
    // The lambda returns a copy of the value, so the result outlives the temporary document it is
    // taken from.
    auto ad = [this] { return nlohmann::json::parse(BattleTraceLine(h.engine(), 0))["ad"]; };
    // A loaded video is not yet on the screen, which is why null is still expected right after the
    // wait.
    ASSERT_TRUE(WaitForVideo());
    EXPECT_TRUE(ad().is_null());
    manager->ShowRewardVideo();
    h.Step();
    EXPECT_EQ(ad(), manager->mPlacementId_rewardvideo_all);
    Press(*Overlay().closeButton);
    EXPECT_TRUE(ad().is_null());
}

}  // namespace
}  // namespace tidekeep
