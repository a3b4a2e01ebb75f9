/*
 * Turns advertising SDK events into log lines and one outcome event for the game. Creation checks
 * the SDK, starts it, subscribes the rewarded-video handlers and then registers the placement for
 * automatic loading. Load results set errorCode and a reward sets IsCallBackOk; the close handler
 * reports both through ActionAdCallBack and then clears the reward. Banner handlers are added at
 * the first banner load and only write to the log. Every subscription leaves behind a removal
 * function, which runs when the manager is destroyed.
 */
#include "game/ads/ad_manager.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "game/ads/action_call_back.h"
#include "game/battle/config_number.h"

namespace tidekeep {
namespace {
// How much of a code that is not a number goes into the log line.
constexpr size_t kCodeShown = 32;
}  // namespace

AdManager* InstantiateAdManagerOnce(reef::Engine& engine) {
    if (ConfigNumber::IsLogin) return nullptr;
    const reef::Template tpl = engine.resources().Load(kAdManagerTemplate);
    if (!tpl) {
        engine.log().Error("the resources store has no template \"{}\"; no ad manager", kAdManagerTemplate);
        return nullptr;
    }
    reef::GameObject* made = engine.Instantiate(tpl).Get();
    // Set even if the new object turns out to have no AdManager: the caller then gets null, and
    // later calls stop at the first check.
    ConfigNumber::IsLogin = true;
    return made ? made->Get<AdManager>() : nullptr;
}

// Trims blanks, takes one sign, drops leading zeros, then adds up the digits. For example, " -0012
// " becomes "12" with negative set and gives -12; "000" keeps its last zero and gives 0; a lone
// "-" gives nothing.
std::optional<int32_t> ReadDecimalCode(std::string_view code) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!code.empty() && blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && blank(code.back())) code.remove_suffix(1);
    bool negative = false;
    if (!code.empty() && (code.front() == '+' || code.front() == '-')) {
        negative = code.front() == '-';
        code.remove_prefix(1);
    }
    if (code.empty()) return std::nullopt;
    while (code.size() > 1 && code.front() == '0') code.remove_prefix(1);
    if (code.size() > 10) return std::nullopt;  // more than 10 digits cannot fit
    // Ten digits reach at most 9999999999, which 64 bits hold, so the sum cannot overflow before
    // the range check. The sign is applied first because "-2147483648" fits in 32 bits while
    // "2147483648" does not.
    int64_t value = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// The banner placement goes into mPlacementId_native_all, and the account's native placement into
// nativeAd_native_all.
AdManager::AdManager(const AdAccount& account)
    : appId(account.appId),
      appKey(account.appKey),
      mPlacementId_rewardvideo_all(account.rewardedVideoPlacement),
      mPlacementId_native_all(account.bannerPlacement),
      nativeAd_native_all(account.nativePlacement) {}

void AdManager::Log(const std::string& line) const {
    // The line is passed as an argument, not as the format, so braces in text from the SDK are
    // printed as they are.
    engine().log().Info("{}", line);
}

template <class... Args>
void AdManager::Listen(reef::Event<Args...>& event, void (AdManager::*handler)(Args...)) {
    // The handler holds a Ref and looks the manager up at each event, so an event that comes after
    // the manager is gone does nothing.
    const reef::Ref<AdManager> self(this);
    const auto id = event.Add([self, handler](Args... args) {
        if (AdManager* m = self.Get()) (m->*handler)(args...);
    });
    // The event belongs to the SDK object, so its removal first checks that this SDK still exists.
    // The Ref is copied so that the check stays with the SDK subscribed to, even if the sdk field
    // is set to another.
    const reef::Ref<services::AdSdk> owner = sdk;
    m_unsubscribe.push_back([owner, &event, id] {
        if (owner) event.Remove(id);
    });
}

void AdManager::StopListening() {
    for (const auto& remove : m_unsubscribe) remove();
    m_unsubscribe.clear();
    // Lets a later LoadBanner subscribe again.
    m_listensToBanner = false;
}

void AdManager::OnCreate() {
    // Must come first: the steps below call through sdk.
    Require(sdk, "sdk");
    Instance = this;
    engine().KeepAcrossSceneLoads(owner());
    sdk->SetDebugLog(true);
    InitSDK();
    LoadRewardVideo();
}

void AdManager::OnDestroy() {
    StopListening();
}

void AdManager::Init() {
    Log("初始化登录");
}

void AdManager::InitSDK() {
    // The one place here where the key is revealed; keep it out of the log lines.
    sdk->Init(appId, appKey.Reveal(), std::make_shared<InitLintener>(reef::Ref<AdManager>(this)));
}

void AdManager::InitLintener::initSuccess() {
    if (AdManager* m = m_manager.Get()) m->Log("请求成功");
}

void AdManager::InitLintener::initFail(const std::string& message) {
    if (AdManager* m = m_manager.Get()) m->Log("请求失败" + message);
}

void AdManager::LoadRewardVideo() {
    services::RewardedVideoEvents& events = sdk->rewardedVideo();
    Listen(events.loaded, &AdManager::onAdLoad);
    Listen(events.loadFailed, &AdManager::onAdLoadFail);
    Listen(events.videoStarted, &AdManager::onAdVideoStartEvent);
    Listen(events.videoEnded, &AdManager::onAdVideoEndEvent);
    Listen(events.videoPlayFailed, &AdManager::onAdVideoPlayFail);
    Listen(events.clicked, &AdManager::onAdClick);
    Listen(events.rewarded, &AdManager::onReward);
    Listen(events.closed, &AdManager::onAdVideoClosedEvent);
    // Comes after the handlers are added, so that no event of the loading it starts is missed.
    sdk->AddAutoLoadPlacements({mPlacementId_rewardvideo_all});
}

void AdManager::ShowRewardVideo() {
    Log("播放激励广告");
    const bool ready = sdk->IsAutoLoadReady(mPlacementId_rewardvideo_all);
    Log(std::string("广告缓存：") + (ready ? "True" : "False"));
    if (ready) {
        sdk->ShowAutoLoad(mPlacementId_rewardvideo_all);
    } else {
        // Raised inside this call, so a listener runs before ShowRewardVideo returns. After a load
        // that failed with code "12", it receives (false, 12).
        ActionCallBack::ActionAdCallBack.Raise(false, errorCode);
    }
}

// --- rewarded-video handlers -----------------------------------------------------------------------

void AdManager::onAdLoad(const std::string&) {
    Log("广告加载成功");
    errorCode = 0;
}

void AdManager::onAdLoadFail(const std::string&, const std::string& code) {
    // A numeric code is stored without a log line; anything else becomes -1 and is logged, cut to
    // kCodeShown characters.
    if (const std::optional<int32_t> number = ReadDecimalCode(code)) {
        errorCode = *number;
        return;
    }
    errorCode = -1;
    Log("广告加载失败的错误码不是十进制整数，记为 -1：\"" + code.substr(0, kCodeShown) + "\"");
}

void AdManager::onAdVideoStartEvent(const std::string&) {}

void AdManager::onAdVideoEndEvent(const std::string& placement) {
    Log("广告播放结束 " + placement);
}

void AdManager::onAdVideoPlayFail(const std::string&, const std::string& code) {
    Log("广告视频播放失败 " + code);
}

void AdManager::onAdClick(const std::string& placement) {
    Log("广告点击 " + placement);
}

void AdManager::onReward(const std::string& placement) {
    // Only remembered here; the game hears of the reward when the video closes.
    IsCallBackOk = true;
    Log("广告激励回调 " + placement);
}

void AdManager::onAdVideoClosedEvent(const std::string& placement, bool) {
    Log("广告被关闭 " + placement);
    // The SDK's own reward flag is ignored: success is whatever onReward has recorded by now. The
    // flag is cleared after the raise, so listeners can still read it, and only if it was set
    // beforehand, so a reward recorded during the raise of an unrewarded close is kept.
    const bool wasOk = IsCallBackOk;
    ActionCallBack::ActionAdCallBack.Raise(IsCallBackOk, errorCode);
    if (wasOk) IsCallBackOk = false;
}

// --- banners ---------------------------------------------------------------------------------------

void AdManager::LoadBanner() {
    // Repeated loads must not add the handlers again, or each banner event would be logged several
    // times.
    if (!m_listensToBanner) {
        services::BannerEvents& events = sdk->banner();
        Listen(events.loaded, &AdManager::onBannerAdLoad);
        Listen(events.loadFailed, &AdManager::onBannerAdLoadFail);
        Listen(events.impression, &AdManager::onAdImpress);
        Listen(events.autoRefreshed, &AdManager::onAdAutoRefresh);
        Listen(events.autoRefreshFailed, &AdManager::onAdAutoRefreshFail);
        Listen(events.clicked, &AdManager::onBannerAdClick);
        Listen(events.closeButtonTapped, &AdManager::onAdCloseButtonTapped);
        m_listensToBanner = true;
    }
    sdk->LoadBanner(mPlacementId_native_all, {});
}

void AdManager::ShowBanner(int32_t pos) {
    if (pos == 0) {
        sdk->ShowBanner(mPlacementId_native_all, services::BannerPosition::Top);
    } else if (pos == 1) {
        sdk->ShowBanner(mPlacementId_native_all, services::BannerPosition::Bottom);
    }
}

void AdManager::HideBanner() {
    sdk->HideBanner(mPlacementId_native_all);
}

void AdManager::ReshowBanner() {
    sdk->ReshowBanner(mPlacementId_native_all);
}

void AdManager::RemoveBanner() {
    sdk->CleanBanner(mPlacementId_native_all);
}

void AdManager::onBannerAdLoad(const std::string&) {
    Log("banner广告加载成功");
}

void AdManager::onBannerAdLoadFail(const std::string&, const std::string& code) {
    Log("banner广告加载失败" + code);
}

void AdManager::onAdImpress(const std::string&) {
    Log("banner广告展示成功");
}

void AdManager::onAdAutoRefresh(const std::string&) {
    Log("banner广告自动刷新成功");
}

void AdManager::onAdAutoRefreshFail(const std::string&, const std::string& code) {
    Log("banner广告自动刷新失败" + code);
}

void AdManager::onBannerAdClick(const std::string&) {
    Log("banner广告被点击");
}

void AdManager::onAdCloseButtonTapped(const std::string&) {
    Log("banner广告关闭");
}

}  // namespace tidekeep
