// The card row as a player meets it: seven thumb-sized cards in catalogue order on the sand below the
// field, each with the unit's picture, name and costs; the description while the pointer rests on a card
// (or a finger holds it) and while it is dragged; every card's group doing what it is for once placed;
// and the card bench played from an input log: a villager put on a spot brings the first mana, which
// starts the battle, and a drop that cannot be paid for changes nothing.
#include "game/scenes/card_row.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/input/scripted_input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/battle_trace.h"
#include "game/cursor/bomb_factory.h"
#include "game/presentation/sorting_order.h"
#include "game/scenes/spine_scene.h"
#include "game/units/canon.h"
#include "game/units/patrol.h"
#include "game/units/ressource_spot.h"
#include "game/units/villager.h"
#include "tests/game/battle/card_fixture.h"
#include "tests/game/scenes/front_end_kit.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;

using CardRowTest = CardFixture;

reef::UiRect RectOf(const reef::GameObject& obj) {
    return obj.Get<reef::RectTransform>()->canvasRect();
}

const reef::GameObject& Child(const reef::GameObject& card, const char* name) {
    for (const reef::Transform* t : card.transform().children())
        if (t->owner().name() == name) return t->owner();
    ADD_FAILURE() << card.name() << " has no " << name;
    return card;
}

TEST_F(CardRowTest, SevenThumbSizedCardsInCatalogueOrderOnTheSandBelowTheField) {
    const char* const titles[] = {"转换装置", "渔网", "雷电法网", "α射线塔", "大炮", "炸药", "独角兽"};
    ASSERT_EQ(refs.cards.size(), 7u);
    ASSERT_EQ(gm().UnitsButton.size(), 7u);
    for (size_t i = 0; i < refs.cards.size(); ++i) {
        const reef::GameObject& c = *refs.cards[i];
        SCOPED_TRACE(c.name());
        EXPECT_EQ(gm().UnitsButton[i], refs.cards[i]);
        EXPECT_EQ(c.name(), "Card_" + gm().GameUnits[i].Name);
        EXPECT_EQ(gm().charactersToPlace[i].unitName, gm().GameUnits[i].Name);
        const reef::UiRect r = RectOf(c);
        EXPECT_GE(r.width(), 110.0f);
        EXPECT_GE(r.height(), 110.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max.y, 150.0f) << "on the sand, under the field where units fight";
        if (i > 0) {
            EXPECT_GT(r.min.x, RectOf(*refs.cards[i - 1]).max.x) << "cards do not overlap";
        }
        EXPECT_EQ(Child(c, "Picture").Get<reef::Image>()->sprite, gm().cursorGraphics[i]);
        EXPECT_EQ(Child(c, "Title").Get<reef::Text>()->text, titles[i]);
        EXPECT_TRUE(c.Get<reef::Image>()->takesPointer);
    }
    const reef::UiRect first = RectOf(*refs.cards.front()), last = RectOf(*refs.cards.back());
    EXPECT_NEAR((first.min.x + last.max.x) * 0.5f, 900.0f, 0.5f) << "centred";
    gm().UnitDescription->SetActiveFlag(true);
    EXPECT_GE(RectOf(*gm().UnitDescription).min.y, first.max.y) << "the description stands above the row";
}

TEST_F(CardRowTest, TheDescriptionShowsWhileThePointerRestsOnACard) {
    reef::GameObject& panel = *gm().UnitDescription;
    Move(CardAt(kGiant));
    h.Step();
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "雷电法网：固定圆圈范围内移动");
    Move(CardAt(kDefender));
    h.Step();
    EXPECT_EQ(gm().UnitDescriptionText->text, "α射线塔：两点之间快速移动");
    Move(Screen({0, 2}));
    h.Step();
    EXPECT_FALSE(panel.activeFlag());
}

TEST_F(CardRowTest, OnATouchScreenTheDescriptionShowsWhileTheFingerHoldsTheCard) {
    reef::GameObject& panel = *gm().UnitDescription;
    gm().gold = 0;  // a hold that ends in a click buys nothing
    Move(CardAt(kCannon));
    Down(CardAt(kCannon));
    h.Step();
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "远距离武器");
    h.Step(30);
    EXPECT_TRUE(panel.activeFlag());
    Up(CardAt(kCannon));
    h.Step();
    EXPECT_FALSE(panel.activeFlag()) << "the finger lifted";
}

TEST_F(CardRowTest, TheDraggedCardsDescriptionStaysUpUntilTheDrop) {
    reef::GameObject& panel = *gm().UnitDescription;
    DragCardTo(kWarrior, {1, 1});
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "渔网：三点之间循环移动");
    Move(CardAt(kBomb));  // passing over another card
    h.Step();
    Move(Screen({2, 0}));
    h.Step();
    EXPECT_TRUE(panel.activeFlag());
    EXPECT_EQ(gm().UnitDescriptionText->text, "渔网：三点之间循环移动");
    Release();
    EXPECT_FALSE(panel.activeFlag());
}

// Every card's group, dropped on the field of the spine, does what it is for.
TEST(CardGroupsOnTheField, EachDoesWhatItIsFor) {
    ConfigNumber::ResetModifiers();
    reef::testing::Harness h{7, 1.0f / 60.0f};
    RegisterSpineScene(h.engine());
    ASSERT_TRUE(h.engine().LoadSceneImmediately("spine"));
    h.Step();
    GM& gm = *GM::Instance;
    gm.gold = 2000;
    const Vec2 drops[] = {{-1, 3}, {1, 2}, {0, 0}, {3, -1}, {-2, -2}, {1, -2}, {0, 0}};
    std::vector<reef::Ref<reef::GameObject>> groups;
    for (int32_t i = 0; i < 7; ++i) {
        gm.index = i;
        const reef::Vec3 s = h.engine().render().mainCamera()->WorldToScreen({drops[i].x, drops[i].y, 0});
        h.engine().input().Push(reef::InputEvent::PointerMove({s.x, s.y}));
        h.Step();
        const size_t before = h.world().FindAll<GroupBehaviour>().size();
        const int32_t gold = gm.gold;
        gm.DropCharacter();
        EXPECT_EQ(gm.gold, gold - gm.GameUnits[i].GoldCost) << gm.GameUnits[i].Name;
        auto all = h.world().FindAll<GroupBehaviour>();
        ASSERT_EQ(all.size(), before + 1) << gm.GameUnits[i].Name;
        groups.emplace_back(&all.back()->owner());
    }
    h.StepSeconds(12.0);
    auto squad = [&](int i) -> reef::Transform& {
        return *groups[i]->Get<GroupBehaviour>()->unitsParent->Child(0);
    };
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(groups[i]) << gm.GameUnits[i].Name << " stays";
    // The net loops between its three flags round its drop point.
    EXPECT_LT(Vec2::Distance(squad(1).position().xy(), drops[1]), 2.0f);
    EXPECT_EQ(squad(1).owner().Get<Patrol>()->patrolSpots.size(), 3u);
    // The thunder net circles the castle.
    const Vec2 castleAt = Castle::Instance->transform().position().xy();
    EXPECT_NEAR(Vec2::Distance(squad(2).position().xy(), castleAt), 2.7f, 0.45f);
    // The ray tower runs up and down through its drop point.
    EXPECT_NEAR(squad(3).position().x, drops[3].x, 1e-3f);
    EXPECT_LE(std::abs(squad(3).position().y - drops[3].y), 1.9f + 1e-3f);
    // The cannon and the bomb factory stand where they were dropped.
    EXPECT_NEAR(squad(4).position().x, drops[4].x, 1e-3f);
    EXPECT_NE(squad(4).owner().Get<Canon>(), nullptr);
    EXPECT_NEAR(squad(5).position().y, drops[5].y, 1e-3f);
    EXPECT_NE(squad(5).owner().Get<BombFactory>(), nullptr);
    // The unicorn ran to the castle (there is no princess in the spine) and is gone with its group.
    EXPECT_FALSE(groups[6]);
}

// The card bench played from an input log, as `tidekeep --scene cards --input` plays it.
constexpr const char* kBenchLog =
    R"(# The card bench: a villager put on the spot in front of the castle starts the battle.
1   pointer 700 450
10  pointer 390 74 down    # the villager's card: 25 of the 150 gold
12  pointer 392 110        # past the drag threshold: the ghost shows
14  pointer 530 350
16  pointer 549 576        # over the first resource spot
18  pointer 549 576 up     # the drop
# Later, with less than 200 gold, the cannon is dragged out and refused.
300 pointer 1070 74 down
302 pointer 1070 120
304 pointer 1300 450
306 pointer 1300 450 up
)";

TEST(CardBench, AVillagerOnASpotBringsTheFirstManaThatStartsTheBattle) {
    ConfigNumber::ResetModifiers();
    reef::testing::Harness h{7, 1.0f / 60.0f};
    reef::ScriptedInput script;
    ASSERT_TRUE(script.LoadLog(kBenchLog).empty());
    h.engine().input().SetSource(&script);
    testing::AnswerTheIdentityCheck(h.engine());
    RegisterCardBenchScene(h.engine());
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kCardBenchScene));

    // The log's points are the villager's and the cannon's cards and the first spot.
    const GM& gm = *GM::Instance;
    auto cardAt = [&](size_t i) { return gm.UnitsButton[i]->Get<reef::RectTransform>()->canvasRect(); };
    EXPECT_TRUE(cardAt(0).Contains({390, 74}));
    EXPECT_TRUE(cardAt(4).Contains({1070, 74}));
    RessourceSpot* spot = nullptr;
    for (RessourceSpot* s : h.world().FindAll<RessourceSpot>())
        if (!spot || s->transform().position().y > spot->transform().position().y) spot = s;
    ASSERT_NE(spot, nullptr);
    const reef::Vec3 spotOnScreen =
        h.engine().render().mainCamera()->WorldToScreen(spot->transform().position());
    EXPECT_NEAR(spotOnScreen.x, 549.0f, 1.0f);
    EXPECT_NEAR(spotOnScreen.y, 576.0f, 1.0f);
    const reef::Ref<RessourceSpot> firstSpot(spot);

    std::vector<nlohmann::json> trace(1);
    for (uint64_t tick = 1; tick <= 320; ++tick) {
        h.Step();
        if (tick == 1) testing::OpenTheBattleView();
        trace.push_back(nlohmann::json::parse(BattleTraceLine(h.engine(), tick)));
    }
    EXPECT_EQ(trace[9]["gold"], 150);
    EXPECT_EQ(trace[9]["started"], false);
    EXPECT_EQ(trace[15]["placing"], true) << "mid-drag";
    EXPECT_EQ(trace[18]["gold"], 125) << "the villager paid for";
    EXPECT_EQ(trace[18]["groups"], 1);
    EXPECT_EQ(trace[18]["villagers"], 1);
    EXPECT_EQ(trace[18]["placing"], false);

    // The first tick is the battle's first mana: the castle starts the battle in that frame.
    uint64_t firstTick = 0;
    for (uint64_t t = 19; t < trace.size() && !firstTick; ++t)
        if (trace[t]["mana"].get<int>() > 0) firstTick = t;
    ASSERT_GT(firstTick, 18u);
    EXPECT_LE(firstTick, 21u) << "the villager stands on the spot";
    EXPECT_EQ(trace[firstTick - 1]["started"], false);
    EXPECT_EQ(trace[firstTick]["started"], true);
    EXPECT_EQ(trace[firstTick]["gold"], 135);

    // Each later tick raises the gold by the spot's 10 (the castle's income comes on top, 15 at a time).
    int ticks = 1;
    for (uint64_t t = firstTick + 1; t < 300; ++t) {
        const int rise = trace[t]["gold"].get<int>() - trace[t - 1]["gold"].get<int>();
        EXPECT_TRUE(rise == 0 || rise == 10 || rise == 15 || rise == 25) << "tick " << t << ": " << rise;
        if (rise == 10 || rise == 25) ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "a tick every 2 s and a step";
    ASSERT_TRUE(firstSpot);
    EXPECT_EQ(firstSpot->hp, 2);

    // The villager working the spot is drawn over its gem; so is any unit anywhere on the screen (the
    // highest a unit's order by height goes is the screen's top edge, 4.5 above the middle).
    const auto villagers = h.world().FindAll<Villager>();
    ASSERT_EQ(villagers.size(), 1u);
    const SortingOrder* villagerOrder = villagers[0]->owner().Get<SortingOrder>();
    ASSERT_NE(villagerOrder, nullptr);
    const reef::SpriteRenderer* gem = nullptr;
    for (const reef::Transform* t : firstSpot->transform().children())
        if (t->owner().name() == "Look") gem = t->owner().Get<reef::SpriteRenderer>();
    ASSERT_NE(gem, nullptr);
    EXPECT_GT(villagerOrder->sprite->sortOrder(), gem->sortOrder());
    EXPECT_LT(gem->sortOrder(), SortingOrder::OrderFor(5.0f));

    // The cannon's drop with less than its 200 gold changes nothing.
    const int before = trace[299]["gold"].get<int>();
    ASSERT_LT(before, 200);
    EXPECT_EQ(trace[304]["placing"], true);
    EXPECT_EQ(trace[306]["gold"], before);
    EXPECT_EQ(trace[306]["groups"], 1) << "only the villager's";
    EXPECT_EQ(trace[306]["placing"], false);
    EXPECT_EQ(trace[306]["cards"][4], false);
}

}  // namespace
}  // namespace tidekeep::testing
