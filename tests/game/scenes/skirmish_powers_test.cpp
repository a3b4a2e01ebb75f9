// The skirmish from an input log, tick by tick through the battle trace: each power of the cursor shows
// where the log uses it (skirmish_powers_log.h says what it does and when).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/battle/battle_trace.h"
#include "game/battle/config_number.h"
#include "game/scenes/skirmish_scene.h"
#include "tests/game/scenes/front_end_kit.h"
#include "tests/game/scenes/skirmish_powers_log.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

using nlohmann::json;

// The battle is played once for the whole suite and kept as parsed trace lines. The tests only
// read those lines, so they can run in any order and none of them steps the engine. The ticks they
// expect follow from the times in the log, so a change of timing there has to be carried over into
// the numbers here.
class SkirmishPowers : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The modifiers are static and outlive a single engine, so values left by another suite
        // would change this battle; the teardown clears them again for the next one.
        ConfigNumber::ResetModifiers();
        reef::testing::Harness h{7, 1.0f / 60.0f};
        reef::ScriptedInput script;
        ASSERT_TRUE(script.LoadLog(testing::kSkirmishPowersLog).empty());
        h.engine().input().SetSource(&script);
        testing::AsAReturningPlayer(h.engine());
        RegisterSkirmishScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kSkirmishScene));
        testing::StartInTheBattleView();
        // A null entry at index 0 makes trace[t] the line written after tick t.
        trace.assign(1, json());
        for (uint64_t tick = 1; tick <= kTicks; ++tick) {
            h.Step();
            trace.push_back(json::parse(BattleTraceLine(h.engine(), tick)));
        }
        // The script is declared after the harness and so is destroyed before it; the input has to
        // let go of it first.
        h.engine().input().SetSource(nullptr);
    }
    static void TearDownTestSuite() {
        trace.clear();
        ConfigNumber::ResetModifiers();
    }
    /// The first tick from `from` on whose line `holds`; 0 for none.
    static size_t First(const std::function<bool(const json&)>& holds, size_t from = 1) {
        for (size_t t = from; t < trace.size(); ++t)
            if (holds(trace[t])) return t;
        // Index 0 is the placeholder, so 0 can't be mistaken for a real tick. Callers rule it out
        // by expecting an exact tick or a lower bound.
        return 0;
    }
    static int Kills(size_t t) { return trace[t]["kills"].get<int>(); }

    // Forty seconds at 60 ticks a second. The last tick the tests expect is 2369, where the
    // flicked fish land, so the run must reach past it.
    static constexpr uint64_t kTicks = 2400;
    static inline std::vector<json> trace;
};

TEST_F(SkirmishPowers, TheCursorCatchesFireHalfASecondIntoTheFireSource) {
    // The pointer reaches the source at tick 30, the contact begins at 31, 30 ticks later it burns.
    EXPECT_EQ(trace[60]["cursorOnFire"], false);
    EXPECT_EQ(trace[61]["cursorOnFire"], true);
    EXPECT_EQ(trace[200]["fuel"], 1.0) << "held full in the source";
    EXPECT_EQ(trace[61]["mana"].get<int>() >= 1, true);
}

TEST_F(SkirmishPowers, ItsWallsAcrossTheRoadSetTheFishAlightAndTheKillsRise) {
    EXPECT_EQ(First([](const json& j) { return j["fireWalls"].get<int>() > 0; }), 302u)
        << "the stroke's first tick";
    const size_t burning = First([](const json& j) { return j["burning"].get<int>() > 0; }, 302);
    // This also fails on 0, when no fish ever burnt.
    ASSERT_GT(burning, 302u);
    EXPECT_LT(burning, 420u) << "the first band walks into the walls";
    EXPECT_LT(trace[363]["fuel"].get<double>(), 0.8) << "the walls and the stroke cost fuel";
    EXPECT_GT(Kills(600), Kills(burning)) << "burnt fish die where their run ends";
    // Out of the source and resting, the fuel burns away: cold again before the flick.
    const size_t cold = First([](const json& j) { return j["cursorOnFire"] == false; }, 62);
    // The search starts at 62 because the cursor was cold before tick 61 too; from tick 1 it would
    // stop at once.
    EXPECT_GT(cold, 700u);
    EXPECT_LT(cold, 1000u);
}

TEST_F(SkirmishPowers, ColdItFlicksABandOfFishAway) {
    EXPECT_EQ(trace[1949]["flying"], 0);
    EXPECT_EQ(trace[1950]["cursorOnFire"], false);
    EXPECT_EQ(trace[1950]["flying"], 2) << "both fish of the band";
    // Seven seconds in the air, and each dies where it lands.
    const size_t landed = First([](const json& j) { return j["flying"] == 0; }, 1951);
    // Tick 1950 counts as the first of 420 in the air, so the first tick with none flying is 1950
    // + 420 - 1 = 2369.
    EXPECT_EQ(landed, 1950u + 7 * 60 - 1);
    // At least two, since another fish may die elsewhere in the same tick.
    EXPECT_GE(Kills(landed) - Kills(landed - 1), 2);
}

TEST_F(SkirmishPowers, BurningItLightsABombMadeAtTheFactoryThatGoesOffOverAFish) {
    EXPECT_EQ(trace[800]["groups"], 1) << "the villager on the first spot";
    // One villager from the start, the factory and two more villagers make 4 groups, 3 of them
    // villagers.
    EXPECT_EQ(trace[1100]["groups"], 4) << "the factory and its two villagers";
    EXPECT_EQ(trace[1100]["villagers"], 3);
    const size_t made = First([](const json& j) { return j["bombs"]["waiting"].get<int>() > 0; });
    EXPECT_GT(made, 1100u) << "ten ticks of work";
    EXPECT_LT(made, 2130u);
    EXPECT_EQ(trace[2129]["bombs"], (json{{"waiting", 1}, {"lit", 0}}));
    EXPECT_EQ(trace[2130]["cursorOnFire"], true);
    EXPECT_EQ(trace[2130]["bombs"], (json{{"waiting", 0}, {"lit", 1}})) << "the press lights it";
    EXPECT_EQ(trace[2249]["bombs"]["lit"], 1);
    // Lit at 2130, plus 2 x 60 ticks, gives 2250; the line before it still shows the bomb lit.
    EXPECT_EQ(trace[2250]["bombs"], (json{{"waiting", 0}, {"lit", 0}})) << "gone off two seconds later";
    EXPECT_EQ(Kills(2250), Kills(2249) + 1) << "the fish under it";
}

TEST_F(SkirmishPowers, CannonsStandOnTheFieldAndABrokenOneComesWithTheSecondWave) {
    EXPECT_EQ(trace[1]["cannons"], 1) << "the one before the castle's gate";
    const size_t second = First([](const json& j) { return j["wave"].get<int>() >= 2; });
    // A wave that never came would give 0, and second - 1 below would wrap round, the index being
    // unsigned.
    ASSERT_GT(second, 0u);
    EXPECT_EQ(trace[second - 1]["brokenCannons"], 0);
    EXPECT_EQ(trace[second]["brokenCannons"], 1);
}

}  // namespace
}  // namespace tidekeep
