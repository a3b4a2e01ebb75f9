// The battle's layers pair only where the game reads the contact: fish with defenders, the castle and
// fire, defenders with fire; a crowd of fish on one spot makes no pairs, while a defender among them
// still fights each of them.
#include "game/scenes/layers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep {
namespace {

class BattleLayers : public testing::BattleFixture {};

TEST_F(BattleLayers, OnlyContactsTheGameReadsArePaired) {
    Build();
    const reef::Physics2D& physics = h.engine().physics();
    struct Case {
        int a, b;
        bool pairs;
    };
    using namespace layers;
    const Case cases[] = {
        {kEnemy, kPlayer, true},
        {kEnemy, kCastle, true},
        {kEnemy, kFire, true},
        {kPlayer, kFire, true},
        {kEnemy, kEnemy, false},
        {kPlayer, kPlayer, false},
        {kPlayer, kCastle, false},
        {kCastle, kFire, false},
        {kFire, kFire, false},
        {kDefault, kEnemy, true},
        {kDefault, kDefault, true},
        {kPickup, kPlayer, true},
        // A villager harvests a spot; nothing else meets one.
        {kPickup, kEnemy, false},
        {kPickup, kCastle, false},
        {kPickup, kFire, false},
        {kPickup, kPickup, false},
        // The unicorn heals the castle and the princess, and passes everything else by.
        {kSupport, kCastle, true},
        {kSupport, kPlayer, true},
        {kSupport, kEnemy, false},
        {kSupport, kFire, false},
        {kSupport, kPickup, false},
        {kSupport, kSupport, false},
        // The cursor catches fire, flicks fish, lights bombs and knows the groups it can carry; the
        // player's own units it leaves to the carrying.
        {kCursor, kFire, true},
        {kCursor, kEnemy, true},
        {kCursor, kBomb, true},
        {kCursor, kDefault, true},
        {kCursor, kPlayer, false},
        {kCursor, kCastle, false},
        {kCursor, kPickup, false},
        {kCursor, kCursor, false},
        // A wall lights a bomb; bullets hit fish; neither meets anything else.
        {kBomb, kFire, true},
        {kBomb, kEnemy, false},
        {kBomb, kPlayer, false},
        {kBomb, kDefault, false},
        {kBomb, kBomb, false},
        {kShot, kEnemy, true},
        {kShot, kFire, false},
        {kShot, kPlayer, false},
        {kShot, kCastle, false},
        {kShot, kDefault, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(physics.LayersPair(c.a, c.b), c.pairs) << c.a << " with " << c.b;
        EXPECT_EQ(physics.LayersPair(c.b, c.a), c.pairs) << c.b << " with " << c.a;
    }
}

TEST_F(BattleLayers, ACrowdOfFishMakesNoPairsButADefenderMeetsEachOfThem) {
    Build();
    h.Step();
    const size_t before = h.engine().physics().ActivePairCount();
    auto make = [&](const std::string& name, int layer, float x) {
        reef::GameObject& g = h.engine().CreateObject(name);
        g.SetLayer(layer);
        g.transform().SetPosition({x, 3.0f, 0});
        auto& c = g.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.4f);
    };
    for (int i = 0; i < 100; ++i) make("Fish", layers::kEnemy, 2.0f + 0.002f * static_cast<float>(i));
    h.Step();
    EXPECT_EQ(h.engine().physics().ActivePairCount(), before);
    make("Defender", layers::kPlayer, 2.1f);
    h.Step();
    EXPECT_EQ(h.engine().physics().ActivePairCount(), before + 100);
}

}  // namespace
}  // namespace tidekeep
