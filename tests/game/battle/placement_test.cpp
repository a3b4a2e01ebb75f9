// Placing the cards' units, driven through the pointer as a player does it: a drag onto the field pays
// for the group or takes it away with a warning, and shakes the camera and plays the placement sound
// either way; the unicorn's card placed by a click at the world origin; a click on another card puts
// its picture on the cursor until a tap on the field drops the group there, or Escape, the right button
// or a second click on the card cancels.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/click_placement.h"
#include "tests/game/battle/card_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;

// One row of the drop table. `goldAfter` has to agree with `stays`: the same as `gold` for a
// refused group, and `gold` less the villager's cost of 25 for a group that stays.
struct DropCase {
    const char* name;
    int32_t gold;
    bool stays;
    int32_t goldAfter;
};

class Drop : public CardFixture, public ::testing::WithParamInterface<DropCase> {};

// Looks at the battle once while the card is held over the field and once after the release.
// Shake, sound, cleared placing flag, hidden ghost and hidden tooltip are expected for both
// outcomes; only the group, the warning, the gold and the landing point depend on the row.
TEST_P(Drop, PaysForTheGroupOrTakesItAwayWithAWarningAndShakesEitherWay) {
    const DropCase& c = GetParam();
    gm().gold = c.gold;
    // Taken before the drop and compared with itself afterwards, so the test does not depend on
    // how much has been earned by now.
    const int32_t earned = gm()._totalGoldThisGame;
    // Without this check the last tooltip expectation would also pass for a tooltip that was never
    // shown.
    ASSERT_TRUE(gm().TooltipAnim->GetFlag("display")) << "the start tooltip is up";
    DragCardTo(kVillager, {1.0f, 1.5f});
    EXPECT_TRUE(gm().isPlacingCharacter);
    EXPECT_EQ(Groups("villager"), 0) << "nothing is placed before the release";
    Release();

    EXPECT_EQ(Groups("villager"), c.stays ? 1 : 0);
    EXPECT_EQ(Count("GoldWarning"), c.stays ? 0 : 1);
    EXPECT_EQ(gm().gold, c.goldAfter);
    EXPECT_EQ(gm()._totalGoldThisGame, earned) << "spending does not lower the gold earned";
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(PlaceSounds(), 1);
    EXPECT_FALSE(gm().isPlacingCharacter);
    EXPECT_FALSE(gm().DragSprite->owner().activeFlag()) << "the ghost is hidden";
    EXPECT_FALSE(gm().TooltipAnim->GetFlag("display")) << "the drop hides the tooltip";
    if (c.stays) {
        GroupBehaviour& group = *h.world().FindFirst<GroupBehaviour>();
        // The drop point is given through the pointer, so x and y get a small tolerance.
        EXPECT_NEAR(group.transform().position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(group.transform().position().y, 1.5f, 1e-3f);
        EXPECT_FLOAT_EQ(group.transform().position().z, 0.0f);
    }
}

// The rows sit around the limit: 24 is one short of the cost of 25 and is kept whole, 25 is just
// enough and leaves 0, and 100 leaves 75.
INSTANTIATE_TEST_SUITE_P(Villager, Drop,
                         ::testing::Values(DropCase{"OneGoldShort", 24, false, 24},
                                           DropCase{"ExactlyTheCost", 25, true, 0},
                                           DropCase{"More", 100, true, 75}),
                         CaseName());

// A null `warning` means one group and no warning object. Otherwise it names the one warning
// object expected, no group appears, and neither gold nor mana may change.
struct CostCase {
    const char* name;
    int32_t gold;
    int32_t mana;
    const char* warning;  // null: paid
    int32_t goldAfter;
    int32_t manaAfter;
};

class Cost : public CardFixture, public ::testing::WithParamInterface<CostCase> {};

// Every cost in mana is 0, so mana is short only below 0; gold is tested first.
TEST_P(Cost, GoldIsTestedBeforeMana) {
    const CostCase& c = GetParam();
    gm().gold = c.gold;
    gm().mana = c.mana;
    // The card is chosen by its index and the drop is called directly, so no drag takes part. The
    // pointer is therefore moved over the field, and a frame run, before the drop.
    gm().index = kWarrior;
    Move(Screen({2, 2}));
    h.Step();
    gm().DropCharacter();
    h.Step();
    EXPECT_EQ(Groups("warrior"), c.warning ? 0 : 1);
    // The null test has to come first, because a std::string must not be built from a null
    // pointer. Building the string makes the comparison one of text and not of addresses.
    EXPECT_EQ(Count("GoldWarning"), c.warning && std::string(c.warning) == "GoldWarning" ? 1 : 0);
    EXPECT_EQ(Count("ManaWarning"), c.warning && std::string(c.warning) == "ManaWarning" ? 1 : 0);
    EXPECT_EQ(gm().gold, c.goldAfter);
    EXPECT_EQ(gm().mana, c.manaAfter);
}

// The warrior costs 55 gold and 0 mana: 60 gold leaves 5, 54 is one short, and -1 mana is below 0.
// The last row is the one that proves the order, since with both short either warning could have
// appeared.
INSTANTIATE_TEST_SUITE_P(Warrior, Cost,
                         ::testing::Values(CostCase{"Paid", 60, 0, nullptr, 5, 0},
                                           CostCase{"ManaShort", 60, -1, "ManaWarning", 60, -1},
                                           CostCase{"GoldShort", 54, 3, "GoldWarning", 54, 3},
                                           CostCase{"BothShortShowsTheGoldWarning", 54, -1, "GoldWarning", 54,
                                                    -1}),
                         CaseName());

// Too little gold does not stop a drag from starting: with 10 gold against the cannon's cost of
// 200 the ghost, the index and the placing flag are all set, and the refusal comes only at the
// release.
TEST_F(CardFixture, ADragBegunOnAnUnavailableCardShowsTheGhostAndIsRefusedAtTheDrop) {
    gm().gold = 10;
    // The looks of the cards are brought up to date by a frame, so the new gold needs one step
    // before the icon is read.
    h.Step();
    ASSERT_FALSE(card(kCannon).availableIcon->activeFlag());
    DragCardTo(kCannon, {2.0f, -1.0f});
    reef::SpriteRenderer& ghost = *gm().DragSprite;
    EXPECT_TRUE(ghost.owner().activeFlag());
    EXPECT_EQ(ghost.sprite(), gm().cursorGraphics[kCannon]);
    EXPECT_NEAR(ghost.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(ghost.transform().position().y, -1.0f, 1e-3f);
    EXPECT_LT(ghost.color().a, 1.0f) << "half transparent";
    EXPECT_EQ(gm().index, kCannon);
    EXPECT_TRUE(gm().isPlacingCharacter);

    Move(Screen({3.0f, 0.5f}));
    h.Step();
    EXPECT_NEAR(ghost.transform().position().x, 3.0f, 1e-3f) << "the ghost follows the finger";
    Release();
    EXPECT_FALSE(ghost.owner().activeFlag());
    EXPECT_EQ(Groups("cannon"), 0);
    EXPECT_EQ(Count("GoldWarning"), 1);
    EXPECT_EQ(gm().gold, 10);
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(PlaceSounds(), 1);
}

TEST_F(CardFixture, CardsShowWhetherTheyCanBeBoughtAndSwitchOnTheNextFrame) {
    gm().gold = 100;
    h.Step();
    // Costs 25, 55, 100, 130, 200, 200, 100.
    const bool at100[] = {true, true, true, false, false, false, true};
    for (int32_t i = 0; i < 7; ++i) {
        // A card that costs exactly 100 already counts as affordable here, which pins the
        // comparison as inclusive.
        EXPECT_EQ(card(i).availableIcon->activeFlag(), at100[i]) << i;
        EXPECT_NE(card(i).unavailableIcon->activeFlag(), at100[i]) << i << ": exactly one look shows";
    }
    // Brings the gold to 130, exactly the defender's cost, while the cannon at 200 stays out of
    // reach.
    gm().ChangeGold(30);  // one more income
    EXPECT_FALSE(card(kDefender).availableIcon->activeFlag()) << "the look changes on the next frame";
    h.Step();
    EXPECT_TRUE(card(kDefender).availableIcon->activeFlag());
    EXPECT_FALSE(card(kDefender).unavailableIcon->activeFlag());
    EXPECT_FALSE(card(kCannon).availableIcon->activeFlag());
}

// No tap on the field follows: the click itself pays 100 of the 150 gold, and the group stands at
// the origin although the pointer is over the card.
TEST_F(CardFixture, AClickOnTheUnicornsCardPlacesItAtTheOriginAtOnce) {
    gm().gold = 150;
    Tap(CardAt(kUnicorn));
    ASSERT_EQ(Groups("unicorn"), 1);
    GroupBehaviour& group = *h.world().FindFirst<GroupBehaviour>();
    EXPECT_FLOAT_EQ(group.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(group.transform().position().y, 0.0f);
    EXPECT_EQ(gm().gold, 50);
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(PlaceSounds(), 1);
    EXPECT_FALSE(gm().isPlacingCharacter) << "placing at once leaves no placement under way";
}

// One gold short of the cost of 100. A refused drag shakes, sounds and warns; this refused click
// must do none of the three.
TEST_F(CardFixture, AClickOnTheUnicornsCardWithTooLittleGoldDoesNothing) {
    gm().gold = 99;
    Tap(CardAt(kUnicorn));
    EXPECT_EQ(Groups("unicorn"), 0);
    EXPECT_EQ(gm().gold, 99);
    EXPECT_EQ(Count("GoldWarning"), 0) << "a click that cannot be paid for shows no warning";
    EXPECT_FALSE(Shaking());
    EXPECT_EQ(PlaceSounds(), 0);
}

/// How a click placement ends.
enum class End { TapOnTheField, Escape, RightButton, SecondClick, TapOnAnotherCard };

// When `stillPlacing` is true the test expects the villager's card to have taken over, so a new
// row with that flag must end on that card.
struct ClickCase {
    const char* name;
    End end;
    const char* placed;  // the group the end places, or null
    int32_t goldAfter;
    bool stillPlacing;
};

class ClickPlacementEnds : public CardFixture, public ::testing::WithParamInterface<ClickCase> {};

// Every row shares the same start: 150 gold, a tap on the warrior's card, and a move onto the
// field to see the picture there. Then the row's own end is played and its result checked.
TEST_P(ClickPlacementEnds, AsAPlayerExpects) {
    const ClickCase& c = GetParam();
    gm().gold = 150;
    Tap(CardAt(kWarrior));
    ASSERT_TRUE(gm().isPlacingCharacter);
    EXPECT_EQ(gm().index, kWarrior);
    EXPECT_EQ(gm().mainCursor->sprite(), gm().cursorGraphics[kWarrior])
        << "the unit's picture is on the cursor";
    EXPECT_FLOAT_EQ(gm().mainCursor->transform().localScale().x, 2.0f);
    Move(Screen({1.0f, 1.0f}));
    h.Step();
    EXPECT_TRUE(gm().mainCursor->enabled()) << "the picture shows on the field";
    EXPECT_EQ(Groups("warrior"), 0);

    switch (c.end) {
        case End::TapOnTheField:
            Tap(Screen({1.0f, 1.0f}));
            break;
        case End::Escape:
            Key(reef::Key::Escape);
            break;
        case End::RightButton:
            // Button 1 is pressed at the same point where the field tap places the group, so the
            // button alone makes the difference.
            Tap(Screen({1.0f, 1.0f}), 1);
            break;
        case End::SecondClick:
            Tap(CardAt(kWarrior));
            break;
        case End::TapOnAnotherCard:
            // The 150 gold also covers the villager's 25, so this click can take over the
            // placement and is not refused for want of gold.
            Tap(CardAt(kVillager));
            break;
    }
    // Counts warriors only. That the villager is merely picked up and not placed shows in the
    // unchanged gold and the missing placement sound.
    EXPECT_EQ(Groups("warrior"), c.placed ? 1 : 0);
    EXPECT_EQ(gm().gold, c.goldAfter);
    EXPECT_EQ(gm().isPlacingCharacter, c.stillPlacing);
    EXPECT_EQ(PlaceSounds(), c.placed ? 1 : 0);
    if (c.placed) {
        GroupBehaviour& group = *h.world().FindFirst<GroupBehaviour>();
        EXPECT_NEAR(group.transform().position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(group.transform().position().y, 1.0f, 1e-3f);
    }
    // The sprite and scale are checked as soon as the input is done, but `enabled` only after one
    // more frame.
    if (!c.stillPlacing) {
        EXPECT_EQ(gm().mainCursor->sprite(), gm().defaultCursor);
        EXPECT_FLOAT_EQ(gm().mainCursor->transform().localScale().x, 1.0f);
        h.Step();
        EXPECT_FALSE(gm().mainCursor->enabled()) << "the plain arrow is the system pointer's";
    } else {
        EXPECT_EQ(gm().index, kVillager);
        EXPECT_EQ(gm().mainCursor->sprite(), gm().cursorGraphics[kVillager]);
    }
}

// Only the tap on the field pays: 150 - 55 = 95. The other ends must leave all 150.
INSTANTIATE_TEST_SUITE_P(
    Warrior, ClickPlacementEnds,
    ::testing::Values(ClickCase{"TapOnTheFieldPlacesItThere", End::TapOnTheField, "warrior", 95, false},
                      ClickCase{"EscapeCancels", End::Escape, nullptr, 150, false},
                      ClickCase{"RightButtonCancels", End::RightButton, nullptr, 150, false},
                      ClickCase{"SecondClickOnTheCardCancels", End::SecondClick, nullptr, 150, false},
                      ClickCase{"ClickOnAnotherCardPlacesThatOneInstead", End::TapOnAnotherCard, nullptr, 150,
                                true}),
    CaseName());

// The cost is tested twice in a click placement: 60 gold covers the warrior's 55 at the card, but
// the 10 left at the tap on the field do not, and that second test is the one that warns.
TEST_F(CardFixture, AClickPlacementTheFieldTapCannotPayForIsTakenAwayWithTheWarning) {
    gm().gold = 60;
    Tap(CardAt(kWarrior));
    ASSERT_TRUE(gm().isPlacingCharacter);
    gm().gold = 10;  // spent meanwhile
    Tap(Screen({-1.0f, 2.0f}));
    EXPECT_EQ(Groups("warrior"), 0);
    EXPECT_EQ(Count("GoldWarning"), 1);
    EXPECT_EQ(gm().gold, 10);
    EXPECT_FALSE(gm().isPlacingCharacter);
}

TEST_F(CardFixture, AClickOnACardThatCannotBePaidForStartsNothing) {
    gm().gold = 50;
    Tap(CardAt(kWarrior));
    EXPECT_FALSE(gm().isPlacingCharacter);
    EXPECT_EQ(gm().mainCursor->sprite(), gm().defaultCursor);
}

// Escape cancels a click placement but not a drag: the placing flag survives the key, and the
// release still places the warrior.
TEST_F(CardFixture, EscapeDuringADragLeavesTheDragToItsEnd) {
    gm().gold = 150;
    DragCardTo(kWarrior, {1.0f, 0.0f});
    Key(reef::Key::Escape);
    EXPECT_TRUE(gm().isPlacingCharacter);
    Release();
    EXPECT_EQ(Groups("warrior"), 1);
}

// Seven cards have the indices 0 to 6, so 7 is the first past the end and -1 the last before the
// start. With 500 gold, more than any card costs, money cannot be the reason for the refusal.
TEST_F(CardFixture, APlacementAskedForACardThatDoesNotExistIsLoggedAndIgnored) {
    gm().gold = 500;
    gm().PlaceCharacter(7);
    gm().PlaceCharacter(-1);
    EXPECT_FALSE(gm().isPlacingCharacter);
    EXPECT_EQ(h.log().Count("is not a card's index"), 2u);
    // A frame runs before the count, so a group that turned up only on the next frame would be
    // found too.
    h.Step();
    EXPECT_EQ(h.world().FindAll<GroupBehaviour>().size(), 0u);
}

}  // namespace
}  // namespace tidekeep::testing
