// The built-in player's decisions from a look of the test's own: which button of the front end it
// presses, the revive once, the least that starts a battle, where a cold press throws the most fish,
// where a wall goes across a band's way, when a bomb is lit, and the video closed only once it is over.
#include "game/autoplay/tactics.h"

#include <gtest/gtest.h>

#include <string>

namespace tidekeep::autoplay {
namespace {

using reef::Vec2;

/// A battle in its view: the castle on the left, the camera's field 20 x 10 units on 1800 x 900 pixels.
Sight Battle() {
    // The common ground of the battle tests, each of which changes only what it is about. With no
    // gold even the cheapest card, at 25, is out of reach, so buying cannot hide another decision.
    // The field's scale is 90 pixels to a unit.
    Sight s;
    s.frame = 1000;
    s.battle = s.battleView = s.started = true;
    s.battleId = 1;
    s.gold = 0;
    s.mana = 10;
    s.castleAt = {-6.6f, -0.4f};
    s.castleHealth = s.castleFullHealth = 30.0f;
    s.cursor = true;
    s.cursorAt = {-4.0f, 3.0f};
    s.fireSources = {{-4.0f, 3.0f}};
    s.cards = {{0, "villager", 25, {560, 80}}, {1, "warrior", 55, {720, 80}}, {4, "cannon", 200, {1040, 80}}};
    return s;
}

// By default a fish stands still and can be flicked. Tests pass a velocity where the lead or the
// way matters, and false where a flick must not be an answer.
SeenEnemy Fish(uint64_t id, Vec2 at, Vec2 velocity = {}, bool flickable = true) {
    SeenEnemy e;
    e.id = id;
    e.at = at;
    e.velocity = velocity;
    e.health = 2.0f;
    e.flickable = flickable;
    return e;
}

/// The hand's first press in `steps`: where the finger was last moved to before it.
Vec2 PressPoint(const std::vector<HandStep>& steps) {
    // Without a press the failure is recorded and the test goes on, since ASSERT cannot be used in
    // a function that returns a value. A press with no move before it gives the origin.
    Vec2 at{};
    for (const HandStep& s : steps) {
        if (s.kind == HandStep::Kind::MoveTo) at = s.to;
        if (s.kind == HandStep::Kind::Press) return at;
    }
    ADD_FAILURE() << "no press";
    return at;
}

/// Where the finger ends up.
Vec2 LastPoint(const std::vector<HandStep>& steps) {
    Vec2 at{};
    for (const HandStep& s : steps)
        if (s.kind == HandStep::Kind::MoveTo) at = s.to;
    return at;
}

TEST(Tactics, TheFrontEndsButtonsGoInOrderDialogsBeforeTheStartButton) {
    Sight s;
    // The start button is listed first and the expected one third, so the choice cannot come from
    // the order of the list. The label 不同意 also contains 同意, so a match on part of a label could
    // press the wrong one.
    s.buttons = {
        {"开始游戏", {1390, 560}}, {"不同意", {700, 100}}, {"同意", {1090, 102}}, {"排行榜", {1524, 396}}};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "tap 同意");
    EXPECT_EQ(PressPoint(p->steps), Vec2(1090, 102));
    s.buttons = {{"开始游戏", {1390, 560}}, {"排行榜", {1524, 396}}, {"退出游戏", {1524, 300}}};
    p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "tap 开始游戏");
    s.buttons = {
        {"排行榜", {1524, 396}}, {"退出游戏", {1524, 300}}, {"不同意", {700, 100}}, {"继续", {900, 500}}};
    EXPECT_FALSE(Decide(s, m, Mode::Full, {900, 450}))
        << "nothing it would not press as a player, nor a pause that is the watcher's";

    Sight paused = Battle();
    // Enough for every card, so there is something to buy: the refusal below then comes from the
    // pause panel and not from an empty purse.
    paused.gold = 500;
    paused.pausePanel = true;
    paused.buttons = {{"继续", {900, 500}}};
    EXPECT_FALSE(Decide(paused, m, Mode::Full, {900, 450})) << "it waits while the battle is held";
    paused.pausePanel = false;
    EXPECT_TRUE(Decide(paused, m, Mode::Full, {900, 450})) << "and buys once it goes on";
}

TEST(Tactics, AButtonThatStaysAfterThreeTapsIsLeftAlone) {
    Sight s;
    s.buttons = {{"开始游戏", {1390, 560}}};
    Memory m;
    // Each call to Decide counts as a tap in the memory, though nobody carries out the plan here.
    // The button stays on show with 60 frames between looks, and the fourth look gives nothing.
    // The count belongs to the label, so 同意 is still free.
    for (int i = 0; i < 3; ++i) {
        std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->name, "tap 开始游戏");
        s.frame += 60;
    }
    EXPECT_FALSE(Decide(s, m, Mode::Full, {900, 450})) << "it does nothing: a player stops pressing it";
    s.buttons.push_back({"同意", {1090, 102}});
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "tap 同意") << "another button still gets its tap";

    // A button that goes when tapped is tapped whenever it comes back.
    Memory fresh;
    // Six rounds are twice the limit of three. The look without buttons between them matters: it
    // is how the memory learns that the tap worked.
    for (int i = 0; i < 6; ++i) {
        s.buttons = {{"确认", {900, 240}}};
        p = Decide(s, fresh, Mode::Full, {900, 450});
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->name, "tap 确认");
        s.buttons.clear();
        EXPECT_FALSE(Decide(s, fresh, Mode::Full, {900, 450}));
    }
}

TEST(Tactics, TheReviveIsPressedOnceABattle) {
    Sight s = Battle();
    s.over = s.gameOverShown = true;
    s.buttons = {{"复活", {750, 300}}, {"重新开始", {1050, 300}}};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "tap 复活");
    // Same sight and same memory, so the earlier decision alone rules out the revive. The restart
    // button beside it is not taken as a substitute.
    EXPECT_FALSE(Decide(s, m, Mode::Full, {900, 450})) << "a second loss, or the video failed: no more";
    // A new memory, so that this refusal comes from the mode and not from a revive already used.
    Memory fresh;
    EXPECT_FALSE(Decide(s, fresh, Mode::Start, {900, 450})) << "the starter does nothing after the start";
}

TEST(Tactics, TheStarterDropsOneVillagerOnASpotAndThenDoesNothing) {
    Sight s = Battle();
    s.started = false;
    // Six times the villager's price of 25, so money is not what stops the starter from buying a
    // second one.
    s.gold = 150;
    s.workplaces = {{SeenWorkplace::Kind::Spot, {-2.0f, -3.0f}, false}};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Start, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "buy a villager for a spot");
    EXPECT_EQ(PressPoint(p->steps), Vec2(560, 80)) << "the villager's card";
    EXPECT_EQ(LastPoint(p->steps), s.ToScreen({-2.0f, -3.0f})) << "dropped on the gem";
    // A fish within reach and a second free spot are both things to act on, and the gold is still
    // there. Only the remembered purchase and the mode hold the player back.
    s.enemies = {Fish(1, {-5.0f, 0.0f})};
    s.workplaces.push_back({SeenWorkplace::Kind::Spot, {2.0f, 2.0f}, false});
    EXPECT_FALSE(Decide(s, m, Mode::Start, {900, 450})) << "one villager, nothing after it";
}

TEST(Tactics, TheVideoIsWatchedToItsEndThenClosed) {
    Sight s = Battle();
    s.videoShown = true;
    // A button that could be mistaken for a way out of the video; the plans expected below leave
    // it alone, first waiting and then pressing the close point.
    s.buttons = {{"继续", {900, 450}}};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "watch the video");
    // Until now the close point was unset, which is how the sight says that the video is still
    // running. Once set, it is also the exact point to press.
    s.videoClose = Vec2{1733, 837};
    p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "close the video");
    EXPECT_EQ(PressPoint(p->steps), Vec2(1733, 837));
}

TEST(Tactics, AColdPressGoesWhereItThrowsTheMostFishNearTheCastle) {
    Sight s = Battle();
    s.cursorOnFire = false;
    // Fish 2, 3 and 4 lie within 0.3 of (-1, 1), the latter two at about 0.28 and 0.22, so one
    // press reaches all three. Fish 1 is closer to the castle but alone: the number thrown
    // outweighs nearness.
    s.enemies = {Fish(1, {-3.0f, -2.0f}),  // alone, the nearest to the castle
                 Fish(2, {-1.0f, 1.0f}),  Fish(3, {-0.8f, 1.2f}),
                 Fish(4, {-1.2f, 0.9f}),  Fish(5, {-3.5f, 2.0f}, {}, false),  // a crab: no flick throws it
                 Fish(6, {8.0f, 0.0f})};                                      // far off
    const std::optional<Vec2> p = FlickPoint(s, s.ToScreen({-1.0f, 1.0f}));
    ASSERT_TRUE(p);
    EXPECT_LT(Vec2::Distance(*p, {-1.0f, 1.0f}), 0.35f) << "the crowd of three";

    s.enemies = {Fish(5, {-3.5f, 2.0f}, {}, false), Fish(6, {8.0f, 0.0f})};
    EXPECT_FALSE(FlickPoint(s, {900, 450})) << "nothing it could throw near the castle";
    s.enemies = {Fish(7, {-3.0f, 0.0f})};
    // The fish is about 3.6 from the castle and can be flicked, so this flag is the only reason
    // left to refuse it.
    s.enemies[0].doomed = true;
    EXPECT_FALSE(FlickPoint(s, {900, 450})) << "a flying or burning fish is done for already";
}

TEST(Tactics, NoPressGoesWhereTheControlsWouldTakeIt) {
    Sight s = Battle();
    // A fish under the speed button at the top: a press there would switch the speed, not throw it.
    const Vec2 under = s.ToWorld({1040, 830});
    s.enemies = {Fish(1, under)};
    // The castle is moved to 3 units left of the fish, so that the fish counts as near. The first
    // check proves the point is good before the control's area is added; the second refusal is
    // then due to that area alone.
    s.castleAt = under + Vec2{-3.0f, 0.0f};
    EXPECT_TRUE(FlickPoint(s, {900, 450}));
    // In screen pixels, and around the fish at (1040, 830): 990 to 1090 across and 790 to 870 up.
    s.uiAreas = {{{990, 790}, {1090, 870}}};
    EXPECT_FALSE(FlickPoint(s, {900, 450}));
    s.cursorOnFire = true;
    s.fuel = 1.0f;
    s.enemies[0].velocity = {-1.0f, 0.0f};
    Memory m;
    // Finding no wall is a fair answer here. If there is one, both its ends must be clear of the
    // controls, as the press falls on the first and the drag ends on the second.
    if (const std::optional<WallStroke> w = WallAhead(s, m, {900, 450})) {
        EXPECT_FALSE(s.OverUi(s.ToScreen(w->from))) << "its press";
        EXPECT_FALSE(s.OverUi(s.ToScreen(w->to)));
    }
}

TEST(Tactics, AColdPressLeadsAMovingFish) {
    Sight s = Battle();
    s.enemies = {Fish(1, {0.0f, 0.0f}, {-1.5f, 0.0f})};
    // The finger starts about 8.9 units away, some 805 pixels, which takes it about 33 frames at
    // 25 pixels a frame. The fish swims on to the left meanwhile, so a press at its present place
    // would miss.
    const Vec2 far = s.ToScreen({8.0f, 4.0f});
    const std::optional<Vec2> p = FlickPoint(s, far);
    ASSERT_TRUE(p);
    EXPECT_LT(p->x, -0.3f) << "where the fish will be when the finger gets there";
    EXPECT_NEAR(p->y, 0.0f, 1e-4f);
}

TEST(Tactics, AWallGoesAcrossTheWayOfTheFishNearestTheCastleBetweenItAndTheCastle) {
    Sight s = Battle();
    s.cursorOnFire = true;
    s.fuel = 1.0f;
    // Both swim left; fish 1 is about 8.7 from the castle and fish 2 about 10.7, so the first wall
    // is for fish 1.
    s.enemies = {Fish(1, {2.0f, 1.0f}, {-1.0f, 0.0f}), Fish(2, {4.0f, -1.0f}, {-1.0f, 0.0f})};
    Memory m;
    const std::optional<WallStroke> w = WallAhead(s, m, s.ToScreen(s.fireSources[0]));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->fish, 1u);
    // The fish moves along x alone, so a stroke across its way has the same x at both ends, and
    // its middle keeps the fish's y of 1.
    const Vec2 mid = (w->from + w->to) * 0.5f;
    EXPECT_LT(mid.x, 2.0f - 0.5f) << "ahead of the fish";
    EXPECT_GT(mid.x, s.castleAt.x) << "short of the castle";
    EXPECT_NEAR(mid.y, 1.0f, 0.01f);
    EXPECT_NEAR(w->from.x, w->to.x, 0.01f) << "across its way";
    EXPECT_GT(Vec2::Distance(w->from, w->to), 2.0f) << "as wide as a band";

    // A band that has its wall is left to walk into it: the next one gets the next wall.
    m.walledUntil[1] = s.frame + 100;
    const std::optional<WallStroke> next = WallAhead(s, m, s.ToScreen(s.fireSources[0]));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->fish, 2u);
    // And so is one that walks into a wall laid already.
    m.walledUntil.clear();
    // The memory is empty again, so fish 1 is passed over only because a wall already stands on
    // its way, at the middle of the first stroke.
    s.fireWalls = {mid};
    const std::optional<WallStroke> laid = WallAhead(s, m, s.ToScreen(s.fireSources[0]));
    ASSERT_TRUE(laid);
    EXPECT_EQ(laid->fish, 2u);
}

TEST(Tactics, AWallStrokeStartsClearOfAFriendlyGroupThatThePressWouldPickUp) {
    Sight s = Battle();
    s.cursorOnFire = true;
    s.fuel = 1.0f;
    s.enemies = {Fish(1, {2.0f, 0.0f}, {-1.0f, 0.0f})};
    Memory m;
    const std::optional<WallStroke> w = WallAhead(s, m, {900, 450});
    ASSERT_TRUE(w);
    // The friend is put exactly where the first stroke began, so the test holds wherever WallAhead
    // chooses to start. The second stroke has to begin more than 0.75 away from it.
    s.friends = {w->from};
    const std::optional<WallStroke> clear = WallAhead(s, m, {900, 450});
    ASSERT_TRUE(clear);
    EXPECT_GT(Vec2::Distance(clear->from, s.friends[0]), 0.75f);
}

TEST(Tactics, ABombIsLitWhenAFishWillBeInItsBlast) {
    Sight s = Battle();
    s.bombs = {{0.0f, 0.0f}};
    s.enemies = {Fish(1, {2.5f, 0.0f}, {-1.0f, 0.0f})};  // 0.5 from it when it goes off
    EXPECT_TRUE(BombToLight(s));
    // Same place and speed as before with the direction turned round, so it is the place the fish
    // is heading for that counts and not its distance now.
    s.enemies = {Fish(1, {2.5f, 0.0f}, {1.0f, 0.0f})};  // swimming away
    EXPECT_FALSE(BombToLight(s));
    // Heading for the bomb, but by the same reckoning of 2 units swum it would still be 7 away.
    s.enemies = {Fish(1, {9.0f, 0.0f}, {-1.0f, 0.0f})};  // far off
    EXPECT_FALSE(BombToLight(s));
}

TEST(Tactics, TheBurningCursorLightsTheBombBeforeLayingWalls) {
    Sight s = Battle();
    s.cursorOnFire = true;
    s.fuel = 1.0f;
    s.bombs = {{0.0f, 0.0f}};
    // Beside the bomb, moving and open to a flick, so this fish also invites a wall or a flick.
    // The bomb has to come before both.
    s.enemies = {Fish(1, {0.5f, 0.0f}, {-1.0f, 0.0f})};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "light a bomb");
    EXPECT_EQ(PressPoint(p->steps), s.ToScreen({0.0f, 0.0f}));
    // Only the fire is taken away. The bomb and the fish remain, and the same fish now gets a
    // flick.
    s.cursorOnFire = false;
    p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "flick") << "a cold cursor cannot light it";
}

TEST(Tactics, AnIdleVillagerIsCarriedToAFreeGemBeforeANewOneIsBought) {
    Sight s = Battle();
    // Enough for a new villager at 25, so carrying the idle one is a matter of preference and not
    // of being unable to pay.
    s.gold = 100;
    s.workplaces = {{SeenWorkplace::Kind::Spot, {-2.0f, -3.0f}, false}};
    s.villagers = {{{1.0f, 2.0f}, false}};
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "carry a villager");
    EXPECT_EQ(PressPoint(p->steps), s.ToScreen({1.0f, 2.0f}));
    EXPECT_EQ(LastPoint(p->steps), s.ToScreen({-2.0f, -3.0f}));

    // A gem by a fish is no place for a villager.
    Memory fresh;
    // The fish is 0.5 from the only gem. Flick and wall are closed off as well, yet some plan must
    // still come out; which one is left open, as long as it does not carry the villager there.
    s.enemies = {Fish(1, {-2.5f, -3.0f}, {-1.0f, 0.0f}, false)};
    s.cursorOnFire = true;  // no flick
    s.fuel = 0.0f;          // no wall
    p = Decide(s, fresh, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_NE(p->name, "carry a villager");
}

TEST(Tactics, ItFetchesFireForFishAFlickCannotThrowAndWaitsColdForCrowds) {
    Sight s = Battle();
    s.enemies = {Fish(1, {8.0f, 0.0f}, {-1.0f, 0.0f}, false)};  // a crab, far off yet
    Memory m;
    std::optional<Plan> p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "fetch fire");
    EXPECT_EQ(LastPoint(p->steps), s.ToScreen(s.fireSources[0]));
    // With no gold either, there is nothing left to do, and the result is no plan at all.
    s.mana = 0;
    EXPECT_FALSE(Decide(s, m, Mode::Full, {900, 450})) << "no fire without mana";

    s.mana = 10;
    // Only the last flag differs from the fish that sent the hand for fire: one that a flick can
    // throw is worth waiting for with a cold cursor.
    s.enemies = {Fish(1, {8.0f, 0.0f}, {-1.0f, 0.0f}, true)};  // a school of minnows, far off yet
    p = Decide(s, m, Mode::Full, {900, 450});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "wait cold for a crowd");
    EXPECT_LT(s.ToWorld(LastPoint(p->steps)).x, 0.0f) << "in front of the castle, not in the fire";
}

TEST(Tactics, TheHandTapsAndDragsWithAPressHeldOnThePoint) {
    // PressPoint gives the last move before the press, so these checks also show that the hand
    // moves first and presses after. The release comes last, so no plan leaves the button held.
    const std::vector<HandStep> tap = Tap({100, 200});
    EXPECT_EQ(PressPoint(tap), Vec2(100, 200));
    EXPECT_EQ(tap.back().kind, HandStep::Kind::Release);
    const std::vector<HandStep> drag = Drag({100, 200}, {500, 600});
    EXPECT_EQ(PressPoint(drag), Vec2(100, 200));
    EXPECT_EQ(LastPoint(drag), Vec2(500, 600));
    EXPECT_EQ(drag.back().kind, HandStep::Kind::Release);
}

}  // namespace
}  // namespace tidekeep::autoplay
