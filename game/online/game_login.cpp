/*
 * Fills in the SDK settings, starts the platform services and routes what comes back from them.
 * OnCreate completes the fields the scene left empty, and OnStart then hands them to the SDK, sets
 * up compliance and the feed, and launches InitStart. InitStart and ClickLoginAsync both put the
 * account in _platformUser and, once there is one, lead to SignedIn, which raises the login event
 * and starts the compliance checks. Their results arrive in OnComplianceResult, while SendGrade
 * submits scores for the stored account.
 */
#include "game/online/game_login.h"

#include "engine/engine.h"
#include "game/ads/action_call_back.h"
#include "game/online/content_popup.h"
#include "game/online/online_services.h"

namespace tidekeep {
namespace {

// Shared by both feed handlers so their log lines match: code 3 with "ok" ends in "code:3
// =====>ok".
std::string FeedStatusLine(int code, const std::string& msg) {
    return "动态发布状态 code:" + std::to_string(code) + " =====>" + msg;
}

// Only a missing nickname becomes "no nickname"; an empty one is written as "()".
std::string Describe(const std::optional<platform_sdk::PlatformUser>& user) {
    if (!user) return "platform account: none";
    return "platform account: " + user->objectId + " (" + user->Get("nickname").value_or("no nickname") + ")";
}

}  // namespace

void GameLogin::OnCreate() {
    const services::ServiceConfig config =
        services::ServiceConfig::Load(engine().app().DataDirectory(), engine().log());
    // A value set in the scene wins over the configuration, and an entry missing from both leaves
    // the field empty.
    if (client_id.empty()) client_id = config.Get("client_id").value_or("");
    if (clientToken.empty()) clientToken = config.GetSecret("clientToken").value_or(services::Secret());
    if (serverUrl.empty()) serverUrl = config.Get("serverUrl").value_or("");
}

// Looked up on each call rather than cached, so services put in place by Install are picked up.
platform_sdk::PlatformSdk& GameLogin::Sdk() {
    return OnlineServices::For(engine()).sdk();
}

void GameLogin::OnStart() {
    Instance = this;
    if (Type != 2) return;

    const services::ServiceConfig& config = OnlineServices::For(engine()).config();
    platform_sdk::SdkConfig sdk{client_id, clientToken, serverUrl, regionType, {}};
    sdk.board.dimensions = {{"platform", config.Get("platformBrand").value_or("")}, {"location", "CN"}};
    sdk.board.templateName = "测试公告";
    sdk.board.serverUrl = config.Get("announcementUrl").value_or("");
    Sdk().Init(sdk);

    // The engine has no editor, so the exception for running inside one never applies here.
    const platform_sdk::ComplianceConfig compliance{client_id, true, false};
    // The callbacks hold a handle instead of a bare this, so a result that arrives after the
    // component is gone is dropped.
    const reef::Ref<GameLogin> self(this);
    Sdk().compliance().Init(compliance, [self](int code, const std::string& errorMsg) {
        if (self) self->OnComplianceResult(code, errorMsg);
    });
    Sdk().compliance().EnterGame();

    // This handler serves until InitStart replaces it after the account restore.
    Sdk().feed().SetStatusCallback([self](int code, const std::string& msg) {
        if (self) self->DongTaiSet(code, msg);
    });
    Sdk().feed().FetchNotifications();

    engine().log().Info("平台管理器初始化完成");
    InitStart();
}

void GameLogin::Init() {
    const std::string& dir = engine().app().DataDirectory();
    engine().log().Info("{}", dir.empty() ? std::string("(no data folder: kept in memory)") : dir);
}

reef::Task<> GameLogin::InitStart() {
    std::optional<platform_sdk::PlatformUser> user = co_await Sdk().accounts().CurrentUser();
    _platformUser = user;
    engine().log().Info("{}", Describe(_platformUser));
    if (user) {
        SignedIn(*user);
    } else {
        // Not awaited, so the feed set-up below does not wait for the player to finish logging in.
        ClickLoginAsync();
    }
    // This handler does not depend on the component: it writes to the engine's log, which outlives the SDK.
    Sdk().feed().SetStatusCallback([log = &engine().log()](int code, const std::string& msg) {
        log->Info("{}", FeedStatusLine(code, msg));
    });
    Sdk().feed().FetchNotifications();
}

void GameLogin::SignedIn(const platform_sdk::PlatformUser& user) {
    // The id is taken first: if that throws, the login event is not raised.
    const std::string objectId = platform_sdk::AccountService::ObjectId(user);
    ActionCallBack::LoginCallBack.Raise();
    Sdk().compliance().Startup(objectId);
}

reef::Task<> GameLogin::ClickLoginAsync() {
    try {
        engine().log().Info("开始登录");
        platform_sdk::PlatformUser user = co_await Sdk().accounts().LoginWithPlatform({});
        // Stored before SignedIn, so listeners of LoginCallBack already find the account through
        // _PlatformUser().
        _platformUser = user;
        engine().log().Info("开始借宿");
        SignedIn(user);
    } catch (const std::exception& e) {
        engine().log().Info("{}", std::string("异常：开始按钮打开:") + e.what());
    }
}

reef::Task<> GameLogin::GetLoginInfo() {
    const std::optional<platform_sdk::PlatformUser> user = co_await Sdk().accounts().CurrentUser();
    engine().log().Info("{}", user ? "已登录" : "当前未登录");
}

reef::Task<> GameLogin::OutLogin() {
    co_await Sdk().accounts().Logout();
}

// The name is taken by value because the task can outlive the caller's string.
reef::Task<> GameLogin::SendGrade(std::string PaiHangBangName, double Score) {
    if (Type != 2) co_return;
    const std::map<std::string, double> grade{{PaiHangBangName, Score}};
    OnlineServices& online = OnlineServices::For(engine());
    // If the update throws, the line below is skipped, so only a submission that went through is
    // noted. For example, "grade" with 37 makes 37 the last submitted score.
    co_await online.board().UpdateStatistics(_platformUser, grade, false);
    online.NoteSubmitted(grade);
}

void GameLogin::AntiAddictionEnterGame() {
    Sdk().compliance().EnterGame();
}

void GameLogin::DongTaiSet(int code, const std::string& msg) {
    engine().log().Info("{}", FeedStatusLine(code, msg));
}

void GameLogin::OpenDongTaiView() {
    Sdk().feed().Open(platform_sdk::Orientation::Landscape);
}

void GameLogin::CloseDongTaiView() {
    Sdk().feed().Close("提示", "匹配成功，进入游戏");
}

void GameLogin::OnComplianceResult(int code, const std::string& errorMsg) {
    // Recorded before the switch, so codes that fall to the default case can still be read through
    // lastComplianceCode().
    m_lastComplianceCode = code;
    // The message is an argument, not part of the format: braces in it are written as they are.
    engine().log().Info("code: {} error Message: {}", code, errorMsg);
    auto show = [this](const std::string& content) {
        if (IContentPopup* popup = IContentPopup::Instance.Get()) {
            popup->ShowContent(content);
        } else {
            engine().log().Warn("no start menu to show \"{}\"", content);
        }
    };
    switch (code) {
        case platform_sdk::compliance::kPlayAllowed:
            AntiAddictionEnterGame();
            break;
        case platform_sdk::compliance::kOutsideAllowedHours:
            show("未成年当前时间无法游戏!");
            break;
        case platform_sdk::compliance::kPlayTimeRanOut:
            show("未成年游戏时间限制!");
            break;
        case platform_sdk::compliance::kIdentityCheckClosed:
            engine().app().Quit();
            break;
        default:
            break;
    }
}

}  // namespace tidekeep
