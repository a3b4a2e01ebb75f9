// LocalAdSdk: the desktop build's advertising SDK, a component on the ad manager's object (it survives
// scene loads with it). It plays its own network, with a thread of its own (AdNetwork) that answers
// every load and makes every event; the engine hands them to the main thread before any handler runs.
// Its behaviour comes from `settings` (LocalAdSettings): fill, load and video lengths, play failures.
//
// Rewarded video: after Init succeeds, every placement registered for automatic loading is loaded
// (loadSeconds of unscaled time); a failed load is tried again after retrySeconds; a video shown and
// closed is followed by the next load at once. ShowAutoLoad opens a full-screen video (AdVideoOverlay):
// a short film of an advertiser of the undersea town with a countdown of videoSeconds and a close
// button; played to its end it grants the reward, closed earlier it does not.
//
// Banners: a strip across the top or the bottom of the screen (AdBannerStrip) with its own close
// button; a shown banner changes to a new advertisement every bannerRefreshSeconds.
//
// Identifiers must be 14 lowercase hexadecimal characters and a key 32 (no key at all is accepted: the
// local network checks no account); Init reports a malformed one through initFail. The key is never
// logged, shown or kept beyond the check. Every time in here is unscaled: ads run while the battle is
// frozen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/main_thread_queue.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "services/ad_sdk/ad_creative.h"
#include "services/ad_sdk/ad_sdk.h"
#include "services/ad_sdk/local_ad_settings.h"

namespace reef {
class GameObject;
}

namespace tidekeep::services {

class AdBannerStrip;
class AdNetwork;
struct AdLoadAnswer;
class AdVideoOverlay;

class LocalAdSdk final : public reef::Component, public AdSdk {
  public:
    /// How the network behaves. Set before Init (the ad manager's template sets it from configuration).
    LocalAdSettings settings;
    /// Draw order of the video's canvas (above everything of the game) and of the banner's.
    int videoSortOrder = 1000;
    int bannerSortOrder = 990;

    LocalAdSdk();
    ~LocalAdSdk() override;

    // --- AdSdk -------------------------------------------------------------------------------------
    void SetDebugLog(bool on) override { m_debug = on; }
    void Init(const std::string& appId, const std::string& appKey,
              std::shared_ptr<AdInitListener> listener) override;
    RewardedVideoEvents& rewardedVideo() override { return m_videoEvents; }
    void AddAutoLoadPlacements(const std::vector<std::string>& placements) override;
    bool IsAutoLoadReady(const std::string& placement) const override;
    void ShowAutoLoad(const std::string& placement) override;
    BannerEvents& banner() override { return m_bannerEvents; }
    void LoadBanner(const std::string& placement, const std::map<std::string, std::string>& extras) override;
    void ShowBanner(const std::string& placement, BannerPosition position) override;
    void ReshowBanner(const std::string& placement) override;
    void HideBanner(const std::string& placement) override;
    void CleanBanner(const std::string& placement) override;

    // --- what the player sees (the trace, tests) ---------------------------------------------------
    /// Initialisation succeeded.
    bool initialised() const { return m_state == InitState::Done; }
    /// The placement whose video is on the screen, or empty.
    const std::string& playingPlacement() const { return m_playing; }
    /// The video on the screen, or null.
    AdVideoOverlay* videoOverlay() const;
    /// The banner strip of `placement` while it is loaded (shown or hidden), or null.
    AdBannerStrip* bannerStrip(const std::string& placement) const;
    /// Loads answered so far (filled or failed), all placements.
    uint64_t loadsAnswered() const { return m_loadsAnswered; }

    /// Cancels what is in flight and stops the network's thread.
    void OnDestroy() override;

  private:
    enum class InitState { NotStarted, Running, Done, Failed };
    enum class VideoState { Idle, Loading, Ready, Showing };
    struct Video {
        VideoState state = VideoState::Idle;
        reef::MainThreadQueue::Ticket pending = 0;  // the load in flight
        AdCreative creative;
        bool rewarded = false;  // granted for the video now showing
    };
    struct Banner {
        bool loaded = false;
        bool loading = false;
        bool shown = false;
        bool hasPosition = false;
        BannerPosition position = BannerPosition::Bottom;
        AdCreative creative;
        reef::MainThreadQueue::Ticket pending = 0;  // a load or a refresh in flight
        reef::Ref<reef::GameObject> strip;
    };

    /// Runs `job` on the network's thread; the answer it makes runs on the main thread `delay` unscaled
    /// seconds from now (unless this component is gone by then). Returns the reservation.
    reef::MainThreadQueue::Ticket Send(
        float delay, std::function<std::function<void(LocalAdSdk&, reef::MainThreadQueue::Ticket)>()> job);
    /// Hands `event` (raised on the main thread after the network's thread has made it) out this frame.
    void Report(std::function<void(LocalAdSdk&)> event);
    void Note(std::string_view what) const;

    void StartVideoLoad(const std::string& placement, float delay);
    void OnVideoLoaded(const std::string& placement, reef::MainThreadQueue::Ticket ticket,
                       const AdLoadAnswer& answer);
    void OnVideoFinished(const std::string& placement);
    void OnVideoClicked(const std::string& placement);
    void OnVideoClosed(const std::string& placement);

    void StartBannerLoad(const std::string& placement, float delay, bool refresh);
    void OnBannerAnswered(const std::string& placement, reef::MainThreadQueue::Ticket ticket, bool refresh,
                          const AdLoadAnswer& answer);
    void PlaceBanner(const std::string& placement, Banner& b);

    std::unique_ptr<AdNetwork> m_network;
    std::set<reef::MainThreadQueue::Ticket> m_inFlight;
    RewardedVideoEvents m_videoEvents;
    BannerEvents m_bannerEvents;
    std::shared_ptr<AdInitListener> m_initListener;
    InitState m_state = InitState::NotStarted;
    std::vector<std::string> m_autoLoad;  // in the order registered
    std::map<std::string, Video> m_videos;
    std::map<std::string, Banner> m_banners;
    std::string m_playing;
    reef::Ref<reef::GameObject> m_overlay;
    uint64_t m_loadSerial = 0;
    uint64_t m_loadsAnswered = 0;
    bool m_debug = false;
};

}  // namespace tidekeep::services
