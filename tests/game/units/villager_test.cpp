// Villager: it works on what it stands on once per pause, frame by frame; two villagers on one spot
// both work it in the same step; it works on one thing at a time, and forgets a spot for anything that
// cannot be harvested.
#include "game/units/villager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/units/support_fixture.h"

namespace tidekeep::testing {
namespace {

using VillagerTest = SupportFixture;

// The pause is 2 s (120 frames); the next tick comes with the physics step after it ends, so the ticks
// are 121 frames apart, the first in the step after the contact began.
TEST_F(VillagerTest, OneVillagerTicksItsSpotAtZeroTwoAndFourSeconds) {
    const int32_t startGold = gm().gold;
    RessourceSpot& spot = MakeSpot({2, 2}, 100, 1, 0);
    Villager& villager = MakeVillager("Villager", {2.2f, 2});
    std::vector<int> tickFrames;
    int32_t last = startGold;
    for (int f = 1; f <= 380; ++f) {
        h.Step();
        if (gm().gold != last) tickFrames.push_back(f);
        last = gm().gold;
    }
    ASSERT_EQ(tickFrames, (std::vector<int>{2, 123, 244, 365}));
    EXPECT_EQ(spot.hp, 96);
    EXPECT_EQ(Harvests(), 4);
    EXPECT_EQ(villager.workDone, 4);
    EXPECT_FALSE(villager._canCollect) << "the fourth pause runs";
}

TEST_F(VillagerTest, TheDefaultPauseIsTwoSeconds) {
    EXPECT_FLOAT_EQ(Villager{}._timeBtwCollect, 2.0f);
    EXPECT_TRUE(Villager{}._canCollect);
}

TEST_F(VillagerTest, TwoVillagersOnASpotWithOneTickLeftBothPayAndTheSpotGoes) {
    const int32_t gold = gm().gold, mana = gm().mana;
    RessourceSpot& spot = MakeSpot({-2, 2}, 1, 2, 1);
    const reef::Ref<RessourceSpot> ref(&spot);
    MakeVillager("First", {-2.2f, 2});
    MakeVillager("Second", {-1.8f, 2});
    h.Step();  // the contacts begin
    EXPECT_EQ(spot.hp, 1);
    h.Step();  // both stay: both work in this physics step
    EXPECT_EQ(gm().gold, gold + 4);
    EXPECT_EQ(gm().mana, mana + 2);
    EXPECT_FALSE(ref) << "removed at the end of the frame its last tick came in";
}

TEST_F(VillagerTest, AVillagerOnTwoSpotsWorksOnOneAtATime) {
    const int32_t gold = gm().gold;
    MakeSpot({3, -2}, 10, 1, 0);
    MakeSpot({3.3f, -2}, 10, 1, 0);
    MakeVillager("Villager", {3.15f, -2});
    h.Step(2);
    EXPECT_EQ(gm().gold, gold + 1);
    h.Step(119);
    EXPECT_EQ(gm().gold, gold + 1) << "still pausing";
    h.Step(2);
    EXPECT_EQ(gm().gold, gold + 2);
}

TEST_F(VillagerTest, TouchingSomethingThatCannotBeHarvestedDoesNothing) {
    const int32_t gold = gm().gold;
    Villager& villager = MakeVillager("Villager", {1, -3});
    MakeUnit("Rock", {1.2f, -3}, false);
    h.Step(5);
    EXPECT_FALSE(villager._currentResourceSpot);
    EXPECT_TRUE(villager._canCollect);
    EXPECT_EQ(villager.workDone, 0);
    EXPECT_EQ(gm().gold, gold);
}

TEST_F(VillagerTest, ASpotGoneDuringThePauseIsForgottenAtItsEnd) {
    RessourceSpot& spot = MakeSpot({0, 3}, 1, 5, 0);
    const reef::Ref<RessourceSpot> ref(&spot);
    Villager& villager = MakeVillager("Villager", {0.2f, 3});
    h.Step(2);
    EXPECT_FALSE(ref) << "its one tick used it up";
    EXPECT_FALSE(villager._canCollect);
    h.Step(121);
    EXPECT_TRUE(villager._canCollect);
    EXPECT_FALSE(villager._currentResourceSpot);
}

}  // namespace
}  // namespace tidekeep::testing
