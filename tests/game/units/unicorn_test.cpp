// Unicorn: one contact with the castle or the princess heals her or it by 1.5, up to the maximum, and
// only once however long it lasts; anything else is left alone. UnicornRun takes it to the castle, then
// to the princess, and it is gone at the end of its run.
#include "game/units/unicorn.h"

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "game/scenes/layers.h"
#include "game/units/unicorn_run.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

class UnicornTest : public UnitsFixture {
  protected:
    Unicorn& MakeUnicorn(reef::Vec2 at, float runSpeed = 0.0f) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Unicorn");
        obj.SetLayer(layers::kSupport);
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.4f);
        Unicorn& unicorn = obj.Add<Unicorn>();
        if (runSpeed > 0.0f) obj.Add<UnicornRun>().speed = runSpeed;
        return unicorn;
    }
    /// The princess with her bar (her maximum health is her health at her first frame).
    UnitBehaviour& MakePrincess(reef::Vec2 at, float health) {
        reef::World::BuildScope assemble(h.world());
        UnitBehaviour& p = MakeUnit("Princess", at, false, health);
        p.owner().SetTag("Princess");
        p.owner().SetLayer(layers::kPlayer);
        p.isPrincess = true;
        p.healthbar = &h.engine().CreateObject("PrincessBar").Add<reef::Slider>();
        return p;
    }
};

struct HealCase {
    const char* name;
    float missing;  // below the maximum before the contact
    float healed;   // what the contact gives back
};

class Heal : public UnicornTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Heal, TheCastleOncePerContactUpToItsMaximum) {
    const HealCase& c = GetParam();
    h.Step();
    const float full = castle().health;
    castle().health = full - c.missing;
    MakeUnicorn({field::kCastleX + 1.0f, field::kCastleY});
    h.Step(90);
    EXPECT_FLOAT_EQ(castle().health, full - c.missing + c.healed);
    EXPECT_FLOAT_EQ(castle().healthbar->value(), castle().health);
}

TEST_P(Heal, ThePrincessOncePerContactUpToHerMaximum) {
    const HealCase& c = GetParam();
    UnitBehaviour& princess = MakePrincess({3, 3}, 20.0f);
    h.Step();
    princess.health = 20.0f - c.missing;
    MakeUnicorn({3.3f, 3});
    h.Step(90);
    EXPECT_FLOAT_EQ(princess.health, 20.0f - c.missing + c.healed);
}

INSTANTIATE_TEST_SUITE_P(Unicorn, Heal,
                         ::testing::Values(HealCase{"ByOneAndAHalf", 5.0f, 1.5f},
                                           HealCase{"CappedAtTheMaximum", 1.0f, 1.0f},
                                           HealCase{"NothingWhenFull", 0.0f, 0.0f}),
                         CaseName());

TEST_F(UnicornTest, AnythingElseIsLeftAlone) {
    UnitBehaviour& other = MakeUnit("Guard", {2, -2}, false, 20.0f);
    other.healthbar = &h.engine().CreateObject("GuardBar").Add<reef::Slider>();
    h.Step();
    other.health = 10.0f;
    Unicorn& unicorn = MakeUnicorn({5, 5});
    unicorn.Heal(other.owner());
    EXPECT_FLOAT_EQ(other.health, 10.0f);
}

TEST_F(UnicornTest, TheRunHealsTheCastleThenThePrincessAndEndsWithTheUnicornGone) {
    UnitBehaviour& princess = MakePrincess({-8.5f, -3.2f}, 20.0f);
    h.Step();
    const float full = castle().health;
    castle().health = full - 10.0f;
    princess.health = 10.0f;
    Unicorn& unicorn = MakeUnicorn({0, 0}, 3.0f);
    const reef::Ref<Unicorn> ref(&unicorn);
    int castleHealedAt = -1, princessHealedAt = -1, goneAt = -1;
    for (int f = 1; f <= 600 && goneAt < 0; ++f) {
        h.Step();
        if (castleHealedAt < 0 && castle().health > full - 10.0f) castleHealedAt = f;
        if (princessHealedAt < 0 && princess.health > 10.0f) princessHealedAt = f;
        if (!ref) goneAt = f;
    }
    ASSERT_GT(castleHealedAt, 0);
    ASSERT_GT(princessHealedAt, castleHealedAt) << "the castle first, then the princess";
    ASSERT_GT(goneAt, princessHealedAt) << "the run ends at the princess";
    EXPECT_FLOAT_EQ(castle().health, full - 8.5f) << "one heal on the way through";
    EXPECT_FLOAT_EQ(princess.health, 11.5f);
    // From the origin to the castle's middle (6.6 units) and on to the princess (about 3.4) at 3 a second,
    // each leg ending a fifth of a unit short.
    EXPECT_GT(goneAt / 60.0f, 3.0f);
    EXPECT_LT(goneAt / 60.0f, 3.5f);
}

TEST_F(UnicornTest, WithoutAPrincessTheRunEndsAtTheCastle) {
    Unicorn& unicorn = MakeUnicorn({0, 0}, 6.0f);
    const reef::Ref<Unicorn> ref(&unicorn);
    h.Step(60);
    EXPECT_TRUE(ref) << "6.6 units at 6 a second take more than a second";
    h.Step(10);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tidekeep::testing
