// UnitButtonComponent: a card takes its catalogue entry before the first frame and writes its name and
// costs, shows exactly one of its two looks by what the player can pay for, and puts its description on
// the shared panel; a card whose name is in no entry is left as the scene set it.
#include "game/battle/unit_button_component.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/battle/card_fixture.h"
#include "tests/support/assemble.h"

namespace tidekeep::testing {
namespace {

// Card i is held against catalogue entry i, so the equal sizes are asserted first to keep the
// index within both lists. Adding a unit to one without the other, or in another order, fails
// here.
TEST_F(CardFixture, EachCardTakesItsEntryAndWritesItsNameAndCosts) {
    ASSERT_EQ(refs.cards.size(), gm().GameUnits.size());
    for (size_t i = 0; i < refs.cards.size(); ++i) {
        const Unit& unit = gm().GameUnits[i];
        UnitButtonComponent& c = card(static_cast<int32_t>(i));
        SCOPED_TRACE(unit.Name);
        EXPECT_EQ(c.unitName, unit.Name) << "the cards stand in catalogue order";
        ASSERT_TRUE(c.currentUnit.has_value());
        EXPECT_EQ(c.currentUnit->Description, unit.Description);
        EXPECT_EQ(c.unitNameText->text, unit.Name);
        EXPECT_EQ(c.unitGoldCostText->text, std::to_string(unit.GoldCost));
        EXPECT_EQ(c.unitManaCostText->text, "0");
        // The button image has to be the one on the card's own object.
        EXPECT_EQ(c.currentButtonImage.Get(), c.owner().Get<reef::Image>());
    }
}

// ShowCost(true) writes the text and shows the panel, while ShowCost(false) only hides it. The
// giant's card is therefore asked to hide after the bomb's: if hiding wrote too, the giant's text
// would replace the bomb's.
TEST_F(CardFixture, TheDescriptionPanelShowsTheCardsTextAndKeepsItWhenHidden) {
    ASSERT_FALSE(gm().UnitDescription->activeFlag()) << "hidden before the first frame";
    card(kBomb).ShowCost(true);
    EXPECT_TRUE(gm().UnitDescription->activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "当敌人在附近大半径范围内造成高伤害时会引爆的炸药");
    card(kBomb).ShowCost(false);
    EXPECT_FALSE(gm().UnitDescription->activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "当敌人在附近大半径范围内造成高伤害时会引爆的炸药");
    card(kGiant).ShowCost(false);
    EXPECT_EQ(gm().UnitDescriptionText->text, "当敌人在附近大半径范围内造成高伤害时会引爆的炸药")
        << "hiding writes nothing";
}

// Builds an extra card whose name matches no unit, with every reference filled in, so that
// whatever stays unchanged does so for want of an entry and not for want of a target to write to.
TEST_F(CardFixture, ACardWithoutACatalogueEntryIsLeftAsTheSceneSetIt) {
    reef::Transform& hud = refs.hud->transform();
    UnitButtonComponent& stray = reef::testing::Assemble(h.world(), [&]() -> UnitButtonComponent& {
        reef::RectTransform& rt = reef::CreateUiObject(hud, "StrayCard");
        rt.owner().Add<reef::Image>();
        auto label = [&](const char* name, const char* text) {
            reef::Text& t = reef::CreateUiObject(rt.transform(), name).owner().Add<reef::Text>();
            t.text = text;
            return &t;
        };
        reef::GameObject& on = reef::CreateUiObject(rt.transform(), "On").owner();
        reef::GameObject& off = reef::CreateUiObject(rt.transform(), "Off").owner();
        // Both looks start switched off, a state that a card with an entry does not keep, so
        // switching either one on would be noticed.
        on.SetActiveFlag(false);
        off.SetActiveFlag(false);
        UnitButtonComponent& c = rt.owner().Add<UnitButtonComponent>();
        c.unitName = "kraken";
        // The labels start with texts of their own, which shows whether the card overwrote them.
        c.unitNameText = label("Name", "name");
        c.unitGoldCostText = label("Gold", "gold");
        c.unitManaCostText = label("Mana", "mana");
        c.availableIcon = &on;
        c.unavailableIcon = &off;
        return c;
    });
    // More than the dearest card's 200, so a card with an entry would show itself as affordable.
    gm().gold = 1000;
    h.Step(2);
    EXPECT_FALSE(stray.currentUnit.has_value());
    EXPECT_EQ(stray.unitNameText->text, "name");
    EXPECT_EQ(stray.unitGoldCostText->text, "gold");
    EXPECT_FALSE(stray.availableIcon->activeFlag()) << "no availability switching";
    EXPECT_FALSE(stray.unavailableIcon->activeFlag());
    stray.ShowCost(true);
    EXPECT_FALSE(gm().UnitDescription->activeFlag()) << "no description";
}

// Steps one battle through several purses, so each look must be able to switch back as well as on.
TEST_F(CardFixture, TheTwoLooksFollowGoldAndMana) {
    struct Case {
        int32_t gold, mana;
        bool villager, defender;
    };
    // 25 and 130 are the exact costs of the two cards, and 24 is one short of the cheaper. In the
    // fourth row the gold suffices for both, but -1 mana is below their mana cost of 0, so both
    // turn unavailable.
    const Case cases[] = {{25, 0, true, false},
                          {24, 0, false, false},
                          {130, 0, true, true},
                          {130, -1, false, false},
                          {0, 0, false, false}};
    for (const Case& c : cases) {
        gm().gold = c.gold;
        gm().mana = c.mana;
        // The looks follow the purse on a frame, so each case needs its own step before the icons
        // are read.
        h.Step();
        EXPECT_EQ(card(kVillager).availableIcon->activeFlag(), c.villager) << c.gold << "/" << c.mana;
        EXPECT_EQ(card(kVillager).unavailableIcon->activeFlag(), !c.villager) << c.gold << "/" << c.mana;
        EXPECT_EQ(card(kDefender).availableIcon->activeFlag(), c.defender) << c.gold << "/" << c.mana;
        EXPECT_EQ(card(kDefender).unavailableIcon->activeFlag(), !c.defender) << c.gold << "/" << c.mana;
    }
}

}  // namespace
}  // namespace tidekeep::testing
