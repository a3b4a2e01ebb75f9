// The start menu: the first-launch gate and its dialogs, the tutorial from the first start and from the
// menu, the four upgrades and their labels, the gold bonus, the revive, a reload keeping the modifiers,
// the mends (a success with nothing pending, the start values counting for the loaded battle), the
// battle held still while a video plays, the compliance popup, and the trace's menu keys.
#include "game/frontend/game_start.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/battle/battle_trace.h"
#include "game/battle/pause_panel.h"
#include "tests/game/frontend/menu_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

// Builds the trace line afresh on each call, for the frame the engine is at, so two calls around a
// Press show the state before and after it. Keep no result across a step if the new state is
// wanted.
nlohmann::json Trace(reef::Engine& engine) {
    return nlohmann::json::parse(BattleTraceLine(engine, engine.time().Frame()));
}

// --- the first-launch gate ----------------------------------------------------------------------------

using Gate = MenuFixture;

// Launch(false) leaves "OldUser" unset, which is what brings the privacy dialog up. AdManagers
// counts live objects by name, so zero means that no manager object exists in the scene at all,
// not merely that the static is empty.
TEST_F(Gate, AFirstLaunchShowsThePrivacyDialogAndMakesNoAdManager) {
    Launch(/*oldUser=*/false);
    EXPECT_TRUE(Shown(menu().YingSi));
    EXPECT_FALSE(Shown(menu().Yonghu));
    EXPECT_TRUE(Shown(menu().StartUI)) << "the menu is there, under the dialog";
    EXPECT_EQ(AdManagers(), 0);
    EXPECT_FALSE(ConfigNumber::IsLogin);
    EXPECT_EQ(Trace(h.engine())["dialog"], "privacy");
    EXPECT_EQ(Trace(h.engine())["menuShown"], true);
}

// Follows the only way through the gate: the privacy confirm opens the agreement, and the
// agreement's confirm stores "OldUser" and makes the manager. The checks between the two presses
// matter, since a gate that stored the key one dialog too early would pass the final checks as
// well.
TEST_F(Gate, AcceptingBothDialogsStoresOldUserAndMakesTheAdManager) {
    Launch(false);
    Press(ui().privacySure);
    EXPECT_FALSE(Shown(menu().YingSi));
    EXPECT_TRUE(Shown(menu().Yonghu));
    EXPECT_EQ(Trace(h.engine())["dialog"], "agreement");
    EXPECT_FALSE(Stored("OldUser")) << "only the agreement's confirm stores it";
    EXPECT_EQ(AdManagers(), 0);
    Press(ui().agreementSure);
    EXPECT_FALSE(Shown(menu().Yonghu));
    EXPECT_TRUE(Stored("OldUser"));
    EXPECT_EQ(h.engine().settings().ReadInt("OldUser"), 1);
    EXPECT_EQ(AdManagers(), 1);
    EXPECT_TRUE(ConfigNumber::IsLogin);
    EXPECT_TRUE(Trace(h.engine())["dialog"].is_null());
    EXPECT_FALSE(h.engine().app().QuitRequested());
}

// Each dialog button, with and without "OldUser": cancelling quits only before the agreement was ever
// accepted; after that both buttons only close their dialog.
struct DialogCase {
    // Goes into the name of the generated test. GoogleTest needs these unique within the suite and
    // made of letters, digits or underscores, so a new row needs a new name without spaces.
    const char* name;
    // Passed to Launch, which writes "OldUser" before the scene is built. It also decides how the
    // test reaches the dialog: from the menu's buttons when true, through the gate when false.
    bool oldUser;
    bool agreement;  // the user agreement's dialog (else the privacy policy's)
    bool sure;       // its confirm button (else cancel)
    bool quits;
    bool stillShown;          // the pressed dialog is still on the screen afterwards
    bool agreementShownNext;  // the agreement opens after it
};

class DialogButtons : public MenuFixture, public ::testing::WithParamInterface<DialogCase> {};

// Reaches the dialog in one of three ways. With "OldUser" nothing is open, so the menu's own
// button opens it; on a first launch the privacy dialog is already there; and the first launch's
// agreement appears only once the privacy dialog is confirmed.
TEST_P(DialogButtons, QuitOnlyBeforeAcceptanceAndOnlyCloseAfter) {
    const DialogCase& c = GetParam();
    Launch(c.oldUser);
    if (c.oldUser) {
        ASSERT_FALSE(Shown(menu().YingSi)) << "no dialog on a launch after acceptance";
        Press(c.agreement ? ui().agreementButton : ui().privacyButton);
    } else if (c.agreement) {
        Press(ui().privacySure);
    }
    // Taken before the press, so that the later check of stillShown looks at the very dialog whose
    // button was pressed and not at the one that may open after it.
    const reef::Ref<reef::GameObject> dialog = c.agreement ? menu().Yonghu : menu().YingSi;
    ASSERT_TRUE(Shown(dialog));
    const int adManagersBefore = AdManagers();
    Press(c.agreement ? (c.sure ? ui().agreementSure : ui().agreementCancel)
                      : (c.sure ? ui().privacySure : ui().privacyCancel));
    EXPECT_EQ(h.engine().app().QuitRequested(), c.quits);
    EXPECT_EQ(Shown(dialog), c.stillShown);
    // Only the privacy cases need this. In an agreement case the agreement is itself the pressed
    // dialog, and stillShown has covered it already.
    if (!c.agreement) {
        EXPECT_EQ(Shown(menu().Yonghu), c.agreementShownNext);
    }
    // Confirming the privacy policy alone is not acceptance. FirstPrivacySure gives false ||
    // (false && true) = false, so no key and no manager; FirstAgreementSure gives false || (true
    // && true) = true, so the key is stored and one manager exists.
    const bool accepted = c.oldUser || (c.agreement && c.sure);
    EXPECT_EQ(Stored("OldUser"), accepted);
    EXPECT_EQ(AdManagers(), c.oldUser || accepted ? 1 : 0) << "made once, and only after acceptance";
    if (c.oldUser) {
        EXPECT_EQ(AdManagers(), adManagersBefore);
    }
}

// The eight rows are every combination of first or later launch, dialog and button. The fields are
// positional, after the name: oldUser, agreement, sure, quits, stillShown, agreementShownNext.
// FirstPrivacyCancel, for one, expects a quit with the privacy dialog still up and no agreement
// behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogButtons,
    ::testing::Values(DialogCase{"FirstPrivacySure", false, false, true, false, false, true},
                      DialogCase{"FirstPrivacyCancel", false, false, false, true, true, false},
                      DialogCase{"FirstAgreementSure", false, true, true, false, false, false},
                      DialogCase{"FirstAgreementCancel", false, true, false, true, true, false},
                      DialogCase{"LaterPrivacySure", true, false, true, false, false, false},
                      DialogCase{"LaterPrivacyCancel", true, false, false, false, false, false},
                      DialogCase{"LaterAgreementSure", true, true, true, false, false, false},
                      DialogCase{"LaterAgreementCancel", true, true, false, false, false, false}),
    CaseName());

TEST_F(Gate, TheAdManagerIsMadeOncePerProcessWhateverTheReloads) {
    Launch(true);
    EXPECT_EQ(AdManagers(), 1);
    EXPECT_TRUE(ConfigNumber::IsLogin);
    // Holds the first manager for an identity check. The count alone would also be 1 if a reload
    // had destroyed it and made another.
    const reef::Ref<AdManager> first = AdManager::Instance;
    for (int i = 0; i < 2; ++i) {
        // R reloads the scene. It is released before the next round so that the second KeyDown is
        // a new press; two presses on top of the launch's own load make the 3 loads expected
        // below.
        h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::R));
        h.Step();
        h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::R));
        h.Step(2);
    }
    EXPECT_EQ(h.engine().SceneLoadCount(), 3u);
    EXPECT_EQ(AdManagers(), 1) << "the first one survives the loads; no second is made";
    EXPECT_EQ(AdManager::Instance, first);
    EXPECT_FALSE(Shown(menu().YingSi));
}

// --- the tutorial ---------------------------------------------------------------------------------------

struct TutorialCase {
    const char* name;
    // Also the value expected of isXinshouYindao while the pages are open, as the test compares
    // the two on each page. The flag must be false again after the last page, whichever way the
    // tutorial was opened.
    bool fromMenu;  // opened with the tutorial button (else by the first start)
    bool seenBefore;
    bool battleViewAfter;  // the last page's button opens the battle view (else the menu comes back)
};

class Tutorial : public MenuFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(Tutorial, ThreePagesThenTheBattleOrTheMenu) {
    const TutorialCase& c = GetParam();
    // Always an old user, so that no dialog lies over the menu when the button is pressed.
    Launch(true, c.seenBefore);
    Press(c.fromMenu ? ui().tutorialButton : ui().startButton);
    EXPECT_FALSE(Shown(menu().LeftBg));
    EXPECT_FALSE(Shown(menu().RightBg));
    const reef::Ref<reef::GameObject> buttons[] = {ui().nextOne, ui().nextTwo, ui().lastPage};
    // Checks a page first and then presses that page's own button, so the press at the end of
    // round 1 is what round 2 checks. The third press leaves the tutorial, and the trace then
    // reports page 0.
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Trace(h.engine())["tutorialPage"], page);
        EXPECT_EQ(Shown(menu().JiaoChengOne), page == 1);
        EXPECT_EQ(Shown(menu().JiaoChengTwo), page == 2);
        EXPECT_EQ(Shown(menu().JiaoChengThree), page == 3);
        EXPECT_EQ(menu().isXinshouYindao, c.fromMenu);
        Press(buttons[page - 1]);
    }
    EXPECT_EQ(Trace(h.engine())["tutorialPage"], 0);
    EXPECT_EQ(Shown(menu().StartUI), !c.battleViewAfter);
    EXPECT_EQ(Shown(menu().SHow[0]), c.battleViewAfter);
    EXPECT_EQ(Shown(menu().LeftBg), !c.battleViewAfter);
    EXPECT_EQ(Shown(menu().RightBg), !c.battleViewAfter);
    EXPECT_FALSE(menu().isXinshouYindao);
    // The three rows give: FirstStart false || true, stored; FromTheMenuBeforeTheFirstStart false
    // || false, not stored, so the first start would still show the tutorial; FromTheMenuLater
    // true, because Launch had written the key.
    EXPECT_EQ(Stored("JiaoCheng"), c.seenBefore || !c.fromMenu)
        << "only the first start's tutorial stores it";
}

INSTANTIATE_TEST_SUITE_P(Cases, Tutorial,
                         ::testing::Values(TutorialCase{"FirstStart", false, false, true},
                                           TutorialCase{"FromTheMenuBeforeTheFirstStart", true, false, false},
                                           TutorialCase{"FromTheMenuLater", true, true, false}),
                         CaseName());

TEST_F(MenuFixture, AfterTheFirstTutorialTheStartButtonOpensTheBattleViewAtOnce) {
    Launch(true, /*tutorialSeen=*/true);
    EXPECT_FALSE(Shown(menu().SHow[0]));
    EXPECT_FALSE(refs.hud->enabled()) << "the head-up display is not drawn under the menu";
    Press(ui().startButton);
    EXPECT_FALSE(Shown(menu().StartUI));
    EXPECT_FALSE(Shown(menu().startEffect));
    EXPECT_TRUE(Shown(menu().SHow[0]));
    EXPECT_TRUE(refs.hud->enabled());
    EXPECT_EQ(Trace(h.engine())["tutorialPage"], 0);
    EXPECT_EQ(Trace(h.engine())["menuShown"], false);
    EXPECT_FALSE(gm().startedGame) << "the battle starts at the first mana, not at the start button";
}

TEST_F(MenuFixture, EscapeOpensNoPausePanelUnderTheMenuButDoesInTheBattleView) {
    Launch(true, true);
    PausePanel& pause = *refs.controls.pause;
    // The same key press is made twice, with only the start button between, so the menu being
    // shown is the one thing that can account for the different outcomes.
    auto escape = [this] {
        h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::Escape));
        h.Step();
        h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::Escape));
        h.Step();
    };
    escape();
    EXPECT_FALSE(pause.IsOpen()) << "the menu has buttons of its own";
    EXPECT_FALSE(gm().Paused());
    Press(ui().startButton);
    escape();
    EXPECT_TRUE(pause.IsOpen());
    EXPECT_TRUE(gm().Paused());
}

// --- the upgrades -----------------------------------------------------------------------------------

// The four labels before any reward, after one and after two, with the modifiers they show.
TEST_F(MenuFixture, TheUpgradeLabelsBeforeAndAfterOneAndTwoRewards) {
    Launch();
    const char* before[] = {"初始能源1级:45", "初始氧气1级:15", "初始攻速1级:1.50", "能源转化1级:5"};
    const char* once[] = {"初始能源1级:145", "初始氧气1级:20", "渔网攻速1级:0.15", "能源转化1级:6"};
    const char* twice[] = {"初始能源2级:245", "初始氧气2级:25", "渔网攻速2级:0.3", "能源转化2级:7"};
    // All four are read before the first reward, in a loop of their own, so that no label is
    // checked after another upgrade has already been earned. Level 1 stands both here and after
    // one reward; only the number, and for the attack speed the wording, tells the two apart.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Label(i), before[i]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Earn ignores the index when it is given a button, so the label and the counter at i also
        // prove that button i is wired to reward i.
        Earn(i, ui().upgradeButtons[static_cast<size_t>(i)]);
        EXPECT_EQ(Label(i), once[i]);
        Earn(i, ui().upgradeButtons[static_cast<size_t>(i)]);
        EXPECT_EQ(Label(i), twice[i]);
        EXPECT_EQ(menu().GuangGaoNumber[static_cast<size_t>(i)], 2);
    }
    // Two rewards of each kind: 2 x 100 gold, 2 x 5 health, 2 x 2.0 attack speed and 2 x 1 of the
    // conversion. The attack speed label shows a scaled figure, 0.3 for a modifier of 4.0.
    EXPECT_EQ(ConfigNumber::StartAddGold, 200);
    EXPECT_EQ(ConfigNumber::StartAddHp, 10);
    EXPECT_FLOAT_EQ(ConfigNumber::MuQianAttackSpeed, 4.0f);
    EXPECT_EQ(ConfigNumber::WanKuangShouYi, 2);
    const nlohmann::json j = Trace(h.engine());
    EXPECT_EQ(j["startAddGold"], 200);
    EXPECT_EQ(j["startAddHp"], 10);
    EXPECT_FLOAT_EQ(j["muQianAttackSpeed"].get<float>(), 4.0f);
    EXPECT_EQ(j["wanKuangShouYi"], 2);
}

TEST_F(MenuFixture, TheAttackSpeedLabelWritesItsSinglePrecisionValue) {
    Launch();
    const char* values[] = {"0.15", "0.3", "0.45", "0.6", "0.75", "0.9", "1.05"};
    // Sets the modifier directly, 2.0 for each level, so no videos are needed. Level 3 gives 6.0
    // and must read "0.45": the text has to come out short, without the trailing digits that a
    // single-precision product can show when it is written at higher precision.
    for (int n = 1; n <= 7; ++n) {
        ConfigNumber::MuQianAttackSpeed = 2.0f * static_cast<float>(n);
        EXPECT_EQ(menu().LevelLabel(GameStart::kNetAttackSpeed, n),
                  "渔网攻速" + std::to_string(n) + "级:" + values[n - 1]);
    }
    ConfigNumber::MuQianAttackSpeed = 0.0f;
    EXPECT_EQ(GameStart::FirstLabel(GameStart::kNetAttackSpeed), "初始攻速1级:1.50");
}

// A battle that starts with 150 gold and a castle of 30, so that what the start values add shows.
class StartValues : public MenuFixture {
  protected:
    static constexpr int32_t kGold = 150;
    static constexpr float kHealth = 30;
    StartValues() {
        // Set in the constructor because Launch builds the battle from the tuning; a change made
        // after that would come too late for it.
        tuning.startGold = kGold;
        tuning.castleHealth = kHealth;
    }
};

// The modifiers are statics and outlive the scene, while GuangGaoNumber belongs to the menu object
// and starts again at zero. That is why a label can show level 1 with the bonus of two rewards in
// it.
TEST_F(StartValues, AReloadKeepsTheModifiersWithTheLevelsBackAtZero) {
    Launch();
    Earn(GameStart::kStartEnergy);
    Earn(GameStart::kStartEnergy);
    Earn(GameStart::kStartOxygen);
    ASSERT_EQ(Label(0), "初始能源2级:245");

    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::R));
    h.Step(2);
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::R));
    h.Step();
    ASSERT_TRUE(Shown(menu().StartUI)) << "the menu shows again after the reload";
    EXPECT_EQ(menu().GuangGaoNumber, (std::array<int32_t, 6>{}));
    EXPECT_EQ(Label(0), "初始能源1级:245") << "level 1 again, with the bonuses kept";
    EXPECT_EQ(Label(1), "初始氧气1级:20");
    // 150 + 200 = 350 gold in the battle, while the label reads 245: the label counts from its own
    // 45 and does not follow the tuned start gold.
    EXPECT_EQ(gm().gold, kGold + 200);
    EXPECT_FLOAT_EQ(castle().healthbar->maximum(), kHealth + 5);
    Earn(GameStart::kStartEnergy);
    EXPECT_EQ(Label(0), "初始能源1级:345") << "the next reward shows level 1 again";

    // The game-over screen's restart clears them.
    gm().GameRestart();
    h.Step(2);
    EXPECT_EQ(Label(0), "初始能源1级:45");
    EXPECT_EQ(gm().gold, kGold);
}

// Mend: the start values read at creation also count for the battle loaded now while it waits for its
// first mana; once it has started they wait for the next battle.
TEST_F(StartValues, BoughtBeforeTheStartTheyCountForTheLoadedBattle) {
    Launch();
    Earn(GameStart::kStartEnergy);
    Earn(GameStart::kStartOxygen);
    EXPECT_EQ(gm().gold, kGold + 100);
    EXPECT_FLOAT_EQ(castle().health, kHealth + 5);
    EXPECT_FLOAT_EQ(castle().healthbar->maximum(), kHealth + 5);

    // The first mana starts the battle. From here on the loaded battle must no longer take up
    // start values.
    gm().ChangeMana(1);
    h.Step(2);
    ASSERT_TRUE(gm().startedGame);
    // Gold and the running total are both noted because the castle earns an unknown amount while
    // the two videos load and play. Income raises both by the same amount and the test spends
    // nothing, so equal differences mean that no start bonus slipped into the gold.
    const int32_t gold = gm().gold;
    const int32_t earned = gm()._totalGoldThisGame;
    Earn(GameStart::kStartEnergy);
    Earn(GameStart::kStartOxygen);
    EXPECT_EQ(gm().gold - gold, gm()._totalGoldThisGame - earned)
        << "a started battle keeps its start values: only its income came in the meantime";
    EXPECT_FLOAT_EQ(castle().healthbar->maximum(), kHealth + 5);
    // The modifiers did grow to 2 x 100 and 2 x 5, although the health bar above stayed at 35. The
    // second pair of rewards is kept, not lost.
    EXPECT_EQ(ConfigNumber::StartAddGold, 200);
    EXPECT_EQ(ConfigNumber::StartAddHp, 10);
}

// --- the gold bonus and the revive ----------------------------------------------------------------

TEST_F(MenuFixture, ThreeGoldBonusesGive300GoldAndTheRedLabelAndAFourthStartsNoVideo) {
    // With mana at hand from the start, the start button alone gets the battle going, as the
    // assertion on startedGame confirms.
    tuning.startMana = 1;
    tuning.goldIncome = 0;  // the castle's income would mix with the bonus
    Launch(true, true);
    Press(ui().startButton);
    ASSERT_TRUE(gm().startedGame);
    EXPECT_EQ(menu()._addText->text, "增加100 <color=#63cc7E>(3/3)</color>");
    const int32_t gold = gm().gold;
    const int32_t earned = gm()._totalGoldThisGame;
    const char* labels[] = {"增加100 <color=#63cc7E>(2/3)</color>", "增加100 <color=#63cc7E>(1/3)</color>",
                            "增加100 <color=red>(0/3)</color>"};
    // AddTime counts the bonuses left, so after the first it is 2 and the label reads (2/3). The
    // third brings it to 0 and turns the label's colour tag red.
    for (int n = 1; n <= 3; ++n) {
        Earn(GameStart::kGoldNow, ui().goldButton);
        EXPECT_EQ(menu()._addText->text, labels[n - 1]);
        EXPECT_EQ(menu().AddTime, 3 - n);
        EXPECT_EQ(Trace(h.engine())["addTime"], 3 - n);
    }
    EXPECT_EQ(gm().gold - gold, 300);
    EXPECT_EQ(gm()._totalGoldThisGame - earned, 300) << "the bonus counts towards the score";
    EXPECT_EQ(menu().GuangGaoNumber[GameStart::kGoldNow], 3);

    // A video must be ready before the fourth press. Otherwise the missing overlay could just mean
    // that nothing was loaded, and the check would pass without testing the limit.
    ASSERT_TRUE(WaitForVideo());
    const size_t asked = LogCount("播放激励广告");
    Press(ui().goldButton);
    EXPECT_EQ(overlay(), nullptr) << "a fourth press starts no video";
    EXPECT_EQ(LogCount("播放激励广告"), asked);
    EXPECT_FALSE(gm().Paused());
}

TEST_F(MenuFixture, TheReviveOfTheGameOverScreenIsPaidByAVideo) {
    tuning.startMana = 1;
    Launch(true, true);
    Press(ui().startButton);
    // Loaded before the battle is lost, so that the first press on the revive button finds a video
    // to show.
    ASSERT_TRUE(WaitForVideo());
    LoseTheBattle();
    const reef::Ref<reef::GameObject> revive = refs.reviveButton;
    ASSERT_TRUE(Shown(revive));

    // A video closed before its end revives nothing.
    Press(revive);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(menu().CurrentGuangGaotype, GameStart::kRevive);
    FinishVideo(false);
    EXPECT_TRUE(gm().gameOver);
    EXPECT_TRUE(Shown(revive));

    // The video closed early is used up, so another has to load before the second try.
    ASSERT_TRUE(WaitForVideo());
    Press(revive);
    FinishVideo(true);
    EXPECT_FALSE(gm().gameOver);
    EXPECT_TRUE(gm().isagain);
    EXPECT_FALSE(Shown(gm().gameoverCanvas));
    EXPECT_EQ(menu().GuangGaoNumber[GameStart::kRevive], 1);
    // One frame passes before the time scale is read, as the assertion is about the battle running
    // again and not only about the flags the revive sets.
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f) << "the battle goes on";
}

// --- what a reward must not do --------------------------------------------------------------------

TEST_F(MenuFixture, ASuccessAfterTheMenuWasDisabledGrantsNothing) {
    Launch();
    ASSERT_TRUE(WaitForVideo());
    // Asked for directly and then disabled with the video still on the screen. The video itself
    // plays on to a success, so what is tested is the menu's deafness and not a cancelled video.
    menu().LookVideo(GameStart::kStartEnergy);
    menu().SetEnabled(false);
    EXPECT_FALSE(gm().Paused()) << "an outcome nobody will hear must not hold the battle";
    FinishVideo(true);
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(Label(0), "初始能源1级:45");
    // Enabled again, it does not listen again.
    menu().SetEnabled(true);
    // This video also plays to its end, yet the counter must stay at 0. Disabling is final for
    // this menu's rewards: code that disables it for a while cannot count on enabling it again.
    Earn(GameStart::kStartEnergy);
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(menu().GuangGaoNumber[GameStart::kStartEnergy], 0);
}

// Mend: a success with no request of this menu pending (CurrentGuangGaotype -1) grants nothing and says
// so, instead of counting GuangGaoNumber[-1].
TEST_F(MenuFixture, ASuccessWithNoRequestPendingGrantsNothingAndSaysSo) {
    Launch();
    // Raised straight on the callback, with no ad manager or video involved, so a success arrives
    // while CurrentGuangGaotype still has its initial -1.
    ActionCallBack::ActionAdCallBack.Raise(true, 0);
    EXPECT_EQ(menu().GuangGaoNumber, (std::array<int32_t, 6>{}));
    EXPECT_EQ(LogCount("本菜单没有在等的视频（奖励序号 -1）"), 1u);

    // A video asked for before a reload and closed after it: the new menu has nothing pending.
    ASSERT_TRUE(WaitForVideo());
    menu().LookVideo(GameStart::kStartEnergy);
    ASSERT_NE(overlay(), nullptr);
    // The ad manager and its video survive the load while the menu is replaced, so the success
    // asked for by the old menu is delivered to the new one. menu() goes through
    // GameStart::Instance and therefore means the new menu from here on.
    h.engine().ReloadScene();
    h.Step(2);
    ASSERT_EQ(menu().CurrentGuangGaotype, -1);
    FinishVideo(true);
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(menu().GuangGaoNumber, (std::array<int32_t, 6>{}));
    // The log is not cleared between the two halves, hence 2. The second line shows that the
    // success did reach the new menu and was turned down there.
    EXPECT_EQ(LogCount("本菜单没有在等的视频（奖励序号 -1）"), 2u);
    EXPECT_FALSE(gm().Paused());
}

TEST_F(MenuFixture, AVideoClosedEarlyOrNotReadyGrantsNothingAndSaysNothing) {
    Launch();
    menu().LookVideo(GameStart::kStartEnergy);  // nothing loaded yet: (false, 0) at once
    EXPECT_FALSE(menu().videoPending());
    EXPECT_FALSE(gm().Paused());
    ASSERT_TRUE(WaitForVideo());
    menu().LookVideo(GameStart::kStartEnergy);
    FinishVideo(false);
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(Label(0), "初始能源1级:45");
    // Searches for the message without its index part, because CurrentGuangGaotype is no longer -1
    // here and a text ending in -1 could miss a wrong report.
    EXPECT_EQ(LogCount("本菜单没有在等的视频"), 0u);
    EXPECT_EQ(menu().CurrentGuangGaotype, GameStart::kStartEnergy) << "not reset afterwards";
}

TEST_F(MenuFixture, AnIndexOutsideTheRewardsIsRefusedBeforeAnyVideo) {
    Launch();
    ASSERT_TRUE(WaitForVideo());
    // One below the range, the first past it (GuangGaoNumber has six entries, 0 to 5) and one far
    // outside. With a video ready, only the index can be the reason that none opens, and the
    // request index must stay untouched.
    for (int32_t bad : {-1, 6, 100}) menu().LookVideo(bad);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(menu().CurrentGuangGaotype, -1);
    EXPECT_EQ(LogCount("is not a reward index"), 3u);
}

// --- the battle under a video ----------------------------------------------------------------------

TEST_F(MenuFixture, TheBattleStandsStillWhileAVideoPlaysOverIt) {
    tuning.startMana = 1;
    Launch(true, true);
    Press(ui().startButton);
    ASSERT_TRUE(WaitForVideo());
    Press(ui().goldButton);
    ASSERT_NE(overlay(), nullptr);
    // Compared with an array of one entry, so the video must be the only reason listed for the
    // pause.
    EXPECT_EQ(Trace(h.engine())["paused"], nlohmann::json({"video"}));
    const double before = h.engine().time().Now();
    const int32_t gold = gm().gold;
    // L stays down for all 60 frames and is released only after the checks. The times are compared
    // for exact equality, since even a small advance would mean the battle moved under the video.
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::L));
    h.Step(60);
    EXPECT_EQ(h.engine().time().Now(), before) << "no game time passes under the video, L or not";
    EXPECT_EQ(gm().gold, gold);
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::L));
    FinishVideo(true);
    EXPECT_FALSE(gm().Paused());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
    h.Step(30);
    EXPECT_GT(h.engine().time().Now(), before);
}

// --- the popup of the age-compliance service ----------------------------------------------------------

TEST_F(MenuFixture, TheMenuShowsTheComplianceMessages) {
    // Replaces the 1990 set by the fixture's constructor. It has to come before Launch, whose
    // login reads the player's age; on the fixture's clock, in November 2026, a birth year of 2012
    // means 14 at most.
    Set("PlatformBirthYear", 2012);  // a minor, on a Friday afternoon: not the hour minors may play
    Launch();
    h.Step(3);
    // The popup is reached through a static interface pointer. The cast turns the menu into the
    // same base type, so the comparison is between like pointers.
    EXPECT_EQ(IContentPopup::Instance.Get(), static_cast<IContentPopup*>(&menu()));
    EXPECT_TRUE(Shown(menu().pop));
    EXPECT_EQ(menu()._tips->text, "未成年当前时间无法游戏!");
    // Called while the popup is already open: the new text must replace the old one and the popup
    // must stay up.
    menu().ShowContent("未成年游戏时间限制!");
    EXPECT_EQ(menu()._tips->text, "未成年游戏时间限制!");
    EXPECT_TRUE(Shown(menu().pop));
}

// Uses no fixture, so it resets the statics itself at both ends. Without the last reset, the 3 set
// below would leak into whichever test runs next in the process.
TEST(MenuTrace, AnEmptySceneGivesNullsForTheMenuAndTheModifiersAsTheyAre) {
    ResetFrontEndStatics();
    reef::testing::Harness h;
    ConfigNumber::WanKuangShouYi = 3;
    const nlohmann::json j = nlohmann::json::parse(BattleTraceLine(h.engine(), 0));
    for (const char* key : {"menuShown", "tutorialPage", "dialog", "rankShown", "addTime"})
        EXPECT_TRUE(j[key].is_null()) << key;
    // The modifiers do not hang on a menu object, so the trace gives their values even where the
    // menu's keys are null.
    EXPECT_EQ(j["wanKuangShouYi"], 3);
    EXPECT_EQ(j["startAddGold"], 0);
    ResetFrontEndStatics();
}

}  // namespace
}  // namespace tidekeep::testing
