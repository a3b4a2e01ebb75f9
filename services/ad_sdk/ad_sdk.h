// AdSdk: what the game asks of an advertising SDK, and what it hears back. The game's ad manager talks
// only to this interface, so a real network's SDK can stand behind it; the desktop build has a local one
// (LocalAdSdk). Main thread only: every call is made on the engine's main thread, and every listener
// and event handler runs there, whatever thread the SDK works on.
//
// Rewarded video with automatic loading: placements registered for automatic loading keep a video
// loaded (a failed load is tried again); IsAutoLoadReady says whether one is; ShowAutoLoad plays it.
// One show produces, in order: videoStarted; then videoEnded and rewarded when it played to the end,
// or videoPlayFailed when it could not play; and at last closed, when the player leaves the video.
// ShowAutoLoad without a ready video only reports videoPlayFailed (no video opens, nothing closes).
//
// Banners: LoadBanner loads one for a placement; ShowBanner shows it at the top or the bottom of the
// screen; ReshowBanner shows it again where it was; HideBanner hides it; CleanBanner removes it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace tidekeep::services {

/// Told how initialisation went.
class AdInitListener {
  public:
    virtual ~AdInitListener() = default;
    /// The SDK is ready: automatic loading begins.
    virtual void initSuccess() = 0;
    /// The SDK could not start; `message` says why (never the key).
    virtual void initFail(const std::string& message) = 0;
};

/// The rewarded video's events; each carries the placement identifier first.
struct RewardedVideoEvents {
    reef::Event<const std::string&> loaded;
    /// (placement, error code as the network gives it: usually decimal digits, not always).
    reef::Event<const std::string&, const std::string&> loadFailed;
    reef::Event<const std::string&> videoStarted;
    /// The video played to its end.
    reef::Event<const std::string&> videoEnded;
    /// (placement, error code).
    reef::Event<const std::string&, const std::string&> videoPlayFailed;
    /// The player opened the advertiser's page from the video.
    reef::Event<const std::string&> clicked;
    /// The reward is granted for the video now showing.
    reef::Event<const std::string&> rewarded;
    /// (placement, whether the reward was granted): the video is gone.
    reef::Event<const std::string&, bool> closed;
};

/// The banner's events; each carries the placement identifier first.
struct BannerEvents {
    reef::Event<const std::string&> loaded;
    reef::Event<const std::string&, const std::string&> loadFailed;
    /// The banner is on the screen.
    reef::Event<const std::string&> impression;
    /// A shown banner changed to a new advertisement.
    reef::Event<const std::string&> autoRefreshed;
    reef::Event<const std::string&, const std::string&> autoRefreshFailed;
    reef::Event<const std::string&> clicked;
    /// The player closed the banner with its close button (it is hidden).
    reef::Event<const std::string&> closeButtonTapped;
};

/// Where a banner shows.
enum class BannerPosition { Top, Bottom };

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    /// Switches the SDK's own diagnostic lines in the log on or off.
    virtual void SetDebugLog(bool on) = 0;
    /// Starts the SDK for the application `appId` with its key `appKey` (a secret: the SDK never logs
    /// it); `listener` hears the outcome. Once per process; a second call is refused with a log line.
    virtual void Init(const std::string& appId, const std::string& appKey,
                      std::shared_ptr<AdInitListener> listener) = 0;

    /// The rewarded video's events.
    virtual RewardedVideoEvents& rewardedVideo() = 0;
    /// Keeps a video loaded for each of `placements` from now on (from initialisation, if it is not done).
    virtual void AddAutoLoadPlacements(const std::vector<std::string>& placements) = 0;
    /// A video is loaded for `placement` and can be shown now.
    virtual bool IsAutoLoadReady(const std::string& placement) const = 0;
    /// Shows the loaded video of `placement` (see above for what follows).
    virtual void ShowAutoLoad(const std::string& placement) = 0;

    /// The banner's events.
    virtual BannerEvents& banner() = 0;
    /// Loads a banner for `placement`; `extras` are the network's extra settings (size, position), may
    /// be empty.
    virtual void LoadBanner(const std::string& placement,
                            const std::map<std::string, std::string>& extras) = 0;
    /// Shows the loaded banner of `placement` at `position`; nothing when none is loaded.
    virtual void ShowBanner(const std::string& placement, BannerPosition position) = 0;
    /// Shows the banner again where it was last shown.
    virtual void ReshowBanner(const std::string& placement) = 0;
    /// Hides the banner (it stays loaded).
    virtual void HideBanner(const std::string& placement) = 0;
    /// Removes the banner; a new LoadBanner is needed to show one again.
    virtual void CleanBanner(const std::string& placement) = 0;
};

}  // namespace tidekeep::services
