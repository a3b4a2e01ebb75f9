// AdManager: the game's one gateway to the advertising SDK. It starts the SDK, keeps the rewarded video
// of its placement loading by itself, plays it on request and reports the outcome through
// ActionCallBack::ActionAdCallBack, and offers banner operations on its banner placement. Every SDK
// event writes a short Chinese line to the log. It lives on the object of the template "AdMgrGo",
// which the start menu makes once per process and which survives scene loads.
//
// The account's five values are configuration given at construction; appKey is a secret and is never
// written anywhere. The SDK is reached through the AdSdk interface (the scene sets `sdk`).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "services/ad_sdk/ad_sdk.h"
#include "services/common/service_config.h"

namespace reef {
class Engine;
}

namespace tidekeep {

/// The game's advertising account (configuration): identifiers of 14 lowercase hexadecimal characters
/// and a key of 32.
struct AdAccount {
    std::string appId;
    /// Secret: it prints as "(secret)".
    services::Secret appKey;
    std::string rewardedVideoPlacement;
    std::string bannerPlacement;
    std::string nativePlacement;
};

class AdManager final : public reef::Component {
  public:
    /// The live ad manager.
    static inline reef::Ref<AdManager> Instance;

    /// The SDK's application identifier.
    const std::string appId;
    /// The SDK's application key (a secret: it prints as "(secret)"; revealed only to the SDK's Init).
    const services::Secret appKey;
    /// The rewarded video's placement.
    std::string mPlacementId_rewardvideo_all;
    /// The placement the banners use.
    std::string mPlacementId_native_all;
    /// A native-ad placement; no operation uses it.
    std::string nativeAd_native_all;
    /// A reward was granted for the video now playing.
    bool IsCallBackOk = false;
    /// The error code of the last failed rewarded-video load; 0 after a successful one; -1 for a code
    /// that is not a decimal number.
    int32_t errorCode = 0;

    /// The advertising SDK (scene).
    reef::Ref<services::AdSdk> sdk;

    /// The SDK's initialisation listener: logs the outcome.
    class InitLintener final : public services::AdInitListener {
      public:
        explicit InitLintener(reef::Ref<AdManager> manager) : m_manager(manager) {}
        void initSuccess() override;
        void initFail(const std::string& message) override;

      private:
        reef::Ref<AdManager> m_manager;  // the log it writes to
    };

    explicit AdManager(const AdAccount& account);

    /// Writes "初始化登录" to the log; nothing else.
    void Init();
    /// Starts the SDK with the account and a new InitLintener.
    void InitSDK();
    /// Listens to the rewarded video's events and registers the placement for automatic loading.
    void LoadRewardVideo();
    /// Plays the rewarded video if one is loaded; the outcome comes as one ActionAdCallBack event.
    void ShowRewardVideo();
    /// Listens to the banner's events and loads a banner for the banner placement.
    void LoadBanner();
    /// Shows the banner at the top (0) or the bottom (1); any other value does nothing.
    void ShowBanner(int32_t pos);
    void HideBanner();
    void ReshowBanner();
    void RemoveBanner();

    /// Becomes Instance, survives scene loads, switches the SDK's log on, starts it and its loading.
    void OnCreate() override;
    /// Stops listening to the SDK.
    void OnDestroy() override;

  private:
    // Rewarded-video handlers.
    void onAdLoad(const std::string& placement);
    void onAdLoadFail(const std::string& placement, const std::string& code);
    void onAdVideoStartEvent(const std::string& placement);
    void onAdVideoEndEvent(const std::string& placement);
    void onAdVideoPlayFail(const std::string& placement, const std::string& code);
    void onAdClick(const std::string& placement);
    void onReward(const std::string& placement);
    void onAdVideoClosedEvent(const std::string& placement, bool rewardFlag);
    // Banner handlers.
    void onBannerAdLoad(const std::string& placement);
    void onBannerAdLoadFail(const std::string& placement, const std::string& code);
    void onAdImpress(const std::string& placement);
    void onAdAutoRefresh(const std::string& placement);
    void onAdAutoRefreshFail(const std::string& placement, const std::string& code);
    void onBannerAdClick(const std::string& placement);
    void onAdCloseButtonTapped(const std::string& placement);

    void Log(const std::string& line) const;
    /// Adds `handler` to one of the SDK's events, to be removed when this manager goes.
    template <class... Args>
    void Listen(reef::Event<Args...>& event, void (AdManager::*handler)(Args...));
    void StopListening();

    std::vector<std::function<void()>> m_unsubscribe;  // one per handler added to the SDK's events
    bool m_listensToBanner = false;
};

/// The resources store's name of the ad manager's template.
inline constexpr std::string_view kAdManagerTemplate = "AdMgrGo";

/// The start menu's once-per-process step: unless ConfigNumber::IsLogin says it was done, loads
/// "AdMgrGo" from the resources store, instantiates it and sets IsLogin. Returns the new ad manager, or
/// null when there was one already or the template is missing (logged; IsLogin stays false then).
AdManager* InstantiateAdManagerOnce(reef::Engine& engine);

/// A code of the SDK read as a decimal number (blanks around it and a sign allowed, within 32 bits),
/// or nothing.
std::optional<int32_t> ReadDecimalCode(std::string_view code);

}  // namespace tidekeep
