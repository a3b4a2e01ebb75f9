// RessourceSpot: each tick pays gold with the harvest modifier and mana and plays its sound, even past
// its last; the bar shows from the first tick; the spot is removed at the end of the frame in which it
// runs out.
#include "game/units/ressource_spot.h"

#include <gtest/gtest.h>

#include "game/world/ressource_spawner.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/support_fixture.h"

namespace tidekeep::testing {
namespace {

// Calls a spot's harvest tick directly, with no villager involved, and checks what it pays, how
// its bar behaves and when it disappears. Each case gives the starting health, the base gains and
// the modifier, with the expected pay per tick beside them. Payment and health change within the
// call, while the bar and the removal are checked after a frame has passed.
struct TickCase {
    const char* name;
    int32_t startHp, gold, mana, modifier;
    int32_t goldPerTick, manaPerTick;
};

class Ticks : public SupportFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Ticks, PayEachTickAndTheSpotGoesAfterItsLast) {
    const TickCase& c = GetParam();
    // The modifier is global, so each case sets its own before the first tick.
    ConfigNumber::WanKuangShouYi = c.modifier;
    RessourceSpot& spot = MakeSpot({2, -1}, c.startHp, c.gold, c.mana);
    // The reference turns empty once the spot is removed, so it can be asked after the plain
    // reference has become unusable.
    const reef::Ref<RessourceSpot> ref(&spot);
    h.Step();
    EXPECT_EQ(spot.hp, c.startHp);
    EXPECT_FLOAT_EQ(spot.hpSlider->maximum(), static_cast<float>(c.startHp));
    EXPECT_FALSE(spot.hpSlider->owner().activeFlag()) << "no bar before the first tick";
    // The test never assigns the spawner; the spot has to find it by itself.
    EXPECT_EQ(spot.ressourceSpawner.Get(), refs.resources.Get());

    for (int32_t tick = 1; tick <= c.startHp; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(ref);
        const int32_t gold = gm().gold, mana = gm().mana;
        spot.HandleResourceTick();
        EXPECT_EQ(gm().gold, gold + c.goldPerTick);
        EXPECT_EQ(gm().mana, mana + c.manaPerTick);
        EXPECT_EQ(Harvests(), tick);
        // Checked before the step, because the spot is gone after the frame that follows its last
        // tick.
        EXPECT_EQ(spot.hp, c.startHp - tick);
        h.Step();
        // After the last tick there is no bar left to look at.
        if (tick < c.startHp) {
            EXPECT_TRUE(spot.hpSlider->owner().activeFlag()) << "the bar shows from the first tick on";
            EXPECT_FLOAT_EQ(spot.hpSlider->value(), static_cast<float>(c.startHp - tick));
        }
    }
    EXPECT_FALSE(ref) << "removed after its last tick";
}

// The modifier is added to gold only: 2 + 1 pays 3 and 5 + 2 pays 7, while mana stays at its base
// amount.
INSTANTIATE_TEST_SUITE_P(RessourceSpot, Ticks,
                         ::testing::Values(TickCase{"ThreeTicksWithTheModifier", 3, 2, 1, 1, 3, 1},
                                           TickCase{"OneTickNoModifier", 1, 10, 4, 0, 10, 4},
                                           TickCase{"GoldOnly", 2, 5, 0, 2, 7, 0}),
                         CaseName());

TEST_F(SupportFixture, ATickPastTheLastStillPaysInFull) {
    RessourceSpot& spot = MakeSpot({2, 1}, 1, 3, 2);
    h.Step();
    const int32_t gold = gm().gold, mana = gm().mana;
    spot.HandleResourceTick();
    // No frame runs between the two ticks, so the used-up spot still exists. Health goes from 1 to
    // 0 to -1, and each tick pays 3 gold and 2 mana.
    spot.HandleResourceTick();
    EXPECT_EQ(spot.hp, -1);
    EXPECT_EQ(gm().gold, gold + 6);
    EXPECT_EQ(gm().mana, mana + 4);
}

TEST_F(SupportFixture, ASpotLeftAloneStaysFullWithItsBarHidden) {
    RessourceSpot& spot = MakeSpot({2, 1}, 4, 3, 2);
    const reef::Ref<RessourceSpot> ref(&spot);
    h.Step(600);
    ASSERT_TRUE(ref);
    EXPECT_EQ(spot.hp, 4);
    EXPECT_FALSE(spot.hpSlider->owner().activeFlag());
}

}  // namespace
}  // namespace tidekeep::testing
