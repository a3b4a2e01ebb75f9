/*
 * Drives the start menu: the first-launch dialogs, the tutorial pages, the upgrade rewards earned
 * by watching videos, and the message popup. LookVideo notes the wanted reward, holds the battle
 * and asks the ad manager for a video; the outcome returns through the callback registered in
 * OnStart, and VideoCallBack releases the battle and grants the noted reward. Upgrades add to the
 * shared ConfigNumber counters, from which the labels are written. Two stored keys, one for
 * accepted dialogs and one for the finished tutorial, decide which path a launch or a press of
 * start takes.
 */
#include "game/frontend/game_start.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/action_call_back.h"
#include "game/ads/ad_manager.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/online/game_login.h"
#include "game/world/castle.h"

namespace tidekeep {
namespace {

/// The decimal text of a single-precision value, as the labels write it (0.15, 0.3, 1.05).
std::string FloatText(float v) {
    // Seven significant digits hide the rounding tail of a float: 0.3f comes out as 0.3, not
    // 0.300000012.
    return fmt::format("{:.7G}", v);
}

/// The attack-speed value of label 2: MuQianAttackSpeed x 1.5 / 20, in single precision.
float AttackSpeedValue() {
    // A MuQianAttackSpeed of 2 gives 2 * 1.5 / 20 = 0.15.
    return ConfigNumber::MuQianAttackSpeed * 1.5f / 20.0f;
}

/// What one upgrade reward adds.
constexpr int32_t kEnergyPerReward = 100;
constexpr int32_t kOxygenPerReward = 5;
// Each reward therefore raises the value on the label by 0.15.
constexpr float kAttackSpeedPerReward = 2.0f;
constexpr int32_t kConversionPerReward = 1;
/// The gold of one index-4 reward.
constexpr int32_t kGoldBonus = 100;

}  // namespace

// --- texts ---------------------------------------------------------------------------------------------

std::string GameStart::ValueText(int32_t i) {
    // The 45, 15 and 5 are added for the text only; the counters stay as they are. A StartAddGold
    // of 100 shows as 145.
    switch (i) {
        case kStartEnergy:
            return std::to_string(ConfigNumber::StartAddGold + 45);
        case kStartOxygen:
            return std::to_string(ConfigNumber::StartAddHp + 15);
        case kNetAttackSpeed:
            return FloatText(AttackSpeedValue());
        default:
            return std::to_string(ConfigNumber::WanKuangShouYi + 5);
    }
}

std::string GameStart::FirstLabel(int32_t i) {
    switch (i) {
        case kStartEnergy:
            return "初始能源1级:" + ValueText(i);
        case kStartOxygen:
            return "初始氧气1级:" + ValueText(i);
        case kNetAttackSpeed:
            // "1.5" and then the value: 1.50 with no reward yet.
            return "初始攻速1级:1.5" + ValueText(i);
        default:
            return "能源转化1级:" + ValueText(i);
    }
}

std::string GameStart::LevelLabel(int32_t i, int32_t level) const {
    std::string text = NameCount[static_cast<size_t>(i)];
    // Only the first "{0}" is replaced; a name without one is kept whole and just gets the value
    // after it.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(level));
    return text + ValueText(i);
}

// Three left gives a green (3/3); zero or less gives a red (0/3).
std::string GameStart::AddTimeLabel(int32_t left) {
    if (left >= 1) return "增加100 <color=#63cc7E>(" + std::to_string(left) + "/3)</color>";
    return "增加100 <color=red>(0/3)</color>";
}

// --- life ----------------------------------------------------------------------------------------------

void GameStart::OnCreate() {
    Require(SHow, "SHow");
    Require(StartUI, "StartUI");
    Require(startEffect, "startEffect");
    Require(pop, "pop");
    Require(_tips, "_tips");
    Require(JiaoChengOne, "JiaoChengOne");
    Require(JiaoChengTwo, "JiaoChengTwo");
    Require(JiaoChengThree, "JiaoChengThree");
    Require(LeftBg, "LeftBg");
    Require(RightBg, "RightBg");
    Require(rankGoj, "rankGoj");
    Require(_addText, "_addText");
    Require(_uiLoopScroll, "_uiLoopScroll");
    Require(_transform, "_transform");
    RequireCount(rankNameTxts, 3, "rankNameTxts");
    RequireCount(rankGradeTxts, 3, "rankGradeTxts");
    Require(rankImg, "rankImg");
    RequireCount(TxtNameLength, 4, "TxtNameLength");
    Require(YingSi, "YingSi");
    Require(Yonghu, "Yonghu");
    // Each child is looked up by name and must carry a text, so a misnamed or bare row is reported
    // here under its own name.
    for (const char* row : {"num", "grade", "nametxt"})
        RequireThat(_transform->Find(row) && _transform->Find(row)->owner().Get<reef::Text>(), "_transform",
                    std::string("needs a child \"") + row + "\" with a text (the own row)");

    Instance = this;
    IContentPopup::Instance = this;
    const reef::Ref<GameStart> self(this);
    // The callback holds a reference and tests it on each call, since the list could ask for a row
    // after this menu is gone.
    _uiLoopScroll->Init([self](reef::Transform& row, int32_t index) {
        if (self) self->SetIcon(row, index);
    });
    _uiLoopScroll->initScroll(0);
}

void GameStart::OnStart() {
    const reef::Ref<GameStart> self(this);
    // The handle is kept so that OnDisable can remove exactly this listener.
    m_videoHandler = ActionCallBack::ActionAdCallBack.Add([self](bool ok, int32_t code) {
        if (self) self->VideoCallBack(ok, code);
    });
    m_listening = true;

    for (int32_t i = 0; i < 4; ++i) TxtNameLength[static_cast<size_t>(i)]->text = FirstLabel(i);

    // The first-launch gate: the dialogs until both were accepted, then the ad manager once per process.
    if (!Stored(IsOldUser)) {
        Switch(YingSi, true);
    } else {
        MakeAdManagerOnce();
    }

    // The count of gold videos starts again at 3 whenever this menu starts; it is not written to
    // the settings here.
    AddTime = 3;
    _addText->text = AddTimeLabel(AddTime);
}

void GameStart::OnDisable() {
    // m_listening keeps a disable before OnStart, or a second disable, from removing a handler
    // that is not registered.
    if (m_listening) ActionCallBack::ActionAdCallBack.Remove(m_videoHandler);
    m_listening = false;
    // Its outcome will not be heard any more: the battle must not stay held for it.
    if (m_videoPending) EndVideoWait();
}

// Only the key's presence counts, not its value: a stored 0 would also read as true.
bool GameStart::Stored(const std::string& key) const {
    return engine().settings().Contains(key);
}

void GameStart::Switch(const reef::Ref<reef::GameObject>& obj, bool on) {
    if (obj) obj->SetActiveFlag(on);
}

void GameStart::MakeAdManagerOnce() {
    InstantiateAdManagerOnce(engine());
}

// --- the menu and the tutorial -------------------------------------------------------------------------

void GameStart::OnClickStart() {
    // The key is written at the end of the tutorial, so a player who leaves halfway sees the pages
    // again at the next start.
    if (Stored(IsXinShouJiaoCheng)) {
        InGame();
        return;
    }
    Switch(LeftBg, false);
    Switch(RightBg, false);
    Switch(JiaoChengOne, true);
}

void GameStart::ShowXinShou() {
    // Marks the tutorial as opened for reading only, which makes SeeInGame lead back to the menu
    // instead of into the battle.
    isXinshouYindao = true;
    Switch(LeftBg, false);
    Switch(RightBg, false);
    Switch(JiaoChengOne, true);
}

void GameStart::SeeJiaoChengTwo() {
    Switch(JiaoChengOne, false);
    Switch(JiaoChengTwo, true);
    Switch(JiaoChengThree, false);
}

void GameStart::SeeJiaoChengThree() {
    Switch(JiaoChengOne, false);
    Switch(JiaoChengTwo, false);
    Switch(JiaoChengThree, true);
}

void GameStart::SeeInGame() {
    // The last page has two exits. Reached from the start button, it stores the tutorial as done
    // and enters the game; reached through ShowXinShou, it restores both side panels, stores
    // nothing and clears the mark for the next visit.
    if (!isXinshouYindao) {
        Switch(JiaoChengThree, false);
        engine().settings().WriteInt(IsXinShouJiaoCheng, 1);
        InGame();
        return;
    }
    Switch(LeftBg, true);
    Switch(RightBg, true);
    Switch(JiaoChengOne, false);
    Switch(JiaoChengTwo, false);
    Switch(JiaoChengThree, false);
    isXinshouYindao = false;
}

void GameStart::InGame() {
    Switch(StartUI, false);
    Switch(startEffect, false);
    for (const reef::Ref<reef::GameObject>& obj : SHow) Switch(obj, true);
}

// --- rewards -------------------------------------------------------------------------------------------

void GameStart::LookVideo(int32_t Index) {
    // A used-up gold offer is refused silently. AddTime is not lowered here but when the reward is
    // granted, so a failed video costs no try.
    if (Index == kGoldNow && AddTime < 1) return;
    if (Index < 0 || Index >= kRewardCount) {
        engine().log().Error("GameStart::LookVideo: {} is not a reward index (0 to {})", Index,
                             kRewardCount - 1);
        return;
    }
    AdManager* ads = AdManager::Instance.Get();
    if (!ads) {
        // Before both dialogs were accepted there is no ad manager, and so no video.
        engine().log().Warn("GameStart::LookVideo({}): no ad manager yet; no video", Index);
        return;
    }
    // The reward and the pending flag must be set before ShowRewardVideo: the outcome may arrive
    // inside that call, and VideoCallBack would then find nothing pending and refuse the reward.
    CurrentGuangGaotype = Index;
    m_videoPending = true;
    // The battle stands still until the outcome is heard (at once when no video is ready).
    if (GM* gm = GM::Instance.Get()) gm->HoldPause(kVideoPause);
    ads->ShowRewardVideo();
}

void GameStart::EndVideoWait() {
    m_videoPending = false;
    if (GM* gm = GM::Instance.Get()) gm->ReleasePause(kVideoPause);
}

void GameStart::VideoCallBack(bool IsSuccess, int32_t Index) {
    (void)Index;  // the ad manager's error code, not a reward index: the reward is the one last asked for
    // Read before EndVideoWait, which clears the flag; read afterwards it would be false every
    // time and no reward would be granted.
    const bool pending = m_videoPending;
    EndVideoWait();
    // The battle is already released here, so a failed video changes no counter and still lets
    // play go on.
    if (!IsSuccess) return;
    const int32_t reward = CurrentGuangGaotype;
    if (!pending || reward < 0 || reward >= kRewardCount) {
        engine().log().Warn("激励广告回调成功，但本菜单没有在等的视频（奖励序号 {}），不发放奖励", reward);
        return;
    }

    // Counted for every kind of reward, though only the four upgrades go on to show the count as
    // their level.
    GuangGaoNumber[static_cast<size_t>(reward)] += 1;
    const int32_t level = GuangGaoNumber[static_cast<size_t>(reward)];
    // The upgrade cases break to reach the shared label update below. The gold and restart cases
    // return instead, because TxtNameLength has just four entries and their indices would run past
    // its end.
    switch (reward) {
        case kStartEnergy:
            ConfigNumber::StartAddGold += kEnergyPerReward;
            break;
        case kStartOxygen:
            ConfigNumber::StartAddHp += kOxygenPerReward;
            break;
        case kNetAttackSpeed:
            ConfigNumber::MuQianAttackSpeed += kAttackSpeedPerReward;
            break;
        case kEnergyConversion:
            ConfigNumber::WanKuangShouYi += kConversionPerReward;
            break;
        case kGoldNow:
            if (GM* gm = GM::Instance.Get()) gm->ChangeGold(kGoldBonus);
            AddTime -= 1;
            _addText->text = AddTimeLabel(AddTime);
            return;
        default:
            if (GM* gm = GM::Instance.Get()) gm->GameAgain();
            return;
    }
    CountForTheLoadedBattle(reward);
    TxtNameLength[static_cast<size_t>(reward)]->text = LevelLabel(reward, level);
}

void GameStart::CountForTheLoadedBattle(int32_t reward) {
    GM* gm = GM::Instance.Get();
    // Once the battle has started it is left alone, and the reward lives only in the ConfigNumber
    // counters. Before that, energy and oxygen are also added to the loaded battle; the other two
    // upgrades change nothing here.
    if (!gm || gm->startedGame) return;
    if (reward == kStartEnergy) gm->gold += kEnergyPerReward;
    if (reward == kStartOxygen) {
        Castle* castle = Castle::Instance.Get();
        if (!castle || !castle->HasStarted() || castle->dead || !castle->healthbar) return;
        castle->health += static_cast<float>(kOxygenPerReward);
        // The maximum grows before the value is set, so the new value fits the bar: 15 of 15
        // becomes 20 of 20.
        castle->healthbar->SetMaximum(castle->healthbar->maximum() + static_cast<float>(kOxygenPerReward));
        castle->healthbar->SetValue(castle->health);
    }
}

// --- dialogs and the popup -----------------------------------------------------------------------------

void GameStart::showYingSi() {
    Switch(YingSi, true);
}

void GameStart::ShowYongHu() {
    Switch(Yonghu, true);
}

void GameStart::CloseYing() {
    Switch(YingSi, false);
}

void GameStart::CloseYongHu() {
    Switch(Yonghu, false);
}

void GameStart::ClickYingSiClickSure() {
    const bool oldUser = Stored(IsOldUser);
    Switch(YingSi, false);
    // On a first launch, accepting this dialog only leads to the second one; nothing is stored
    // yet, so quitting there brings both back next time.
    if (!oldUser) Switch(Yonghu, true);
}

void GameStart::ClickYingSiClickCancel() {
    // Refusing closes the dialog for a player who accepted both before, but ends the application
    // on a first launch.
    if (Stored(IsOldUser)) {
        Switch(YingSi, false);
    } else {
        Quit();
    }
}

void GameStart::ClickYongHuClickSure() {
    const bool oldUser = Stored(IsOldUser);
    Switch(Yonghu, false);
    if (!oldUser) {
        // Both dialogs are accepted at this point, so the key is stored and the ad manager is made
        // without waiting for the next launch. A returning player just closes the dialog.
        engine().settings().WriteInt(IsOldUser, 1);
        MakeAdManagerOnce();
    }
}

void GameStart::ClickYongHuClickCancel() {
    // The same rule as for the first dialog: without the stored acceptance, refusing quits.
    if (Stored(IsOldUser)) {
        Switch(Yonghu, false);
    } else {
        Quit();
    }
}

void GameStart::ShowContent(const std::string& content) {
    Switch(pop, true);
    _tips->text = content;
}

void GameStart::Quit() {
    engine().app().Quit();
}

void GameStart::AntiAddictionEnterGame() {
    // Without a login object the call does nothing.
    if (GameLogin* login = GameLogin::Instance.Get()) login->AntiAddictionEnterGame();
}

}  // namespace tidekeep
