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

TEST_F(VillagerTest, RemembersWhatItTouchedLastThroughPausesMovesAndASpotMadeAnew) {
    // The kept handle is set only when it names another component than before: moving from spot to
    // spot during a pause, onto a rock and back, and onto a spot made where a destroyed one stood (its
    // object may take the old one's place) must each leave the handle of what is touched now.
    RessourceSpot& first = MakeSpot({0, 0}, 100, 1, 0);
    RessourceSpot* second = &MakeSpot({6, 0}, 100, 1, 0);
    MakeUnit("Rock", {12, 0}, false);
    Villager& villager = MakeVillager("Villager", {0.2f, 0});
    const auto touches = [&](IResourceBase* expected, const char* what) {
        h.Step(2);  // the contact begins, then stays
        EXPECT_EQ(villager._currentResourceSpot.Get(), expected) << what;
    };
    touches(&first, "the first spot");
    EXPECT_FALSE(villager._canCollect) << "working on the first spot";
    villager.transform().SetPosition({6.2f, 0, 0});
    touches(second, "the second spot, during the pause");
    villager.transform().SetPosition({12.2f, 0, 0});
    touches(nullptr, "the rock");
    villager.transform().SetPosition({6.2f, 0, 0});
    touches(second, "the second spot again");
    const uint32_t oldSlot = second->HandleSlot();
    h.engine().Destroy(second->owner());
    villager.transform().SetPosition({20, 0, 0});  // touching nothing: it keeps the gone spot's handle
    h.Step(2);
    // Handles are reused: make spots, each time after one more other object, until one takes the old
    // spot's slot (a handle that differs only in its generation).
    second = nullptr;
    for (int filler = 0; filler < 32 && !second; ++filler) {
        RessourceSpot& made = MakeSpot({6, 0}, 100, 1, 0);
        if (made.HandleSlot() == oldSlot) {
            second = &made;
        } else {
            h.engine().Destroy(made.owner());
            h.Step();
            for (int i = 0; i <= filler; ++i) h.engine().CreateObject("Filler");
        }
    }
    ASSERT_NE(second, nullptr) << "no spot took the old one's slot";
    villager.transform().SetPosition({6.2f, 0, 0});
    touches(second, "the spot made anew in the old one's slot");
    villager.transform().SetPosition({0.2f, 0, 0});
    touches(&first, "the first spot again");
}

}  // namespace
}  // namespace tidekeep::testing
