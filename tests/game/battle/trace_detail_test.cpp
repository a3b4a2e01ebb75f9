// The trace's detail: each unit with its side, place, heading, health, state and attack timer; each sound
// started since the previous line; each spawn since the previous line with its template and point; and
// nothing of it unless asked.
#include "game/battle/trace_detail.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/battle/battle_trace.h"
#include "game/battle/config_number.h"
#include "game/scenes/skirmish_scene.h"
#include "game/scenes/spine_scene.h"
#include "game/units/move_character.h"
#include "game/units/unit_behaviour.h"
#include "game/world/spawn_points.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class TraceDetailTest : public ::testing::Test {
  protected:
    // The modifiers and `MovingAUnit` are static and outlive a test, so they are reset here to
    // keep one test's battle from changing the next.
    void SetUp() override {
        ConfigNumber::ResetModifiers();
        MoveCharacter::MovingAUnit = false;
        RegisterSpineScene(h.engine());
        RegisterSkirmishScene(h.engine());
    }
    void TearDown() override { ConfigNumber::ResetModifiers(); }
    // Builds the plain line, lets the detail add to it and parses the result. Sounds and spawns
    // are listed once, so a second call at the same tick gives a different answer: call it once
    // and keep the result.
    nlohmann::json Line(uint64_t tick) {
        return nlohmann::json::parse(detail.AddTo(h.engine(), BattleTraceLine(h.engine(), tick)));
    }

    // Declared before `detail`, so the detail is destroyed first, while the engine still exists.
    reef::testing::Harness h{7, 1.0f / 60.0f};
    TraceDetail detail;
};

// Start answers with an error text, empty on success. The text must name the refused word even
// though "units" beside it is valid.
TEST_F(TraceDetailTest, UnknownWordsAreRefused) {
    EXPECT_NE(detail.Start(h.engine(), {"units", "fishes"}).find("fishes"), std::string::npos);
}

TEST_F(TraceDetailTest, WithoutDetailTheLineIsUnchanged) {
    ASSERT_EQ(detail.Start(h.engine(), {}), "");
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kSkirmishScene));
    h.Step(120);
    // Both lines are built from the same state with no step between them, so the texts can be
    // compared whole.
    EXPECT_EQ(detail.AddTo(h.engine(), BattleTraceLine(h.engine(), 120)), BattleTraceLine(h.engine(), 120));
}

TEST_F(TraceDetailTest, UnitsAreListedWithTheirSideStateAndTimer) {
    ASSERT_EQ(detail.Start(h.engine(), {"units"}), "");
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kSkirmishScene));
    h.Step(600);
    const nlohmann::json line = Line(600);
    ASSERT_TRUE(line["units"].is_array());
    int player = 0, enemy = 0;
    // Sorts the listed units by side, counting whatever is not "enemy" as the player's, so that
    // both sums can be held against the totals in the plain line.
    for (const auto& u : line["units"]) {
        for (const char* key : {"side", "name", "x", "y", "heading", "health", "state", "attackTimer"})
            EXPECT_TRUE(u.contains(key)) << key << " in " << u;
        (u["side"] == "enemy" ? enemy : player) += 1;
        EXPECT_NE(u["state"], "dead");
    }
    EXPECT_EQ(player, line["unitsPlayer"]);
    EXPECT_EQ(enemy, line["unitsEnemy"]);
    // An empty list would pass the loop and match two zero totals, so at least one unit is
    // required.
    EXPECT_GT(player + enemy, 0);
    // The first unit as the game holds it.
    const UnitBehaviour* first = h.world().FindAll<UnitBehaviour>().front();
    // The first entry is compared with the front of FindAll, which ties the order of the list to
    // the order of that search.
    const auto& u = line["units"][0];
    EXPECT_EQ(u["name"], first->owner().name());
    EXPECT_FLOAT_EQ(u["x"].get<float>(), first->transform().position().x);
    EXPECT_FLOAT_EQ(u["health"].get<float>(), first->health);
    EXPECT_FLOAT_EQ(u["attackTimer"].get<float>(), first->currentTime);
    EXPECT_FALSE(line.contains("sounds"));
    EXPECT_FALSE(line.contains("spawns"));
}

TEST_F(TraceDetailTest, SoundsAndSpawnsAreThoseSinceThePreviousLine) {
    ASSERT_EQ(detail.Start(h.engine(), {"sounds", "spawns"}), "");
    ASSERT_TRUE(h.engine().LoadSceneImmediately("spine"));
    h.Step(1200);
    const nlohmann::json first = Line(1200);
    // Required before the loop, which would check nothing on an empty list; the spawns below are
    // guarded in the same way.
    ASSERT_FALSE(first["sounds"].empty());
    for (const auto& s : first["sounds"]) {
        EXPECT_TRUE(s["clip"].is_string() && !s["clip"].get<std::string>().empty()) << s;
        EXPECT_TRUE(s["pitch"].is_number() && s["volume"].is_number()) << s;
    }
    ASSERT_FALSE(first["spawns"].empty());
    for (const auto& s : first["spawns"]) {
        EXPECT_FALSE(s["template"].get<std::string>().empty()) << s;
        EXPECT_TRUE(s["x"].is_number() && s["y"].is_number()) << s;
    }
    // Listed once: a line right after lists nothing new.
    const nlohmann::json again = Line(1200);
    EXPECT_TRUE(again["sounds"].empty()) << again["sounds"];
    EXPECT_TRUE(again["spawns"].empty()) << again["spawns"];
    EXPECT_FALSE(again.contains("units"));
}

// The listener is a static pointer, so one left behind would point at a destroyed object. The
// inner block ends the detail's life, and the check after it sees that the pointer was cleared.
TEST_F(TraceDetailTest, StopsListeningToTheSpawnersWhenGone) {
    {
        TraceDetail shortLived;
        ASSERT_EQ(shortLived.Start(h.engine(), {"spawns"}), "");
        EXPECT_NE(SpawnJournal::listener, nullptr);
    }
    EXPECT_EQ(SpawnJournal::listener, nullptr);
}

}  // namespace
}  // namespace tidekeep
