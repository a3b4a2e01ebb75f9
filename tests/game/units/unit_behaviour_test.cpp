// UnitBehaviour: who fights whom, the cooldown of hits on units and on the castle, dying on impact, the
// burning run and the flight, the deaths that must count once, the princess's death and healing.
#include "game/units/unit_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/tweener.h"
#include "engine/ui/slider.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

// Runs units through a stepped battle at 60 frames per second and reads the outcome from their
// public fields, the kill counter and the number of named objects in the world. MakeUnit places a
// trigger circle with its fighting parts, the test adjusts fields before the first h.Step, and
// physics contacts then drive hits, deaths and fire. A reference returned by MakeUnit dangles once
// the unit has died and a step has removed it, so later checks go through Count and Kills. Tables
// vary the cooldown, the pairs of powers and the side of a flicked unit.
class UnitBehaviourTest : public UnitsFixture {};

// Within a pair the centres are 0.3 apart, inside the 0.8 that two radii of 0.4 reach, so they
// overlap. The pairs start 4 units apart in y, which keeps opponents from touching.
TEST_F(UnitBehaviourTest, UnitsOfTheSameSideTouchingIgnoreEachOther) {
    UnitBehaviour& e1 = MakeUnit("E1", {2, 2}, true);
    UnitBehaviour& e2 = MakeUnit("E2", {2.3f, 2}, true);
    UnitBehaviour& p1 = MakeUnit("P1", {2, -2}, false);
    UnitBehaviour& p2 = MakeUnit("P2", {2.3f, -2}, false);
    h.Step(180);
    for (UnitBehaviour* u : {&e1, &e2, &p1, &p2}) {
        EXPECT_FLOAT_EQ(u->health, 10.0f);
        EXPECT_FALSE(u->attacking);
        EXPECT_FALSE(u->target);
    }
}

struct CooldownCase {
    const char* name;
    float attackDelay;
    float modifier;         // ConfigNumber::MuQianAttackSpeed
    float delayAfterStart;  // attackDelay after the modifier
    int framesBetweenHits;  // at 60 frames per second
};

class Cooldown : public UnitsFixture, public ::testing::WithParamInterface<CooldownCase> {};

// A unit in lasting contact hits at once and then once per attackDelay, for as long as the contact lasts.
TEST_P(Cooldown, LastingContactHitsOncePerDelay) {
    const CooldownCase& c = GetParam();
    // Set before the first step, as the modifier is worked into attackDelay when the unit starts.
    // On a delay of 1 each point takes off 0.05, so 2 gives 0.9 and 20 gives 0.
    ConfigNumber::MuQianAttackSpeed = c.modifier;
    UnitBehaviour& attacker = MakeUnit("Attacker", {3, 1}, false, 10.0f, 1.0f);
    attacker.attackDelay = c.attackDelay;
    UnitBehaviour& victim = MakeUnit("Victim", {3.5f, 1}, true, 1000.0f, 0.0f);

    std::vector<int> hitFrames;
    float last = victim.health;
    constexpr int kFrames = 200;
    for (int f = 0; f < kFrames; ++f) {
        h.Step();
        if (victim.health < last) hitFrames.push_back(f);
        EXPECT_GE(last - victim.health, 0.0f);
        EXPECT_LE(last - victim.health, 1.0f) << "at most one hit per frame";
        last = victim.health;
    }
    EXPECT_FLOAT_EQ(attacker.attackDelay, c.delayAfterStart);
    ASSERT_FALSE(hitFrames.empty());
    EXPECT_EQ(hitFrames.front(), 0) << "the first hit comes in the frame of the contact";
    for (size_t i = 0; i < hitFrames.size(); ++i)
        ASSERT_EQ(hitFrames[i], static_cast<int>(i) * c.framesBetweenHits) << "hit " << i;
    // Hits fall on frames 0, n, 2n and so on up to 199. For n = 60 that is 199 / 60 + 1 = 4 hits
    // (0, 60, 120, 180), for n = 120 it is 2, and for n = 1 all 200.
    EXPECT_EQ(static_cast<int>(hitFrames.size()), (kFrames - 1) / c.framesBetweenHits + 1);
}

INSTANTIATE_TEST_SUITE_P(
    UnitBehaviour, Cooldown,
    ::testing::Values(CooldownCase{"DelayOneHitsEverySecond", 1.0f, 0.0f, 1.0f, 60},
                      CooldownCase{"DelayZeroHitsEveryFrame", 0.0f, 0.0f, 0.0f, 1},
                      CooldownCase{"AttackSpeedTwoMakesNineTenths", 1.0f, 2.0f, 0.9f, 54},
                      CooldownCase{"AttackSpeedTwentyHitsEveryFrame", 1.0f, 20.0f, 0.0f, 1},
                      CooldownCase{"AttackSpeedAboveTwentyStopsAtZero", 1.0f, 30.0f, 0.0f, 1},
                      CooldownCase{"LongDelay", 2.0f, 0.0f, 2.0f, 120}),
    CaseName());

TEST_F(UnitBehaviourTest, EnemyTouchingTheCastleHitsItOncePerDelay) {
    const float start = castle().health;
    UnitBehaviour& enemy = MakeUnit("Raider", {field::kCastleX + 1.5f, field::kCastleY}, true, 10.0f, 2.0f);
    h.Step(1);
    EXPECT_TRUE(enemy.attackingCastle);
    EXPECT_FLOAT_EQ(castle().health, start - 2.0f);
    // Steps 2 to 60 fall inside the cooldown; the second hit is due in step 61, exactly 60 frames
    // after the first.
    h.Step(59);
    EXPECT_FLOAT_EQ(castle().health, start - 2.0f);
    h.Step(1);  // one second after the first hit
    EXPECT_FLOAT_EQ(castle().health, start - 4.0f);
    // Covers steps 62 to 181, which hold the hits of steps 121 and 181: two times 2 damage.
    h.Step(120);
    EXPECT_FLOAT_EQ(castle().health, start - 8.0f);
}

TEST_F(UnitBehaviourTest, PlayersUnitsNeverHitTheCastle) {
    const float start = castle().health;
    UnitBehaviour& guard = MakeUnit("Guard", {field::kCastleX + 1.5f, field::kCastleY}, false, 10.0f, 2.0f);
    h.Step(120);
    EXPECT_FALSE(guard.attackingCastle);
    EXPECT_FLOAT_EQ(castle().health, start);
}

TEST_F(UnitBehaviourTest, NewlyTouchedOpponentIsHitAtOnceDuringTheCooldown) {
    UnitBehaviour& net = MakeUnit("Net", {3, 1}, false, 10.0f, 1.0f);
    UnitBehaviour& first = MakeUnit("First", {3.5f, 1}, true, 100.0f, 0.0f);
    h.Step(1);
    EXPECT_FLOAT_EQ(first.health, 99.0f);
    h.Step(18);  // 0.3 s into the cooldown
    // Net stands between the two, 0.5 from each, so it stays in contact with First while Second
    // arrives. Both have damage 0 and cannot end the fight by killing it.
    UnitBehaviour& second = MakeUnit("Second", {2.5f, 1}, true, 100.0f, 0.0f);
    h.Step(1);
    EXPECT_EQ(net.target.Get(), &second);
    EXPECT_FLOAT_EQ(second.health, 99.0f) << "a new opponent re-arms the hit";
    EXPECT_FLOAT_EQ(first.health, 99.0f);
    // One frame of the new cooldown has already been counted; without the restart this would read
    // about 20 frames.
    EXPECT_FLOAT_EQ(net.currentTime, 1.0f / 60.0f) << "and restarts the cooldown";
}

TEST_F(UnitBehaviourTest, AnyOpponentLeavingEndsTheFight) {
    UnitBehaviour& net = MakeUnit("Net", {3, 1}, false, 10.0f, 1.0f);
    MakeUnit("Stays", {3.5f, 1}, true, 100.0f, 0.0f);
    UnitBehaviour& leaves = MakeUnit("Leaves", {2.5f, 1}, true, 100.0f, 0.0f);
    h.Step(2);
    ASSERT_TRUE(net.attacking);
    // The position is written directly, so the contact ends in the next physics step. Stays still
    // overlaps Net at a distance of 0.5, yet one departure clears both attacking and target.
    leaves.transform().SetPosition({-1, 4, 0});
    h.Step(1);
    EXPECT_FALSE(net.attacking);
    EXPECT_FALSE(net.target);
}

TEST_F(UnitBehaviourTest, DieOnImpactGoesAfterItsFirstUnitHitAndCountsAsAKill) {
    UnitBehaviour& mine = MakeUnit("Mine", {3, 1}, true, 10.0f, 4.0f);
    mine.dieOnImpact = true;
    // Net deals no damage, so the kill counted below can come from nothing but the mine's own
    // impact: 10 - 4 leaves 6.
    UnitBehaviour& net = MakeUnit("Net", {3.5f, 1}, false, 10.0f, 0.0f);
    h.Step(1);
    EXPECT_FLOAT_EQ(net.health, 6.0f);
    EXPECT_EQ(Kills(), 1);
    h.Step(120);
    EXPECT_EQ(Count("Mine"), 0);
    EXPECT_FLOAT_EQ(net.health, 6.0f);
    EXPECT_EQ(Kills(), 1);
}

TEST_F(UnitBehaviourTest, CastleHitsNeverSetOffDieOnImpact) {
    const float start = castle().health;
    UnitBehaviour& mine = MakeUnit("Mine", {field::kCastleX + 1.5f, field::kCastleY}, true, 10.0f, 1.0f);
    mine.dieOnImpact = true;
    // Hits come in steps 1, 61 and 121, so three hits of 1 land while the mine stays alive.
    h.Step(121);
    EXPECT_EQ(Count("Mine"), 1);
    EXPECT_FLOAT_EQ(castle().health, start - 3.0f);
    EXPECT_EQ(Kills(), 0);
}

TEST_F(UnitBehaviourTest, DamageToExactlyZeroKillsOnceWithEffectAndSplat) {
    UnitBehaviour& fish = MakeUnit("Fish", {3, 1}, true, 3.0f);
    h.Step(1);
    // 3 - 1 - 2 is exactly 0, which already counts as dead. The state is read before the next step
    // because that step removes the object.
    fish.TakeDamage(1.0f);
    fish.TakeDamage(2.0f);
    fish.TakeDamage(2.0f);  // the same frame: already dead
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Dead);
    h.Step(1);
    EXPECT_EQ(Count("Fish"), 0);
    EXPECT_EQ(Count("DeathFx"), 1);
    EXPECT_EQ(Count("Splat"), 1);
    EXPECT_EQ(Kills(), 1);
}

TEST_F(UnitBehaviourTest, EnemyEnteringAFireWallBurnsRunsOffAndDiesThereOnce) {
    // A parent is needed so that leaving the group can be seen; without one the null check below
    // would pass anyway.
    reef::GameObject& band = h.engine().CreateObject("Band");
    band.transform().SetPosition({2, 1, 0});
    UnitBehaviour& fish = MakeUnit("Fish", {2, 1}, true, 10.0f, 1.0f, 0.4f, &band.transform());
    const Vec3 start = fish.transform().position();
    // The wall's radius of 0.5 and the unit's 0.4 reach 0.9 across a distance of 0.5, so they
    // touch in the first step.
    fireManager->SpawnFirewall({2.5f, 1, 0});
    h.Step(1);

    EXPECT_EQ(fish.state(), UnitBehaviour::State::Burning);
    EXPECT_TRUE(fish._disabled);
    EXPECT_EQ(fish.transform().parent(), nullptr) << "it leaves its group";
    EXPECT_EQ(Count("FireWall"), 0) << "the wall is gone at once";
    ASSERT_EQ(fish.transform().numChildren(), 1);
    EXPECT_EQ(fish.transform().Child(0)->owner().name(), "OnFire");

    // The run goes at a constant 2 units per second, to a point at most 5 units away.
    Vec3 before = fish.transform().position();
    std::vector<float> steps;
    int frames = 0;
    // The longest run, 5 units at 2 per second, takes 150 frames; 240 is a bound that ends the
    // loop should the unit not die.
    while (frames < 60 * 4) {
        h.Step(1);
        ++frames;
        // Leaves before the position is read, since fish refers to a destroyed object from here
        // on. The last, possibly shorter step is therefore missing from steps and is checked
        // through before and end.
        if (Count("Fish") == 0) break;
        steps.push_back(Vec3::Distance(before, fish.transform().position()));
        before = fish.transform().position();
    }
    EXPECT_EQ(Count("Fish"), 0);
    for (float step : steps) EXPECT_NEAR(step, 2.0f / 60.0f, 1e-4f);
    // It dies where the run ends: the effect and the splat are there, at most 5 units from the start,
    // and the run took the distance at 2 units per second.
    reef::GameObject* fx = h.world().Find("DeathFx");
    reef::GameObject* splat = h.world().Find("Splat");
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(splat, nullptr);
    const Vec3 end = fx->transform().position();
    EXPECT_EQ(splat->transform().position(), end);
    EXPECT_LE(Vec3::Distance(before, end), 2.0f / 60.0f + 1e-4f);
    const float run = Vec3::Distance(start, end);
    EXPECT_LE(run, 5.0f + 1e-3f);
    // Allows one and a half frames of rounding, as the run ends on a whole frame: 5 units should
    // take 2.5 s, or 150 frames.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, run / 2.0f, 1.5f / 60.0f);

    h.Step(60);
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Count("DeathFx"), 1);
    EXPECT_EQ(Count("Splat"), 1);
    EXPECT_EQ(Count("OnFire"), 0) << "the burning effect goes with the unit";
}

TEST_F(UnitBehaviourTest, PlayersUnitPutsAWallOutUnharmed) {
    UnitBehaviour& net = MakeUnit("Net", {2, 1}, false, 10.0f);
    fireManager->SpawnFirewall({2.5f, 1, 0});
    h.Step(1);
    EXPECT_EQ(Count("FireWall"), 0);
    EXPECT_EQ(net.state(), UnitBehaviour::State::Active);
    EXPECT_FALSE(net._disabled);
    // Five seconds outlast the longest burning run of 2.5 s, so a delayed death would be noticed.
    h.Step(300);
    EXPECT_EQ(Count("Net"), 1);
    EXPECT_FLOAT_EQ(net.health, 10.0f);
    EXPECT_EQ(Count("OnFire"), 0);
}

enum class Power { Burn, Flick };

struct TwicePowerCase {
    const char* name;
    Power first, second;
    UnitBehaviour::State state;
};

class PowerTwice : public UnitsFixture, public ::testing::WithParamInterface<TwicePowerCase> {
  protected:
    void Use(UnitBehaviour& u, Power p) {
        if (p == Power::Burn) {
            u.LightOnFire();
        } else {
            u.GetFlicked({6, -2, 0}, reef::Ease::OutQuad, 0.8f);
        }
    }
};

// A burning or flying unit ignores further ignition and flicks: same state, same single movement, same
// single death.
TEST_P(PowerTwice, SecondPowerChangesNothing) {
    const TwicePowerCase& c = GetParam();
    UnitBehaviour& fish = MakeUnit("Fish", {2, 1}, true);
    h.Step(1);
    Use(fish, c.first);
    // Three frames put the first movement under way, so a restart or a jump by the second power
    // would show.
    h.Step(3);
    const Vec3 at = fish.transform().position();
    const int children = fish.transform().numChildren();
    Use(fish, c.second);
    EXPECT_EQ(fish.state(), c.state);
    // Exactly one tween on the transform means the second power neither added a movement nor ended
    // the first one.
    EXPECT_EQ(h.engine().tweens().CountTweens(fish.transform()), 1);
    EXPECT_EQ(fish.transform().numChildren(), children);
    EXPECT_EQ(fish.transform().position(), at);
    h.Step(60 * 4);
    EXPECT_EQ(Count("Fish"), 0);
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Count("DeathFx"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    UnitBehaviour, PowerTwice,
    ::testing::Values(
        TwicePowerCase{"BurnThenBurn", Power::Burn, Power::Burn, UnitBehaviour::State::Burning},
        TwicePowerCase{"BurnThenFlick", Power::Burn, Power::Flick, UnitBehaviour::State::Burning},
        TwicePowerCase{"FlickThenBurn", Power::Flick, Power::Burn, UnitBehaviour::State::Flying},
        TwicePowerCase{"FlickThenFlick", Power::Flick, Power::Flick, UnitBehaviour::State::Flying}),
    CaseName());

struct FlickCase {
    const char* name;
    bool enemy;
    int kills;
};

class Flick : public UnitsFixture, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(Flick, FlownUnitLandsAfterTheFlickTimeAndDiesThere) {
    const FlickCase& c = GetParam();
    reef::GameObject& band = h.engine().CreateObject("Band");
    UnitBehaviour& u = MakeUnit("Flown", {2, 1}, c.enemy, 10.0f, 1.0f, 0.4f, &band.transform());
    h.Step(1);
    u.GetFlicked({5, -3, 0}, reef::Ease::Linear, 0.5f);
    EXPECT_EQ(u.state(), UnitBehaviour::State::Flying);
    EXPECT_EQ(u.transform().parent(), nullptr);
    // Half of the 30 frames of flight. The straight path from y = 1 to -3 is at -1 here, and the
    // arc must add more than 0.5.
    h.Step(15);
    EXPECT_GT(u.transform().position().y, -1.0f + 0.5f)
        << "halfway, the arc lifts it above the straight path";
    h.Step(14);
    EXPECT_EQ(Count("Flown"), 1);
    h.Step(2);  // 0.5 s have passed: landed
    EXPECT_EQ(Count("Flown"), 0);
    EXPECT_EQ(Count("Splat"), 1);
    EXPECT_EQ(Kills(), c.kills);
}

INSTANTIATE_TEST_SUITE_P(UnitBehaviour, Flick,
                         ::testing::Values(FlickCase{"EnemyCountsAsAKill", true, 1},
                                           FlickCase{"PlayersUnitIsSimplyLost", false, 0}),
                         CaseName());

TEST_F(UnitBehaviourTest, BurningEnemyKilledByDamageDiesOnce) {
    UnitBehaviour& fish = MakeUnit("Fish", {2, 1}, true, 5.0f);
    h.Step(1);
    fish.LightOnFire();
    h.Step(10);
    fish.TakeDamage(50.0f);  // a bomb
    // Death ends the run at once, so its arrival cannot set off a second death.
    EXPECT_EQ(h.engine().tweens().CountTweens(fish.transform()), 0);
    h.Step(60 * 4);
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Count("DeathFx"), 1);
    EXPECT_EQ(Count("Splat"), 1);
}

TEST_F(UnitBehaviourTest, DisabledUnitDealsNoDamageButStillTakesIt) {
    UnitBehaviour& fish = MakeUnit("Fish", {2, 1}, true, 100.0f, 5.0f);
    UnitBehaviour& net = MakeUnit("Net", {2.5f, 1}, false, 100.0f, 1.0f);
    fish.LightOnFire();  // before its first frame: it never hits
    h.Step(1);
    EXPECT_FLOAT_EQ(net.health, 100.0f);
    EXPECT_FLOAT_EQ(fish.health, 99.0f);
}

TEST_F(UnitBehaviourTest, PrincessDeathEndsTheBattleOnce) {
    UnitBehaviour& princess = MakeUnit("Princess", {0, 0}, false, 2.0f, 0.0f);
    princess.isPrincess = true;
    h.Step(1);
    ASSERT_FALSE(gm().gameOver);
    princess.TakeDamage(2.0f);
    EXPECT_TRUE(gm().gameOver);
    gm().gameOver = false;  // a second call would now be seen
    princess.TakeDamage(2.0f);
    EXPECT_FALSE(gm().gameOver);
    h.Step(2);
    EXPECT_EQ(h.log().Count("SendGrade"), 1u);
    EXPECT_EQ(Kills(), 0);
}

TEST_F(UnitBehaviourTest, HealStopsAtTheHealthBarsMaximum) {
    UnitBehaviour& princess = MakeUnit("Princess", {0, 0}, false, 10.0f, 0.0f);
    reef::GameObject& barObj = h.engine().CreateObject("Bar");
    auto& bar = barObj.Add<reef::Slider>();
    // Attached before the first step, in which the bar takes its maximum from the unit's health of
    // 10.
    princess.healthbar = &bar;
    h.Step(1);
    EXPECT_FLOAT_EQ(bar.maximum(), 10.0f);
    princess.health = 9.0f;
    // 9 + 1.5 would be 10.5; the bar's maximum caps it at 10.
    princess.Heal(1.5f);
    EXPECT_FLOAT_EQ(princess.health, 10.0f);
    // Written past Heal and TakeDamage, so the bar can follow it just through the per-frame
    // update.
    princess.health = 4.0f;
    h.Step(1);
    EXPECT_FLOAT_EQ(bar.value(), 4.0f);
}

}  // namespace
}  // namespace tidekeep::testing
