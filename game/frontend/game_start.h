// GameStart: the start menu, an overlay on top of the battle of the same scene. It offers the start
// button (which opens the battle view, through the three tutorial pages the first time), four upgrades
// of the start values, each bought by watching one rewarded video, the tutorial again on demand, the
// privacy-policy and user-agreement dialogs that gate the first launch, the message popup of the
// age-compliance service and the leaderboard panel. It is the one listener of the rewarded-video event
// (ActionCallBack::ActionAdCallBack) and turns two more rewards into actions on the running battle: 100
// gold at once (three times per scene load) and the revive after the castle fell. A per-scene singleton.
//
// Two mends of what a reward does:
//   - A success that arrives when no video of this menu is pending (a video asked for before a reload,
//     closed after it) grants nothing and writes a log line: the index it would use may be -1.
//   - The start-value upgrades (start energy, start oxygen) bought before the battle has started also
//     count for the battle now loaded: the game manager and the castle read them at their creation,
//     and the restart of the game-over screen clears them, so that otherwise they would never count.
// While a video of this menu is pending the battle is held still (GM::HoldPause("video")).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/time/task.h"
#include "game/online/content_popup.h"
#include "services/leaderboard/leaderboard.h"

namespace reef {
class GameObject;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep {

class UILoopScroll;

class GameStart final : public reef::Component, public IContentPopup {
  public:
    /// The reward indexes of LookVideo, CurrentGuangGaotype and GuangGaoNumber.
    enum Reward : int32_t {
        kStartEnergy = 0,
        kStartOxygen = 1,
        kNetAttackSpeed = 2,
        kEnergyConversion = 3,
        kGoldNow = 4,
        kRevive = 5,
    };
    static constexpr int32_t kRewardCount = 6;
    /// The name under which a pending video holds the battle still.
    static constexpr const char* kVideoPause = "video";

    // --- fields, as the scene sets them ------------------------------------------------------------
    /// Switched on when the battle view opens, in order.
    std::vector<reef::Ref<reef::GameObject>> SHow;
    /// The menu overlay.
    reef::Ref<reef::GameObject> StartUI;
    /// The menu's background effect.
    reef::Ref<reef::GameObject> startEffect;
    /// The live menu.
    static inline reef::Ref<GameStart> Instance;
    /// Stored-settings key: the first tutorial was finished.
    std::string IsXinShouJiaoCheng = "JiaoCheng";
    /// The message popup and its text.
    reef::Ref<reef::GameObject> pop;
    reef::Ref<reef::Text> _tips;
    /// Successful rewards so far in this menu, per reward index.
    std::array<int32_t, kRewardCount> GuangGaoNumber{};
    /// Tutorial pages 1, 2 and 3.
    reef::Ref<reef::GameObject> JiaoChengOne, JiaoChengTwo, JiaoChengThree;
    /// The menu's left and right panels, hidden while the tutorial shows.
    reef::Ref<reef::GameObject> LeftBg, RightBg;
    /// The leaderboard panel.
    reef::Ref<reef::GameObject> rankGoj;
    /// Index-4 rewards (100 gold at once) left.
    int32_t AddTime = 3;
    /// The label of the index-4 reward (rich text).
    reef::Ref<reef::Text> _addText;
    /// The leaderboard's rows.
    reef::Ref<UILoopScroll> _uiLoopScroll;
    /// The player's own leaderboard row.
    reef::Ref<reef::Transform> _transform;
    /// The top entries of the last leaderboard query (none before the first).
    reef::Task<leaderboard::RankingList> Type2RankList;
    /// The player's own entry of the last leaderboard query.
    reef::Task<leaderboard::RankingList> Type2MineRankList;
    /// Names (plain texts) and scores (rich texts) on the podium, best first.
    std::vector<reef::Ref<reef::Text>> rankNameTxts;
    std::vector<reef::Ref<reef::Text>> rankGradeTxts;
    /// The leaderboard's loading indicator.
    reef::Ref<reef::GameObject> rankImg;
    /// The tutorial now showing was opened from the menu, not by the first start.
    bool isXinshouYindao = false;
    /// The reward index of the last requested video.
    int32_t CurrentGuangGaotype = -1;
    /// Not read by the code.
    std::vector<reef::Ref<reef::Text>> TxtNumberLength;
    /// The four upgrade labels, in reward-index order 0 to 3.
    std::vector<reef::Ref<reef::Text>> TxtNameLength;
    /// Level formats of the upgrade labels ({0}: the level).
    std::array<std::string, 4> NameCount = {
        "初始能源{0}级:", "初始氧气{0}级:", "渔网攻速{0}级:", "能源转化{0}级:"};
    /// The privacy-policy and user-agreement dialogs.
    reef::Ref<reef::GameObject> YingSi;
    reef::Ref<reef::GameObject> Yonghu;
    /// Stored-settings key: both dialogs were accepted.
    std::string IsOldUser = "OldUser";

    // --- the menu ------------------------------------------------------------------------------------
    /// The start button: the battle view, or the tutorial while it was never finished.
    void OnClickStart();
    /// Shows the tutorial again from the menu.
    void ShowXinShou();
    /// Next-page buttons of tutorial pages 1 and 2.
    void SeeJiaoChengTwo();
    void SeeJiaoChengThree();
    /// The button of the last tutorial page.
    void SeeInGame();
    /// Opens the battle view: the menu overlay and its effect off, then every SHow object on.
    void InGame();
    /// A reward button: asks for a rewarded video for reward `Index` (0 to 5). An index-4 request with
    /// none left, or an index out of 0..5, is ignored before any video.
    void LookVideo(int32_t Index);
    /// The handler of the rewarded-video event: grants the reward last requested when `IsSuccess`.
    void VideoCallBack(bool IsSuccess, int32_t Index);
    /// Show and hide the privacy-policy and user-agreement dialogs.
    void showYingSi();
    void ShowYongHu();
    void CloseYing();
    void CloseYongHu();
    /// The dialogs' confirm and cancel buttons (cancelling before the agreement was ever accepted quits).
    void ClickYingSiClickSure();
    void ClickYingSiClickCancel();
    void ClickYongHuClickSure();
    void ClickYongHuClickCancel();
    /// Switches the popup on with `content` (the age-compliance messages). The menu never hides it.
    void ShowContent(const std::string& content) override;
    /// Ends the application.
    void Quit();
    /// Tells the age-compliance service that play begins.
    void AntiAddictionEnterGame();

    // --- the leaderboard -----------------------------------------------------------------------------
    /// Shows the leaderboard panel and refreshes it for the statistic "grade".
    void OpenRank();
    /// Hides the leaderboard panel.
    void HideRank();
    /// Refreshes the whole panel for `rankName`: the loading indicator, the top 50, the own entry, the
    /// rows, the podium and the own row, in that order. An error ends it there (the indicator stays on)
    /// and reaches the engine's error log.
    reef::Task<> GetGrade(std::string rankName);
    /// The best `limit` entries of `rankName`, best first (`selectKeys` none: "username", "avatar",
    /// "nickname").
    reef::Task<leaderboard::RankingList> GetGrade(const std::string& rankName, int limit,
                                                  const std::optional<std::vector<std::string>>& selectKeys);
    /// The signed-in account's own entry on `rankName` (one entry, or none); fails without an account.
    reef::Task<leaderboard::RankingList> GetRoundGrade(const std::string& rankName);
    /// The list's item callback: fills row `index` into the item view `trans` (hidden beyond the last
    /// entry; unchanged while the top entries are not there).
    void SetIcon(reef::Transform& trans, int32_t index);

    // --- texts ---------------------------------------------------------------------------------------
    /// Label i's text before any reward of this menu (i from 0 to 3).
    static std::string FirstLabel(int32_t i);
    /// Label i's text after a reward: NameCount[i] at level `level`, then the value.
    std::string LevelLabel(int32_t i, int32_t level) const;
    /// The label of the index-4 reward for `left` rewards left.
    static std::string AddTimeLabel(int32_t left);

    /// A video of this menu is pending (asked for, its outcome not heard yet).
    bool videoPending() const { return m_videoPending; }

    /// Instance, the popup seam, the scroll list (SetIcon, empty).
    void OnCreate() override;
    /// Listens to the reward event, writes the labels, runs the first-launch gate.
    void OnStart() override;
    /// Stops listening to the reward event (for good: enabling again does not listen again).
    void OnDisable() override;

  private:
    /// The value text of upgrade i (what follows the label's colon).
    static std::string ValueText(int32_t i);
    /// Makes "AdMgrGo" once per process.
    void MakeAdManagerOnce();
    /// Shows or hides `obj` (nothing when it is gone).
    static void Switch(const reef::Ref<reef::GameObject>& obj, bool on);
    /// Whether the stored-settings key `key` exists.
    bool Stored(const std::string& key) const;
    /// The battle's rewards that count now for the battle already loaded (see the banner).
    void CountForTheLoadedBattle(int32_t reward);
    /// The video's outcome is heard: nothing pending, the battle goes on.
    void EndVideoWait();

    uint64_t m_videoHandler = 0;  // the id of VideoCallBack among the reward event's handlers
    bool m_listening = false;
    bool m_videoPending = false;
};

}  // namespace tidekeep
