// The soak: every scene of the game played for thousands of frames from a random input log (pointer
// drags anywhere, extreme positions included, key presses, wheel turns), checking after every frame what
// must always hold: no transform holds a NaN or an infinity, counts stay within bounds, gold never drops
// below what the rules allow (carrying keeps the last 25, a card is bought only with its price in hand),
// and the trace line has all its keys. CI runs it under AddressSanitizer and
// UndefinedBehaviorSanitizer too, where any undefined conversion or memory fault on the way stops it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_log.h"
#include "engine/input/scripted_input.h"
#include "game/battle/battle_trace.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/battle/group_behaviour.h"
#include "game/scenes/game_scenes.h"
#include "game/units/move_character.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

constexpr int kFrames = 4000;
// Far more than any scene makes: a leak of objects shows long before memory runs out.
constexpr size_t kMaxObjects = 20000;

// Random input the way a careless or hostile player (or a broken script) would give it. The generator's
// numbers are turned into values here, not by the standard distributions, so every library gives the
// same log.
class RandomLog {
  public:
    explicit RandomLog(uint64_t seed) : m_rng(seed) {}

    std::string Make(int frames) {
        std::vector<reef::TimedInputEvent> events;
        for (int f = 1; f <= frames; ++f) {
            const auto frame = static_cast<uint64_t>(f);
            if (Chance(0.5)) events.push_back({frame, reef::InputEvent::PointerMove(Position())});
            if (Chance(0.06)) {
                const int button = Chance(0.8) ? 0 : static_cast<int>(Below(3));
                m_down[button] = !m_down[button];
                const reef::Vec2 at = Position();
                events.push_back({frame, m_down[button] ? reef::InputEvent::PointerDown(at, button)
                                                        : reef::InputEvent::PointerUp(at, button)});
            }
            if (Chance(0.03)) {
                // R starts the battle again: rarely, so that battles get far.
                const reef::Key key = Chance(0.05) ? reef::Key::R : kKeys[Below(std::size(kKeys))];
                const auto k = static_cast<size_t>(key);
                m_held[k] = !m_held[k];
                events.push_back(
                    {frame, m_held[k] ? reef::InputEvent::KeyDown(key) : reef::InputEvent::KeyUp(key)});
            }
            if (Chance(0.02))
                events.push_back({frame, reef::InputEvent::Wheel(Chance(0.9) ? Between(-5, 5) : Extreme())});
        }
        return reef::FormatInputLog(events);
    }

  private:
    static constexpr reef::Key kKeys[] = {
        reef::Key::L, reef::Key::K, reef::Key::Space, reef::Key::Escape, reef::Key::W,   reef::Key::A,
        reef::Key::S, reef::Key::D, reef::Key::Up,    reef::Key::Return, reef::Key::F11, reef::Key::Digit1};

    double Unit() { return static_cast<double>(m_rng() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }
    size_t Below(size_t n) { return static_cast<size_t>(Unit() * static_cast<double>(n)); }
    float Between(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Unit()); }
    float Extreme() {
        constexpr float kValues[] = {1e30f, -1e30f, 3.4e38f, -3.4e38f, 2.2e9f, -2.2e9f, 1e-40f, -0.0f};
        return kValues[Below(std::size(kValues))];
    }
    // Mostly on the screen, sometimes just off it, now and then absurdly far.
    reef::Vec2 Position() {
        const double r = Unit();
        if (r < 0.85) return {Between(0, 1800), Between(0, 900)};
        if (r < 0.95) return {Between(-300, 2100), Between(-300, 1200)};
        return {Chance(0.5) ? Extreme() : Between(0, 1800), Chance(0.5) ? Extreme() : Between(0, 900)};
    }

    std::mt19937_64 m_rng;
    bool m_down[3] = {};
    bool m_held[reef::kKeyCount] = {};
};

bool Finite(reef::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(reef::Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What one battle has shown so far (a new GM, after R, starts over).
struct BattleSeen {
    reef::Ref<GM> gm;  // a handle, not an address: a new GM may take the old one's memory
    int32_t gold = 0;
    int64_t earned = 0;
    int64_t kills = 0;
    /// The groups bought from the cards so far.
    std::unordered_set<reef::Ref<GroupBehaviour>> groups;
};

struct SoakCase {
    const char* scene;
    uint64_t seed;
};

class Soak : public ::testing::TestWithParam<SoakCase> {
  protected:
    void SetUp() override {
        ConfigNumber::ResetModifiers();
        MoveCharacter::MovingAUnit = false;
    }
    void TearDown() override {
        ConfigNumber::ResetModifiers();
        MoveCharacter::MovingAUnit = false;
    }

    // Returns a description of the first thing wrong after `frame`, or empty.
    std::string Check(reef::Engine& engine, int frame, BattleSeen& seen) {
        std::string wrong;
        engine.world().ForEachObject([&](reef::GameObject& g) {
            if (!wrong.empty()) return;
            const reef::Transform& t = g.transform();
            if (!Finite(t.localPosition()) || !Finite(t.localScale()) || !Finite(t.localRotation()) ||
                !Finite(t.position()) || !Finite(t.rotation()))
                wrong = "the transform of \"" + g.name() + "\" is not finite";
        });
        if (!wrong.empty()) return wrong;
        if (engine.world().ObjectCount() > kMaxObjects)
            return std::to_string(engine.world().ObjectCount()) + " objects";
        if (engine.audio().activeVoiceCount() > static_cast<int>(reef::AudioSystem::kMaxVoices))
            return std::to_string(engine.audio().activeVoiceCount()) + " voices";
        const double now = engine.time().Now();
        const float scale = engine.time().Scale();
        if (!std::isfinite(now) || !std::isfinite(scale) || scale < 0.0f || scale > 100.0f)
            return "time " + std::to_string(now) + " at scale " + std::to_string(scale);

        if (const GM* gm = GM::Instance.Get()) {
            if (!(GM::Instance == seen.gm))
                seen = BattleSeen{
                    GM::Instance, gm->gold, gm->_totalGoldThisGame, gm->_totalEnemiesKilledThisGame, {}};
            if (gm->gold < 0) return "gold " + std::to_string(gm->gold);
            // A group that stays on the field after its first frame has paid its price.
            bool bought = false;
            for (GroupBehaviour* g : engine.world().FindAll<GroupBehaviour>())
                bought = seen.groups.insert(reef::Ref<GroupBehaviour>(g)).second || bought;
            // Gold is spent by carrying a placed group, only while more than kKeptGold is held, and by
            // buying from the cards.
            if (gm->gold < seen.gold && gm->gold < MoveCharacter::kKeptGold && !bought)
                return "gold fell from " + std::to_string(seen.gold) + " to " + std::to_string(gm->gold);
            if (gm->_totalGoldThisGame < seen.earned || gm->_totalEnemiesKilledThisGame < seen.kills)
                return "the battle's totals went down";
            seen.gold = gm->gold;
            seen.earned = gm->_totalGoldThisGame;
            seen.kills = gm->_totalEnemiesKilledThisGame;
        } else {
            seen = BattleSeen{};
        }

        if (frame % 50 == 0) {
            const auto line =
                nlohmann::json::parse(BattleTraceLine(engine, static_cast<uint64_t>(frame)), nullptr, false);
            if (line.is_discarded()) return "the trace line is not JSON";
            for (const char* key :
                 {"tick",           "time",      "timeScale",     "scene",        "gold",
                  "mana",           "started",   "over",          "revived",      "wave",
                  "enemies",        "kills",     "goldEarned",    "castleHealth", "castleStage",
                  "castleFallen",   "music",     "tooltip",       "tooltipShown", "banner",
                  "bannerAlpha",    "scoreLine", "gameOverShown", "unitsPlayer",  "unitsEnemy",
                  "princessHealth", "burning",   "flying",        "placing",      "cards",
                  "groups",         "villagers", "spots",         "paused",       "speedButton",
                  "pausePanel",     "hud",       "menuShown",     "tutorialPage", "dialog",
                  "rankShown",      "addTime",   "startAddGold",  "startAddHp",   "muQianAttackSpeed",
                  "wanKuangShouYi", "autoplay"})
                if (!line.contains(key)) return std::string("the trace line has no \"") + key + "\"";
        }
        return {};
    }
};

TEST_P(Soak, EveryFrameHoldsFromARandomInputLog) {
    const SoakCase& c = GetParam();
    reef::testing::Harness h(c.seed, 1.0f / 60.0f);
    RegisterGameScenes(h.engine());
    ASSERT_TRUE(h.engine().LoadSceneImmediately(c.scene));

    // Through the log's text, as --input would read it.
    const std::string log = RandomLog(c.seed).Make(kFrames);
    reef::ScriptedInput script;
    const std::vector<reef::InputLogError> errors = script.LoadLog(log);
    ASSERT_TRUE(errors.empty()) << errors.front().What();
    const size_t events = script.pending();
    ASSERT_GT(events, static_cast<size_t>(kFrames / 2));
    h.engine().input().SetSource(&script);

    BattleSeen seen;
    for (int frame = 1; frame <= kFrames; ++frame) {
        h.Step();
        const std::string wrong = Check(h.engine(), frame, seen);
        ASSERT_TRUE(wrong.empty()) << c.scene << ", frame " << frame << ": " << wrong;
    }
    EXPECT_EQ(script.pending(), 0u) << "every event was played";
    h.engine().input().SetSource(nullptr);
}

std::vector<SoakCase> EveryScene() {
    reef::testing::Harness probe;
    RegisterGameScenes(probe.engine());
    std::vector<SoakCase> cases;
    static std::vector<std::string> names;
    names = probe.engine().SceneNames();
    for (const std::string& name : names) cases.push_back({name.c_str(), 1000 + cases.size()});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Soak, ::testing::ValuesIn(EveryScene()),
                         [](const ::testing::TestParamInfo<SoakCase>& param) {
                             return std::string(param.param.scene);
                         });

}  // namespace
}  // namespace tidekeep
