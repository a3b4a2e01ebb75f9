// The skirmish scene: it builds what it promises, the bands march and fight the player's units, enemies
// die and are counted, the defenders keep to their patrols, the cursor tool takes the pointer's place,
// and a long battle runs without a warning in the log (the cursor's powers: skirmish_powers_test.cpp).
#include "game/scenes/skirmish_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "game/battle/battle_trace.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/cursor/bomb_factory.h"
#include "game/cursor/cursor_follow.h"
#include "game/presentation/pointer_picture.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/sorting_order.h"
#include "game/scenes/layers.h"
#include "game/units/broken_canon.h"
#include "game/units/canon.h"
#include "game/units/move_character.h"
#include "game/units/patrol.h"
#include "game/units/patrol_two.h"
#include "game/units/red_goblin_band.h"
#include "game/units/set_moveforward.h"
#include "game/units/unit_behaviour.h"
#include "game/world/castle.h"
#include "game/world/ressource_spawner.h"
#include "game/world/wave_spawner.h"
#include "tests/game/scenes/front_end_kit.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Each test gets its own engine with the scene freshly loaded, stepped at 60 ticks a second from
// seed 1, so step counts read as seconds times 60. What lives in statics isn't renewed with the
// engine and has to be reset by hand in SetUp.
class SkirmishSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigNumber::ResetModifiers();
        // A static flag shared by the carried groups: a test that ended in the middle of a carry
        // would otherwise leave it set for the next.
        MoveCharacter::MovingAUnit = false;
        RegisterSkirmishScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kSkirmishScene));
    }
    void TearDown() override { ConfigNumber::ResetModifiers(); }

    reef::GameObject& Find(const char* name) {
        reef::GameObject* g = h.world().Find(name);
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    // Measured in the plane only; the depth of either object doesn't count.
    float DistanceToCastle(const reef::Transform& t) {
        return reef::Vec2::Distance(t.position().xy(), Castle::Instance->transform().position().xy());
    }

    reef::testing::Harness h{1, 1.0f / 60.0f};
};

TEST_F(SkirmishSceneTest, BandsOfFishMarchFightAndDieCounted) {
    // Eight seconds, enough for bands to be on the road. The pointers fetched below are used up
    // before the next long step, in which bands and fish may die.
    h.Step(60 * 8);
    const auto bands = h.world().FindAll<RedGoblinBand>();
    ASSERT_FALSE(bands.empty());
    for (RedGoblinBand* band : bands) {
        // A band holds one to three fish as its children, and the checks below go through those
        // children one by one.
        EXPECT_GE(band->transform().numChildren(), 1);
        EXPECT_LE(band->transform().numChildren(), 3);
        EXPECT_GT(band->speed, 0.0f);
        for (reef::Transform* fish : band->transform().children()) {
            reef::GameObject& f = fish->owner();
            auto* unit = f.Get<UnitBehaviour>();
            ASSERT_NE(unit, nullptr);
            EXPECT_TRUE(unit->isEnemy);
            EXPECT_TRUE(f.HasTag("Enemy"));
            EXPECT_NE(f.Get<SetMoveforward>(), nullptr);
            ASSERT_NE(f.Get<RandomVisuals>(), nullptr);
            // The look is the fish's single child, so a second child would mean two pictures drawn
            // over each other.
            EXPECT_EQ(fish->numChildren(), 1) << "one look";
            EXPECT_TRUE(f.Get<SortingOrder>()->isSet);
        }
    }

    // Taken after the first eight seconds, so the loss checked below has to happen in the 52
    // seconds that follow. Together they make one minute of battle.
    const float castleStart = Castle::Instance->health;
    h.Step(60 * 52);
    EXPECT_GT(GM::Instance->_totalEnemiesKilledThisGame, 5);
    EXPECT_LT(Castle::Instance->health, castleStart);
    EXPECT_FALSE(GM::Instance->gameOver);
    EXPECT_GE(WaveSpawner::Instance->waveNum, 2);
}

TEST_F(SkirmishSceneTest, ThePrincessWandersInHerCornerWithAHealthBar) {
    // The tag is on the unit itself, while the wandering and the carrying belong to the group
    // above it, which is why the test goes up to the parent.
    reef::GameObject* princess = h.engine().FindTagged("Princess");
    ASSERT_NE(princess, nullptr);
    auto* unit = princess->Get<UnitBehaviour>();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isPrincess);
    EXPECT_FALSE(unit->isEnemy);
    EXPECT_TRUE(unit->healthbar);
    reef::Transform* group = princess->transform().parent();
    ASSERT_NE(group, nullptr);
    auto* wander = group->owner().Get<PatrolTwo>();
    ASSERT_NE(wander, nullptr);
    auto* carry = group->owner().Get<MoveCharacter>();
    ASSERT_NE(carry, nullptr);
    EXPECT_TRUE(carry->isPrincess);
    // Half a minute of wandering. The limits are read from the component instead of being written
    // here, so the test holds if the scene gives her another corner.
    h.Step(60 * 30);
    const reef::Vec3 p = group->position();
    EXPECT_GE(p.x, wander->minX - 0.01f);
    EXPECT_LE(p.x, wander->maxX + 0.01f);
    EXPECT_GE(p.y, wander->minY - 0.01f);
    EXPECT_LE(p.y, wander->maxY + 0.01f);
    // The bar shows the health itself and not a fraction of it, so the two values can be compared
    // directly.
    EXPECT_FLOAT_EQ(unit->healthbar->value(), unit->health);
}

TEST_F(SkirmishSceneTest, DefendersKeepToTheirPatrols) {
    reef::GameObject& thunder = Find("ThunderNetGroup");
    reef::GameObject& net = Find("NetGroup");
    reef::GameObject& tower = Find("RayTowerGroup");
    // Forty samples half a second apart, 20 seconds in all; what happens between two samples isn't
    // checked.
    for (int s = 0; s < 40; ++s) {
        h.Step(30);
        // The thunder net's waypoints ride on the spot that sits on the castle.
        if (s > 2) {
            // The first three samples, up to 1.5 seconds, are left out to let the group reach its
            // round. From 2 seconds on the distance has to stay between 2.25 and 3.15.
            EXPECT_NEAR(DistanceToCastle(thunder.transform()), 2.7f, 0.45f);
        }
        const reef::Vec3 n = net.transform().position();
        EXPECT_GE(n.x, -2.81f);
        EXPECT_LE(n.x, 0.61f);
        // The tower must not move sideways at all, so its tolerance covers rounding only.
        EXPECT_NEAR(tower.transform().position().x, 3.2f, 1e-3f);
    }
    EXPECT_GT(net.Get<Patrol>()->patrolSpots.size(), 2u);
}

// The pointer finds a group's own collider over its unit's, so pressing on a defender picks its group up
// and the group then follows the pointer at the gold charge.
TEST_F(SkirmishSceneTest, PlacedGroupsArePickedUpAndCarried) {
    for (const char* name : {"NetGroup", "ThunderNetGroup", "RayTowerGroup", "PrincessGroup"}) {
        SCOPED_TRACE(name);
        h.Step(1);
        // Groups can't be picked up from under the start menu. The view is opened only while the
        // menu is still up, so a later round of the loop doesn't open it again.
        if (GameStart::Instance->StartUI->activeFlag()) testing::OpenTheBattleView();
        reef::GameObject& group = Find(name);
        auto* carry = group.Get<MoveCharacter>();
        ASSERT_NE(carry, nullptr);
        EXPECT_TRUE(carry->IsFriendly());
        reef::Camera& cam = *h.engine().render().mainCamera();
        // Pointer events are in screen points, so world positions go through the camera first.
        const auto screen = [&](reef::Vec3 w) {
            const reef::Vec3 s = cam.WorldToScreen(w);
            return reef::Vec2{s.x, s.y};
        };
        // Read just before the press, because the charge is taken in the same tick as the pick-up;
        // the exact comparison below allows no other change of gold in that tick.
        const int32_t gold = GM::Instance->gold;
        // The move comes before the press so that the pointer is already over the group when the
        // button goes down.
        h.engine().input().Push(reef::InputEvent::PointerMove(screen(group.transform().position())));
        h.engine().input().Push(reef::InputEvent::PointerDown(screen(group.transform().position())));
        h.Step(1);
        ASSERT_TRUE(carry->isSelected);
        EXPECT_EQ(GM::Instance->gold, gold - 1);
        const reef::Vec3 to{-1.0f, 1.5f, 0};
        // Move and release arrive in one tick, so the group has to follow the pointer before it is
        // let go; otherwise it would stay where it was picked up.
        h.engine().input().Push(reef::InputEvent::PointerMove(screen(to)));
        h.engine().input().Push(reef::InputEvent::PointerUp(screen(to)));
        h.Step(1);
        EXPECT_FALSE(carry->isSelected);
        EXPECT_NEAR(group.transform().position().x, to.x, 0.1f);
        EXPECT_NEAR(group.transform().position().y, to.y, 0.1f);
    }
}

// The cursor tool stands in for the card row's plain pointer picture: it is the game manager's cursor,
// on a layer the pointer's routing looks through; the resource spawner's interaction objects are a
// broken cannon and a bomb factory in turn, and a working cannon guards the gate.
TEST_F(SkirmishSceneTest, TheCursorToolTheCannonsAndTheFactoriesAreInPlace) {
    h.Step(1);
    CursorFollow* cursor = CursorFollow::Instance.Get();
    ASSERT_NE(cursor, nullptr);
    // Both sides are the same renderer, so a picture the game manager sets on its cursor shows on
    // the tool.
    EXPECT_EQ(GM::Instance->mainCursor.Get(), cursor->_renderer.Get());
    EXPECT_EQ(GM::Instance->defaultCursor, cursor->_idle);
    EXPECT_EQ(h.world().FindAll<PointerPicture>().size(), 0u) << "the plain picture is gone";
    EXPECT_EQ(cursor->owner().layer(), layers::kCursor);
    // With this bit set the pointer would find the tool itself, which lies under it all the time,
    // instead of the units below.
    EXPECT_EQ(h.engine().ui().worldPointerLayers() & layers::Bit(layers::kCursor), 0u);
    EXPECT_EQ(cursor->_offset, (reef::Vec3{0, 0, 0})) << "under the finger or the mouse";
    EXPECT_TRUE(h.engine().app().SystemPointerVisible()) << "no tool under the start menu: its buttons";
    EXPECT_FALSE(cursor->owner().activeInTree());
    testing::OpenTheBattleView();
    h.Step(1);
    EXPECT_TRUE(cursor->owner().activeInTree()) << "the tool is part of the battle view";
    EXPECT_FALSE(h.engine().app().SystemPointerVisible()) << "over the battle";

    RessourceSpawner& spawner = *GM::Instance->resourceSpawner;
    ASSERT_EQ(spawner._interactionObjects.size(), 2u);
    EXPECT_EQ(spawner._interactionObjects[0]->name, "BrokenCannon");
    EXPECT_EQ(spawner._interactionObjects[1]->name, "BombFactory");
    // Counted before the spawns: this is the working cannon at the gate, a different type from the
    // broken one.
    EXPECT_EQ(h.world().FindAll<Canon>().size(), 1u);
    // Two calls go once through the list of two, so exactly one of each kind must stand on the
    // field afterwards.
    for (int i = 0; i < 2; ++i) spawner.SpawnInteraction();
    h.Step(1);
    EXPECT_EQ(h.world().FindAll<BrokenCanon>().size(), 1u);
    EXPECT_EQ(h.world().FindAll<BombFactory>().size(), 1u);
}

TEST_F(SkirmishSceneTest, ThreeMinutesOfBattleLogNoWarnings) {
    h.Step(60 * 180);
    // Every line the harness has kept is checked, and a failure prints the text of the offending
    // one.
    for (const reef::LogLine& line : h.log().Lines())
        EXPECT_LT(line.level, reef::LogLevel::Warn) << line.text;
    // A battle that stood still would log nothing either; the kills show that the three minutes
    // were really fought.
    EXPECT_GT(GM::Instance->_totalEnemiesKilledThisGame, 20);
}

}  // namespace
}  // namespace tidekeep

namespace tidekeep {
namespace {

// This test has no fixture, so it resets the modifiers and builds its own engine, with seed 2.
TEST(SkirmishTrace, CountsTheUnitsOfBothSidesAndThePrincess) {
    ConfigNumber::ResetModifiers();
    reef::testing::Harness h{2, 1.0f / 60.0f};
    RegisterSkirmishScene(h.engine());
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kSkirmishScene));
    h.Step(60 * 40);
    // 40 x 60 = 2400 is the tick just reached. The line is written and the units are counted below
    // without a step between them, so both describe the same moment.
    const auto j = nlohmann::json::parse(BattleTraceLine(h.engine(), 2400));
    int players = 0, enemies = 0;
    // The princess is a unit that isn't an enemy, so she counts among the players.
    for (UnitBehaviour* u : h.world().FindAll<UnitBehaviour>()) (u->isEnemy ? enemies : players) += 1;
    EXPECT_EQ(j["unitsPlayer"], players);
    EXPECT_EQ(j["unitsEnemy"], enemies);
    EXPECT_GT(enemies, 0);
    EXPECT_GE(players, 2) << "the princess and the defenders";
    // Checked first because reading a float from a value that isn't a number would throw.
    ASSERT_TRUE(j["princessHealth"].is_number());
    EXPECT_GT(j["princessHealth"].get<float>(), 0.0f);
    EXPECT_GE(j["kills"].get<int>(), 1);
}

}  // namespace
}  // namespace tidekeep
