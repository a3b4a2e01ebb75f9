// The game manager: economy and score, the battle's states, the lose sequence, revive and restart, the
// L and R keys, the tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/music_manager.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

// One row of the score table. `line` is the text the player reads and may carry a fraction;
// `leaderboard` is the value submitted, which drops the fraction and stops at the largest 32-bit
// integer.
struct ScoreCase {
    int32_t gold;
    int32_t kills;
    const char* line;
    double leaderboard;
};

class Score : public BattleFixture, public ::testing::WithParamInterface<ScoreCase> {};

// Sets the two totals directly instead of playing for them, so the formula is tested alone: 125 x
// 3 x 0.1 = 37.5, shown in full and cut to 37 for the leaderboard.
TEST_P(Score, IsGoldEarnedTimesKillsTimesATenth) {
    const ScoreCase c = GetParam();
    Build();
    gm()._totalGoldThisGame = c.gold;
    gm()._totalEnemiesKilledThisGame = c.kills;
    EXPECT_EQ(GM::ScoreLine(gm().ScreenScore()), c.line);
    EXPECT_DOUBLE_EQ(gm().LeaderboardScore(), c.leaderboard);
}

// The rows cover a zero factor, a fraction, a whole result and products too large for 32 bits.
// 12345 x 1000 x 0.1 = 1234500 keeps its plain digits while 10^9 is written 1E+09, so the change
// to exponent form lies between the two.
INSTANTIATE_TEST_SUITE_P(
    Examples, Score,
    ::testing::Values(ScoreCase{0, 0, "分数: 0", 0.0}, ScoreCase{125, 3, "分数: 37.5", 37.0},
                      ScoreCase{100, 3, "分数: 30", 30.0}, ScoreCase{125, 0, "分数: 0", 0.0},
                      // 200,000 x 50,000 overflows 32 bits; taken wide it is 10^10, a score of 10^9.
                      ScoreCase{200000, 50000, "分数: 1E+09", 1.0e9},
                      // Beyond 32 bits the leaderboard value stays at the largest 32-bit integer.
                      ScoreCase{2000000000, 2000000000, "分数: 4E+17", 2147483647.0},
                      ScoreCase{12345, 1000, "分数: 1234500", 1234500.0}));

using GMTest = BattleFixture;

TEST_F(GMTest, GoldEarnedBeforeTheStartAndSpendingDoNotCount) {
    // Without mana the battle waits, which gives the test a time before the start in which to earn
    // gold and a kill.
    tuning.startMana = 0;
    Build();
    h.Step();
    gm().ChangeGold(40);
    gm().KillEnemy();
    EXPECT_FALSE(gm().startedGame);
    // The first mana is what starts the battle; the step gives the manager a frame in which to do
    // it.
    gm().ChangeMana(1);
    h.Step();
    ASSERT_TRUE(gm().startedGame);
    // The 40 gold and the kill above came before the start, so neither may appear in the totals
    // that make up the score.
    EXPECT_EQ(gm()._totalGoldThisGame, 0);
    EXPECT_EQ(gm()._totalEnemiesKilledThisGame, 0);
    const int32_t before = gm().gold;
    gm().ChangeGold(-30);
    gm().ChangeGold(25);
    // The purse takes both changes, -30 + 25 = -5, but the total takes only the 25: spending does
    // not lower the score.
    EXPECT_EQ(gm().gold, before - 5);
    EXPECT_EQ(gm()._totalGoldThisGame, 25);
    gm().ChangeGold(-1000);
    EXPECT_LT(gm().gold, 0) << "spending without checking may go below zero";
}

TEST_F(GMTest, StartGameRunsOnceAndStartsEverything) {
    tuning.startMana = 1;
    Build();
    h.Step();
    EXPECT_TRUE(gm().startedGame);
    EXPECT_TRUE(castle().startedGame);
    EXPECT_TRUE(resources().spawnObjects);
    EXPECT_EQ(MusicManager::instance->CurrentClip()->name, "music_battle_start");
    h.Step();
    EXPECT_EQ(waves().WaveNum(), 1);
    gm().StartGame();  // a second start must not start a second wave sequence
    // The wait ends half a second short of the full sum, so a single wave sequence is still at
    // wave 1 when it is over.
    h.StepSeconds(3 * 2.5 + 8 + 1 + tuning.waveDelay - 0.5);
    EXPECT_EQ(waves().WaveNum(), 1);
}

TEST_F(GMTest, DisplaysShowGoldAndMana) {
    tuning.startGold = 150;
    tuning.startMana = 7;
    // The modifier is static and is set before Build, so the new manager finds it when it starts:
    // 150 + 100 = 250 on the display.
    ConfigNumber::StartAddGold = 100;
    Build();
    h.Step();
    EXPECT_EQ(gm().goldDisplay->text, "250");
    EXPECT_EQ(gm().manaDisplay->text, "7");
}

TEST_F(GMTest, GameOverRunsTheLoseSequenceOnceAndSubmitsOnce) {
    StartBattle();
    // Totals set by hand give a known score: 125 x 3 x 0.1 = 37.5, which is shown as it is and
    // submitted as 37.
    gm()._totalGoldThisGame = 125;
    gm()._totalEnemiesKilledThisGame = 3;
    gm().GameOver();
    // The second call must change nothing; the single SendGrade entry checked below would
    // otherwise be two.
    gm().GameOver();
    EXPECT_EQ(gm()._scoreText->text, "分数: 37.5");
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.5f);
    EXPECT_EQ(MusicManager::instance->CurrentClip()->name, "music_lose");
    EXPECT_EQ(h.log().Count("SendGrade {grade=37}"), 1u);
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag());
    // 1.5 s of game time at half speed is 3 s of real time.
    h.StepSeconds(2.9);
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag());
    // 2.9 s stops just short of the 3 s mark and 0.2 s more steps over it, so the delay is held
    // from both sides without depending on an exact frame.
    h.StepSeconds(0.2);
    EXPECT_TRUE(gm().gameoverCanvas->activeFlag());
    EXPECT_TRUE(gm().aginBtn->activeFlag());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
}

TEST_F(GMTest, TheLoseSequencesTimeScalesHoldEvenWithLHeld) {
    StartBattle();
    // No KeyUp follows until the end of the test, so L counts as held through the slow motion, the
    // freeze and the revive.
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::L));
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f);
    gm().GameOver();
    // Several frames and not one, so that a manager still obeying L during the lose sequence would
    // have had time to put 5 back.
    h.Step(10);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.5f);
    h.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    h.Step(30);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f)
        << "the battle must stay frozen behind the game-over screen";
    gm().GameAgain();
    // The revive ends the lose sequence's hold on the time scale, and in the next frame the key is
    // obeyed again.
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f) << "L is still held";
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::L));
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

TEST_F(GMTest, OneReviveThenTheGameOverScreenComesWithoutTheReviveButton) {
    StartBattle();
    LoseTheBattle();
    EXPECT_TRUE(gm().aginBtn->activeFlag());

    gm().GameAgain();
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag());
    EXPECT_FALSE(gm().gameOver);
    EXPECT_TRUE(gm().isagain);
    EXPECT_FLOAT_EQ(castle().health, tuning.castleHealth);
    EXPECT_FALSE(castle().dead);
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);

    // `isagain` was set by the revive above, so the second loss brings the same screen without its
    // revive button.
    LoseTheBattle();
    EXPECT_FALSE(gm().aginBtn->activeFlag());
    // Counted by name alone, whatever the grade: each of the two losses submits its own score.
    EXPECT_EQ(h.log().Count("SendGrade"), 2u);
}

TEST_F(GMTest, AGameOverWhileWaitingEndsTheBattleToo) {
    // Without mana the battle does not start, so the lose sequence has to run while `startedGame`
    // is false.
    tuning.startMana = 0;
    Build();
    h.Step();
    gm().GameOver();
    EXPECT_TRUE(gm().gameOver);
    EXPECT_FALSE(gm().startedGame);
    h.StepSeconds(3.2);
    EXPECT_TRUE(gm().gameoverCanvas->activeFlag());
}

TEST_F(GMTest, GameRestartClearsTheModifiersAndReloads) {
    Build();
    h.Step();
    ConfigNumber::StartAddGold = 100;
    ConfigNumber::StartAddHp = 5;
    ConfigNumber::MuQianAttackSpeed = 2.0f;
    ConfigNumber::WanKuangShouYi = 1;
    // Being logged in is no modifier of the run and must outlast the restart. The flag is static,
    // so the last line of the test sets it back by hand.
    ConfigNumber::IsLogin = true;
    // A reef::Ref reads false once its object is gone, so `old` tells a rebuilt scene from the
    // same manager carried on.
    reef::Ref<GM> old = GM::Instance;
    gm().GameRestart();
    h.Step();
    EXPECT_FALSE(old);
    ASSERT_TRUE(GM::Instance);
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(ConfigNumber::StartAddHp, 0);
    EXPECT_EQ(ConfigNumber::MuQianAttackSpeed, 0.0f);
    EXPECT_EQ(ConfigNumber::WanKuangShouYi, 0);
    EXPECT_TRUE(ConfigNumber::IsLogin);
    // The plain starting gold: the 100 was cleared before the new manager could add it.
    EXPECT_EQ(gm().gold, tuning.startGold);
    ConfigNumber::IsLogin = false;
}

TEST_F(GMTest, TheRKeyReloadsAndKeepsTheModifiers) {
    Build();
    h.Step();
    ConfigNumber::StartAddGold = 100;
    ConfigNumber::StartAddHp = 5;
    reef::Ref<GM> old = GM::Instance;
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::R));
    h.Step(2);
    EXPECT_FALSE(old);
    ASSERT_TRUE(GM::Instance);
    // Unlike GameRestart, the key leaves the static modifiers alone, so the new battle applies
    // them again: 100 more gold and 5 more castle health.
    EXPECT_EQ(ConfigNumber::StartAddGold, 100);
    EXPECT_EQ(gm().gold, tuning.startGold + 100);
    EXPECT_FLOAT_EQ(castle().healthbar->maximum(), tuning.castleHealth + 5);
}

TEST_F(GMTest, HoldingLMakesTheBattleFiveTimesFaster) {
    StartBattle();
    const double before = h.engine().time().Now();
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::L));
    h.Step(61);  // the first frame with L down sets the scale for the next ones
    // One frame of 1/60 s at scale 1, then 60 frames at scale 5, which are 60 x 5/60 = 5 s.
    EXPECT_NEAR(h.engine().time().Now() - before, 1.0 / 60 + 5.0, 1e-3);
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::L));
    h.Step(2);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

// Holding the battle still: the time stands, L does not wake it, and the scale comes back with the last
// holder's release.
TEST_F(GMTest, AHeldBattleStandsStillUntilItsLastHolderLetsGo) {
    StartBattle();
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::L));
    h.Step();
    ASSERT_FLOAT_EQ(h.engine().time().Scale(), 5.0f);
    gm().HoldPause("video");
    gm().HoldPause("video");  // the same holder again counts once
    gm().HoldPause("pausePanel");
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f) << "held at once, before the next frame";
    const double before = h.engine().time().Now();
    const int32_t gold = gm().gold;
    // Three income periods of real time, so income that ignored the hold would show in the gold.
    h.StepSeconds(tuning.incomeSeconds * 3);
    EXPECT_EQ(h.engine().time().Now(), before) << "no game time passes while held, L or not";
    EXPECT_EQ(gm().gold, gold) << "no income while held";
    EXPECT_TRUE(gm().Paused());
    // Holders are listed in the order they first came, and "video" stands there once in spite of
    // its two holds.
    EXPECT_EQ(gm().PauseHolders(), (std::vector<std::string>{"video", "pausePanel"}));

    // Releasing a name that holds nothing must do nothing. A bare counter would take this call and
    // the next for the two real releases and let the battle run.
    gm().ReleasePause("nobody");
    gm().ReleasePause("video");
    h.Step(5);
    EXPECT_EQ(h.engine().time().Now(), before) << "one holder still holds it";
    // The scale was 5 when the battle was held. Letting go of L now shows that the release goes by
    // the key's present state and not by a scale remembered from the hold.
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::L));
    h.Step();
    gm().ReleasePause("pausePanel");
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f) << "L went up while held: normal speed comes back";
    EXPECT_FALSE(gm().Paused());
    h.Step(60);
    EXPECT_NEAR(h.engine().time().Now() - before, 1.0, 1e-3);
}

// A pause during the lose sequence's slow motion holds the sequence where it stands and gives the slow
// motion back, then the freeze comes as it would have.
TEST_F(GMTest, APauseDuringTheLoseSequenceHoldsItAndGivesItsTimeScaleBack) {
    StartBattle();
    gm().GameOver();
    h.Step(30);  // a quarter of the slow motion (half a second real, a quarter second of game time)
    gm().HoldPause("video");
    h.StepSeconds(10.0);
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag()) << "the sequence waits while the battle is held";
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    gm().ReleasePause("video");
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.5f);
    // Half a second of the 3 s passed before the hold, so 2.5 s remain: 2.4 falls short of them
    // and 0.2 more passes them.
    h.StepSeconds(2.4);
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag());
    h.StepSeconds(0.2);
    EXPECT_TRUE(gm().gameoverCanvas->activeFlag());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);

    // Held behind the game-over screen (the revive's video), the freeze is what comes back.
    gm().HoldPause("video");
    h.Step(10);
    gm().ReleasePause("video");
    // Releasing the last holder gives back the scale that the battle's state calls for, here 0, so
    // an unpaused battle may still stand still.
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
}

TEST_F(GMTest, TheTooltipShowsTheBannerForFiveSeconds) {
    Build();
    h.Step();
    reef::Animator& anim = *gm().TooltipAnim;
    EXPECT_TRUE(anim.GetFlag("display"));
    EXPECT_EQ(gm().TooltipText->text, "生化鱼群即将来袭!!!");
    h.StepSeconds(4.9);
    EXPECT_TRUE(anim.GetFlag("display"));
    // 4.9 + 0.2 = 5.1 s, just past the five seconds that the banner stays.
    h.StepSeconds(0.2);
    EXPECT_FALSE(anim.GetFlag("display"));
    EXPECT_EQ(gm().TooltipText->text, "生化鱼群即将来袭!!!") << "hiding keeps the text";
    gm().SetTooltip(true, "");
    EXPECT_TRUE(anim.GetFlag("display"));
    EXPECT_EQ(gm().TooltipText->text, "生化鱼群即将来袭!!!")
        << "showing the empty text keeps the previous one";
}

TEST_F(GMTest, AddTriggersListenerAddsATriggerOnce) {
    Build();
    reef::GameObject& card = h.engine().CreateObject("Card");
    int drags = 0;
    gm().AddTriggersListener(card, reef::UiEventType::Drag, [&](reef::PointerEventData&) { ++drags; });
    gm().AddTriggersListener(card, reef::UiEventType::EndDrag, [&](reef::PointerEventData&) { drags += 10; });
    ASSERT_EQ(card.GetAll<reef::EventTrigger>().size(), 1u);
    reef::PointerEventData data;
    card.Get<reef::EventTrigger>()->OnUiEvent(reef::UiEventType::Drag, data);
    card.Get<reef::EventTrigger>()->OnUiEvent(reef::UiEventType::EndDrag, data);
    // Drag adds 1 and EndDrag adds 10, so 11 means that each listener ran once and only for its
    // own event; both answering both events would give 22.
    EXPECT_EQ(drags, 11);
}

// The order is part of the contract: CardFixture's card indices and the card flags in the battle
// trace go by position, so a unit put in the middle shifts the ones after it.
TEST_F(GMTest, TheCatalogueHoldsTheSevenUnitsInOrder) {
    Build();
    const std::vector<Unit>& units = gm().GameUnits;
    // ASSERT and not EXPECT, because the loop below indexes seven entries without checking the
    // size.
    ASSERT_EQ(units.size(), 7u);
    const char* names[] = {"villager", "warrior", "giant", "defender", "cannon", "bomb", "unicorn"};
    const int32_t costs[] = {25, 55, 100, 130, 200, 200, 100};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(units[i].Name, names[i]);
        EXPECT_EQ(units[i].GoldCost, costs[i]);
        EXPECT_EQ(units[i].ManaCost, 0);
    }
    EXPECT_EQ(units[3].Description, "α射线塔：两点之间快速移动");
}

}  // namespace
}  // namespace tidekeep

namespace tidekeep {
namespace {

// The game-over screen's buttons work while the battle is frozen behind it.
TEST_F(GMTest, TheGameOverButtonsWorkWhileTheBattleIsFrozen) {
    StartBattle();
    LoseTheBattle();
    ASSERT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    // Each event gets a frame of its own, so the pointer is over the button before the press and
    // the press is seen before the release. Frames go on being stepped at time scale 0; only game
    // time stands.
    auto click = [&](reef::Vec2 at) {
        h.engine().input().Push(reef::InputEvent::PointerMove(at));
        h.Step();
        h.engine().input().Push(reef::InputEvent::PointerDown(at));
        h.Step();
        h.engine().input().Push(reef::InputEvent::PointerUp(at));
        h.Step();
    };
    const reef::Vec2 revive = refs.reviveButton->Get<reef::RectTransform>()->canvasRect().center();
    click(revive);
    EXPECT_FALSE(gm().gameOver) << "the revive button revived the battle";
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);

    LoseTheBattle();
    reef::Ref<GM> old = GM::Instance;
    // Worked out before the click, because the reload replaces the scene this button belongs to.
    const reef::Vec2 restart = refs.restartButton->Get<reef::RectTransform>()->canvasRect().center();
    click(restart);
    EXPECT_FALSE(old) << "the restart button reloaded the scene";
    ASSERT_TRUE(GM::Instance);
    EXPECT_FALSE(gm().gameOver);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

}  // namespace
}  // namespace tidekeep
