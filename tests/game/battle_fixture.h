// A headless battle for the game's tests: the common battle objects built from tuning values the test
// chooses, with plain test templates for the spawners, on a harness with a fixed dt and seed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/scenes/battle_assembly.h"
#include "game/world/castle.h"
#include "game/world/ressource_spawner.h"
#include "game/world/wave_spawner.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {

/// A template of a bare object named `name` (tagged `tag` when given).
inline reef::Template Marker(const std::string& name, const std::string& tag = "") {
    return reef::MakeTemplate(name, [tag](reef::GameObject& root) {
        if (!tag.empty()) root.SetTag(tag);
    });
}

/// Writes where its object stands once the template holding it has placed it (OnCreate runs after the
/// placement): for templates that note where the spawners put them.
class NotePlace : public reef::Component {
  public:
    explicit NotePlace(reef::Vec3* out) : m_out(out) {}
    void OnCreate() override { *m_out = transform().position(); }

  private:
    reef::Vec3* m_out;
};

class BattleFixture : public ::testing::Test {
  protected:
    BattleFixture() {
        content.enemies = {Marker("TestFish", "Enemy")};
        content.resources = {Marker("TestGem")};
        content.interactions = {Marker("InteractionA"), Marker("InteractionB")};
        tuning.frontEnd = false;  // the start menu's own tests build it
    }
    void SetUp() override { ConfigNumber::ResetModifiers(); }
    void TearDown() override { ConfigNumber::ResetModifiers(); }

    /// Builds the battle as the scene "battle" and loads it.
    void Build() {
        h.engine().RegisterScene("battle",
                                 [this](reef::Engine& e) { refs = BuildBattle(e, tuning, content); });
        ASSERT_TRUE(h.engine().LoadSceneImmediately("battle"));
    }
    /// Builds the battle with a start mana of 1 and runs two frames: the castle has started the battle in
    /// the first and the first wave has begun in the second.
    void StartBattle() {
        tuning.startMana = 1;
        Build();
        h.Step(2);
    }
    /// Fells the castle with one hit and runs the lose sequence until the game-over screen shows (1.5 s
    /// of game time at half speed are 3 s of real time).
    void LoseTheBattle() {
        castle().TakeDamage(castle().health + 1000.0f);
        h.StepSeconds(3.2);
        ASSERT_TRUE(gm().gameoverCanvas->activeFlag()) << "the game-over screen shows";
    }
    GM& gm() { return *GM::Instance; }
    Castle& castle() { return *Castle::Instance; }
    WaveSpawner& waves() { return *WaveSpawner::Instance; }
    RessourceSpawner& resources() { return *refs.resources; }

    /// Live objects named `name`.
    int Count(const std::string& name) {
        int n = 0;
        h.world().ForEachObject([&](reef::GameObject& g) { n += g.name() == name ? 1 : 0; });
        return n;
    }
    /// Steps until `done()` holds; returns the frames stepped (or -1 after `limit` frames).
    int StepUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            h.Step();
            if (done()) return i;
        }
        return -1;
    }

    reef::testing::Harness h{7, 1.0f / 60.0f};
    BattleTuning tuning;
    BattleContent content;
    BattleRefs refs;
};

}  // namespace tidekeep::testing
