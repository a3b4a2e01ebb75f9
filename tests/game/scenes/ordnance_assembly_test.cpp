// The cannons and bombs as the battle builds them: a working cannon shoots bullets that hit the fish, a
// broken cannon that a card's villager works at becomes a working one, a bomb factory worked the same way
// makes bombs whose blast hits the fish on their layer, the cannon and bomb cards' groups, and copies of
// one template sharing what they fire and make.
#include "game/scenes/ordnance_assembly.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/battle/group_behaviour.h"
#include "game/cursor/bomb.h"
#include "game/cursor/bomb_factory.h"
#include "game/scenes/card_groups.h"
#include "game/scenes/layers.h"
#include "game/units/broken_canon.h"
#include "game/units/bullet.h"
#include "game/units/canon.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

class OrdnanceAssembly : public UnitsFixture {
  protected:
    /// A fish as the battle's are: tagged "Enemy", on the enemies' layer.
    UnitBehaviour& Fish(const std::string& name, Vec2 at, float health) {
        UnitBehaviour& fish = MakeUnit(name, at, true, health, 0.0f, 0.35f);
        fish.owner().SetLayer(layers::kEnemy);
        return fish;
    }
    reef::GameObject& Place(const reef::Template& tpl, Vec2 at) {
        return *h.engine().Instantiate(tpl, {at.x, at.y, 0});
    }
    /// A villager from the villager card's group, standing at `at`.
    void Villager(Vec2 at) { h.engine().Instantiate(CardGroups()[0].tpl, {at.x, at.y, 0}); }
};

TEST_F(OrdnanceAssembly, AWorkingCannonShootsBulletsThatHitTheFish) {
    UnitBehaviour& fish = Fish("Fish", {4, 0}, 3.0f);
    reef::GameObject& cannon = Place(CannonTemplate(), {-2, 0});
    ASSERT_NE(cannon.Get<Canon>(), nullptr);
    EXPECT_EQ(cannon.Get<Canon>()->turningPart->owner().name(), "Barrel");
    h.Step(2);
    EXPECT_EQ(h.world().FindAll<Bullet>().size(), 1u);
    EXPECT_EQ(Count("MuzzleFlash"), 1);
    for (Bullet* b : h.world().FindAll<Bullet>()) EXPECT_EQ(b->owner().layer(), layers::kShot);
    // The first shot leaves straight ahead (the barrel has not turned yet): along +x, at the fish.
    StepUntil([&] { return fish.health < 3.0f; }, 120);
    EXPECT_FLOAT_EQ(fish.health, 2.0f) << "one bullet, one point of damage";
    EXPECT_EQ(Count("MuzzleFlash"), 0) << "the flash is gone";
}

// The cannon draws its own carriage where it stands, and its barrel, the one part it holds, over it as
// they move up and down the field together.
TEST_F(OrdnanceAssembly, ACannonDrawsItsCarriageItselfAndItsBarrelOverIt) {
    reef::GameObject& cannon = Place(CannonTemplate(), {-2, 1});
    h.Step();
    const auto* carriage = cannon.Get<reef::SpriteRenderer>();
    ASSERT_NE(carriage, nullptr);
    ASSERT_NE(carriage->sprite(), nullptr);
    EXPECT_EQ(carriage->sprite()->name, "cannon_base");
    ASSERT_EQ(cannon.transform().numChildren(), 1) << "the barrel alone";
    const reef::Transform& barrel = *cannon.Get<Canon>()->turningPart;
    EXPECT_EQ(barrel.parent(), &cannon.transform());
    const auto* barrelLook = barrel.owner().Get<reef::SpriteRenderer>();
    ASSERT_NE(barrelLook, nullptr);
    for (const float y : {1.0f, -3.0f}) {
        cannon.transform().SetPosition({-2, y, 0});
        h.Step();
        EXPECT_EQ(carriage->sortOrder(), barrelLook->sortOrder()) << "sorted by the cannon's height together";
        EXPECT_TRUE(reef::Renderer::DrawsBefore(*carriage, *barrelLook)) << "the barrel over its carriage";
    }
    EXPECT_NE(carriage->sortOrder(), 0);
}

TEST_F(OrdnanceAssembly, AVillagerRepairsABrokenCannonIntoAWorkingOne) {
    reef::GameObject& broken = Place(BrokenCannonTemplate(), {1, 2});
    EXPECT_EQ(broken.layer(), layers::kPickup) << "where villagers work";
    reef::Ref<reef::Slider> bar = broken.Get<BrokenCanon>()->_repairSlider;
    Villager({1.3f, 2});
    h.Step(60 * 5);
    EXPECT_NEAR(bar->value(), 0.3f, 1e-5f) << "a tick every two seconds: at 0, 2 and 4 s";
    h.Step(60 * 15);
    EXPECT_EQ(h.world().FindAll<BrokenCanon>().size(), 0u);
    ASSERT_EQ(h.world().FindAll<Canon>().size(), 1u);
    EXPECT_EQ(h.world().FindAll<Canon>().front()->transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(OrdnanceAssembly, AFactorysBombGoesOffOverTheFishOnTheEnemiesLayer) {
    reef::GameObject& factory = Place(BombFactoryTemplate(), {-3, 2});
    BombFactory& f = *factory.Get<BombFactory>();
    EXPECT_EQ(f._spawnPoints.size(), 3u);
    Villager({-3.3f, 2.3f});
    const int frames = StepUntil([&] { return !h.world().FindAll<Bomb>().empty(); }, 60 * 25);
    ASSERT_GT(frames, 0);
    // Ten ticks: the first in the frame after the contact begins, then one every two seconds and a step.
    EXPECT_EQ(frames, 2 + 9 * 121);
    Bomb& bomb = *h.world().FindAll<Bomb>().front();
    EXPECT_EQ(bomb.owner().layer(), layers::kBomb);
    EXPECT_EQ(bomb.transform().position(), f._spawnPoints[0].Point->position());

    const Vec2 at = bomb.transform().position().xy();
    UnitBehaviour& nearFish = Fish("Near", at + Vec2{1.5f, -0.5f}, 5.0f);
    UnitBehaviour& farFish = Fish("Far", at + Vec2{4.0f, 0.0f}, 5.0f);
    bomb.LightFuse();
    h.Step(121);
    EXPECT_EQ(Count("Near"), 0) << "6 damage";
    EXPECT_FLOAT_EQ(farFish.health, 5.0f);
    EXPECT_EQ(Count("BombExplosion"), 1);
    (void)nearFish;
}

TEST_F(OrdnanceAssembly, TheCannonAndBombCardsPlaceACannonAndAFactory) {
    const GroupTemplate cannon = CannonGroup();
    const GroupTemplate bomb = BombGroup();
    EXPECT_EQ(cannon.unitName, "cannon");
    EXPECT_EQ(bomb.unitName, "bomb");
    gm().gold = 1000;
    reef::Ref<reef::GameObject> c = h.engine().Instantiate(cannon.tpl, {2, -2, 0});
    reef::Ref<reef::GameObject> b = h.engine().Instantiate(bomb.tpl, {-2, -2, 0});
    c->Get<GroupBehaviour>()->TakeCost();
    b->Get<GroupBehaviour>()->TakeCost();
    EXPECT_EQ(gm().gold, 600);
    EXPECT_NE(c->Get<GroupBehaviour>()->unitsParent->Child(0)->owner().Get<Canon>(), nullptr);
    EXPECT_NE(b->Get<GroupBehaviour>()->unitsParent->Child(0)->owner().Get<BombFactory>(), nullptr);
    h.Step(60);
    EXPECT_TRUE(c);
    EXPECT_TRUE(b);
}

// Copies of one template share what they fire and make: an army of cannons holds one bullet, one muzzle
// flash and, for broken cannons, one mended cannon, not a copy in each.
TEST_F(OrdnanceAssembly, CopiesOfOneTemplateShareWhatTheyFireAndMake) {
    gm().gold = 10000;
    auto canonOf = [&](const reef::Template& tpl) {
        reef::GameObject& root = Place(tpl, {0, 0});
        return root.FindInChildren<Canon>();
    };
    const reef::Template cannon = CannonTemplate();
    const reef::Template group = CannonGroup().tpl;
    for (const reef::Template* tpl : {&cannon, &group}) {
        SCOPED_TRACE((*tpl)->name);
        const Canon* first = canonOf(*tpl);
        const Canon* second = canonOf(*tpl);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->bullet, second->bullet);
        EXPECT_EQ(first->shotEffect, second->shotEffect);
    }
    const reef::Template broken = BrokenCannonTemplate();
    EXPECT_EQ(Place(broken, {1, 0}).Get<BrokenCanon>()->_canonPrefab,
              Place(broken, {2, 0}).Get<BrokenCanon>()->_canonPrefab);
    const reef::Template factory = BombFactoryTemplate();
    EXPECT_EQ(Place(factory, {3, 0}).Get<BombFactory>()->_bombPrefab,
              Place(factory, {4, 0}).Get<BombFactory>()->_bombPrefab);
}

}  // namespace
}  // namespace tidekeep::testing
