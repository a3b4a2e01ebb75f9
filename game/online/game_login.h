// GameLogin: connects the game to the platform's SDK. Before its first frame it starts the SDK (account
// service, age compliance, social feed, announcement board) and restores the player's platform account,
// or starts the platform login when there is none. It keeps the signed-in account for the leaderboard,
// and turns the age-compliance results into the menu's popup or the end of the application. A per-scene
// singleton: every instance registers itself as Instance, only one whose Type is 2 does the rest.
//
// The account operations are asynchronous tasks (reef::Task) that nobody awaits: what a task does not
// catch reaches the engine's error log. Every task and callback runs on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/task.h"
#include "services/common/service_config.h"
#include "services/platform_sdk/platform_sdk.h"

namespace reef {
class Button;
class GameObject;
}  // namespace reef

namespace tidekeep {

class GameLogin : public reef::Component {
  public:
    // --- fields, as the scene sets them ------------------------------------------------------------
    /// Not read by the code.
    reef::Ref<reef::GameObject> Obj;
    /// Not read by the code.
    reef::Ref<reef::Button> BtnSure;
    /// 2: this instance starts the platform services and submits scores; any other value: it only
    /// registers itself as Instance.
    int32_t Type = 0;
    /// The instance whose first frame ran last.
    static inline reef::Ref<GameLogin> Instance;
    /// The game's client identifier at the platform (configuration: 18 lowercase letters and digits).
    std::string client_id;
    /// The game's client token (a secret from the configuration: 40 letters and digits; never logged).
    services::Secret clientToken;
    /// The https address of the game's cloud API endpoint (configuration).
    std::string serverUrl;
    /// The service region; never assigned: mainland China.
    platform_sdk::Region regionType = platform_sdk::Region::MainlandChina;
    /// Not read by the code; the scene binds the operations below to its controls.
    reef::Ref<reef::Button> BtnLogin, BtnOut, BtnGetInfo, BtnChecklogin, BtnOpenDongTai, BtnCloseDongTai;

    /// The signed-in platform account (none until the restore or a login yields one).
    const std::optional<platform_sdk::PlatformUser>& _PlatformUser() const { return _platformUser; }
    /// The login profile; never assigned.
    const std::optional<platform_sdk::LoginProfile>& _Profile() const { return _profile; }

    // --- operations ----------------------------------------------------------------------------------
    /// Writes the application's data folder to the log.
    void Init();
    /// The account restore: the current account, or the platform login when there is none.
    reef::Task<> InitStart();
    /// The age-compliance service's enter-game call (also the answer to result 500).
    void AntiAddictionEnterGame();
    /// The social feed's status callback: logs "动态发布状态 code:<code> =====><msg>".
    void DongTaiSet(int code, const std::string& msg);
    /// Opens the social feed's view in landscape.
    void OpenDongTaiView();
    /// Closes the social feed's view with "提示" and "匹配成功，进入游戏".
    void CloseDongTaiView();
    /// The platform login; its errors (a cancelled or failed login) are logged and end it.
    reef::Task<> ClickLoginAsync();
    /// Logs "已登录" or "当前未登录".
    reef::Task<> GetLoginInfo();
    /// Signs out through the account service; _platformUser is left as it was.
    reef::Task<> OutLogin();
    /// Submits one statistic for this component's account (Type 2 only).
    reef::Task<> SendGrade(std::string PaiHangBangName, double Score);

    /// The code of the last age-compliance result, if any (the trace's compliance).
    std::optional<int> lastComplianceCode() const { return m_lastComplianceCode; }

    /// Takes the configured client_id, clientToken and serverUrl, unless the scene set them.
    void OnCreate() override;
    /// The start-up.
    void OnStart() override;

  private:
    platform_sdk::PlatformSdk& Sdk();
    void OnComplianceResult(int code, const std::string& errorMsg);
    /// Takes `user`'s object id, raises LoginCallBack and starts the compliance checks for it.
    void SignedIn(const platform_sdk::PlatformUser& user);

    std::optional<platform_sdk::PlatformUser> _platformUser;
    std::optional<platform_sdk::LoginProfile> _profile;
    std::optional<int> m_lastComplianceCode;
};

}  // namespace tidekeep
