// The built-in player through the engine's input path: a short battle played by it from a new player's
// first launch (the dialogs, the identity check, the tutorial, then the battle), recorded by the input
// recorder as the program's --record does, and the recording played back with the same seed gives the
// very same battle, tick by tick through the battle trace.
#include "game/autoplay/autoplay_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"
#include "game/battle/battle_trace.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/frontend/menu_fixture.h"
#include "tests/support/harness.h"

namespace tidekeep::autoplay {
namespace {

using nlohmann::json;

// Both the harness and the player take this seed. The replay runs in a harness with the same seed,
// so the source of input is the only thing that differs between the two runs.
constexpr uint64_t kSeed = 7;
// At 1/60 second a step this is 40 seconds of battle. The hand's test reuses it as the number of
// frames to poll, so it covers the same span as the recorded run.
constexpr uint64_t kTicks = 2400;

/// One run of the default battle from a new player's first launch, its input from `source` (made for
/// the run's engine); the trace line after every tick (index = tick).
std::vector<json> PlayBattle(const std::function<reef::InputSource&(reef::Engine&)>& source) {
    // Reset before and after the run, because this state outlives the harness: without it the
    // second run would not begin as a first launch, and later tests would inherit what this one
    // left.
    testing::ResetFrontEndStatics();
    reef::testing::Harness h{kSeed, 1.0f / 60.0f};
    RegisterGameScenes(h.engine());
    // The source can only be made once the engine exists, and it is set before the scene loads so
    // that no frame runs without it. The engine gets a bare pointer, so the caller has to keep the
    // source alive until this function returns.
    h.engine().input().SetSource(&source(h.engine()));
    EXPECT_TRUE(h.engine().LoadSceneImmediately(kDefaultScene));
    // A null entry fills index 0, so trace[t] is the line of tick t and the whole vector has
    // kTicks + 1 entries. Readers start at 1.
    std::vector<json> trace(1);
    for (uint64_t tick = 1; tick <= kTicks; ++tick) {
        h.Step();
        trace.push_back(json::parse(BattleTraceLine(h.engine(), tick)));
    }
    h.engine().input().SetSource(nullptr);
    testing::ResetFrontEndStatics();
    return trace;
}

class AutoplayRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Declared outside the lambda because it returns a reference and the recorder holds the
        // player by raw pointer; both must last through the whole of PlayBattle.
        std::unique_ptr<AutoplayPlayer> player;
        std::unique_ptr<reef::InputRecorder> recorder;
        played = PlayBattle([&](reef::Engine& engine) -> reef::InputSource& {
            player = std::make_unique<AutoplayPlayer>(engine, Mode::Full, kSeed);
            recorder = std::make_unique<reef::InputRecorder>(player.get());
            return *recorder;
        });
        // The run's engine is already destroyed here, so only what the recorder itself has
        // gathered is read.
        log = recorder->text();
        events = recorder->eventCount();
        player.reset();
        reef::ScriptedInput script;
        // An empty result means that the log was read. A failed ASSERT leaves just this function,
        // so the replay would stay empty and the comparison of sizes in the first test would fail
        // too.
        ASSERT_TRUE(script.LoadLog(log).empty());
        replayed = PlayBattle([&](reef::Engine&) -> reef::InputSource& { return script; });
    }
    static void TearDownTestSuite() {
        played.clear();
        replayed.clear();
    }
    /// The first tick whose line `holds`; 0 for none.
    static size_t First(const std::function<bool(const json&)>& holds) {
        // Ticks count from 1, which leaves 0 free to mean that no line matched.
        for (size_t t = 1; t < played.size(); ++t)
            if (holds(played[t])) return t;
        return 0;
    }

    static inline std::vector<json> played, replayed;
    static inline std::string log;
    static inline size_t events = 0;
};

TEST_F(AutoplayRun, ItsRecordingReplaysToTheSameBattleTickByTick) {
    ASSERT_EQ(played.size(), replayed.size());
    for (size_t t = 1; t < played.size(); ++t) {
        // Copies, because the "autoplay" entry is erased before comparing. It has to differ
        // between the runs: filled in while the player plays, null in the replay.
        json a = played[t], b = replayed[t];
        EXPECT_FALSE(a["autoplay"].is_null());
        EXPECT_TRUE(b["autoplay"].is_null()) << "nobody plays the replay but its log";
        a.erase("autoplay");
        b.erase("autoplay");
        // Stops at the first tick that differs; the ones after it would mostly repeat the same
        // divergence.
        ASSERT_EQ(a, b) << "tick " << t;
    }
}

TEST_F(AutoplayRun, ItGoesThroughTheFirstLaunchAndStartsTheBattleWithAVillager) {
    EXPECT_GT(First([](const json& j) { return j["dialog"] == "privacy"; }), 0u);
    EXPECT_GT(First([](const json& j) { return j["tutorialPage"] == 3; }), 0u);
    // The two ticks are compared with each other below: the view must open at a strictly earlier
    // tick than the one where the battle starts.
    const size_t view = First([](const json& j) { return j["menuShown"] == false; });
    ASSERT_GT(view, 0u) << "the battle view opens";
    const size_t started = First([](const json& j) { return j["started"] == true; });
    ASSERT_GT(started, view) << "the battle waits for its first mana";
    EXPECT_GE(played[started]["villagers"].get<int>(), 1) << "a converter on a gem brought it";
}

TEST_F(AutoplayRun, ItFightsTheFirstWaveWithTheCursorAndTheCards) {
    EXPECT_GT(First([](const json& j) { return j["cursorOnFire"] == true; }), 0u) << "it fetched fire";
    EXPECT_GT(First([](const json& j) { return j["fireWalls"].get<int>() > 0; }), 0u) << "it laid walls";
    EXPECT_GT(played.back()["kills"].get<int>(), 0);
    EXPECT_GE(played.back()["groups"].get<int>(), 3) << "villagers and defenders from the cards";
    EXPECT_GT(played.back()["autoplay"]["actions"].get<int>(), 10);
    EXPECT_GT(events, 500u) << "every move of its hand is an event";
}

TEST_F(AutoplayRun, ItsHandMovesAtAHumanSpeedAndPressesOneAtATime) {
    reef::ScriptedInput script;
    ASSERT_TRUE(script.LoadLog(log).empty());
    reef::Vec2 at{};
    bool seen = false, held = false;
    for (uint64_t frame = 1; frame <= kTicks; ++frame) {
        std::vector<reef::InputEvent> out;
        script.Poll(frame, out);
        int presses = 0;
        for (const reef::InputEvent& e : out) {
            if (seen) {
                // Measured from one event to the next, also across frames, with 3 pixels to spare.
                // The first event has nothing before it, hence `seen`.
                EXPECT_LE(reef::Vec2::Distance(at, e.position), Hand::kPixelsPerFrame + 3.0f) << frame;
            }
            at = e.position;
            seen = true;
            if (e.kind == reef::InputEvent::Kind::PointerDown) {
                // A second press before a release would fail here, even when the two lie many
                // frames apart.
                EXPECT_FALSE(held) << frame;
                held = true;
                ++presses;
            }
            if (e.kind == reef::InputEvent::Kind::PointerUp) held = false;
            EXPECT_NE(e.kind, reef::InputEvent::Kind::KeyDown) << "it plays with the pointer alone";
        }
        EXPECT_LE(presses, 1);
    }
}

TEST(AutoplayStart, TheStarterStartsTheBattleWithOneVillagerAndThenLeavesItAlone) {
    std::unique_ptr<AutoplayPlayer> player;
    std::unique_ptr<reef::InputRecorder> recorder;
    const std::vector<json> trace = PlayBattle([&](reef::Engine& engine) -> reef::InputSource& {
        player = std::make_unique<AutoplayPlayer>(engine, Mode::Start, kSeed);
        recorder = std::make_unique<reef::InputRecorder>(player.get());
        return *recorder;
    });
    size_t started = 0;
    // The loop ends at the first match, since a nonzero `started` also stops it.
    for (size_t t = 1; t < trace.size() && !started; ++t)
        if (trace[t]["started"] == true) started = t;
    ASSERT_GT(started, 0u) << "its villager's first mana starts the battle";
    EXPECT_EQ(trace[started]["villagers"], 1);
    EXPECT_EQ(trace.back()["villagers"].get<int>() + trace.back()["groups"].get<int>(), 2)
        << "one villager's group, nothing else bought";
    EXPECT_EQ(trace.back()["autoplay"]["mode"], "start");
    EXPECT_EQ(trace.back()["autoplay"]["action"], "buy a villager for a spot");
    // The same count at the start of the battle and at the last tick shows that no action was
    // added in between.
    EXPECT_EQ(trace.back()["autoplay"]["actions"], trace[started]["autoplay"]["actions"]) << "nothing after";
    EXPECT_EQ(trace.back()["fireWalls"], 0);
    // Its log ends with the drop, before the battle started.
    reef::ScriptedInput script;
    ASSERT_TRUE(script.LoadLog(recorder->text()).empty());
    EXPECT_LT(script.lastFrame(), started);
}

}  // namespace
}  // namespace tidekeep::autoplay
