/*
 * Plays an ad network for the game: it checks the account, loads and shows rewarded videos and
 * banners, and raises their events. Send carries the work: it reserves a place on the main-thread
 * queue, has a job make its answer on the network's thread and runs that answer on the main
 * thread. A video goes from Idle through Loading and Ready to Showing and back to Idle, where the
 * next load starts; a shown banner is refreshed in turn. Loads are sent only after Init has
 * succeeded. An answer counts only if its ticket is still the pending one of its video or banner.
 */
#include "services/ad_sdk/local_ad_sdk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "services/ad_sdk/ad_banner_strip.h"
#include "services/ad_sdk/ad_network.h"
#include "services/ad_sdk/ad_video_overlay.h"

namespace tidekeep::services {
namespace {

using Ticket = reef::MainThreadQueue::Ticket;

/// The error code of a banner asked for before initialisation succeeded.
constexpr const char* kNotInitialisedCode = "4002";

// The length must match exactly and capitals are refused: "00AB" with length 4 fails at its third
// character.
bool IsLowerHex(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// What is wrong with the account, or nothing. Runs on the network's thread; only the verdict comes back.
std::string CheckAccount(const std::string& appId, const std::string& appKey) {
    // The first problem found is the one returned. The texts state the rule and not the value, so
    // a malformed key does not reach the log or the listener through them.
    if (!IsLowerHex(appId, 14)) return "appId 格式不对：应为 14 位小写十六进制字符";
    if (!appKey.empty() && !IsLowerHex(appKey, 32)) return "appKey 格式不对：应为 32 位小写十六进制字符";
    return {};
}

}  // namespace

// Constructor and destructor are defined in this file because the header only forward-declares
// AdNetwork, and std::unique_ptr needs the complete type to delete it.
LocalAdSdk::LocalAdSdk() = default;

LocalAdSdk::~LocalAdSdk() = default;

// Writes only while SetDebugLog is on. The warning about a second Init goes to the log directly
// and so does not depend on that switch.
void LocalAdSdk::Note(std::string_view what) const {
    if (m_debug) engine().log().Info("local ad network: {}", what);
}

// The ticket is reserved before the job is handed over, so the caller can store it and later match
// or cancel the answer. The due time counts from this call: a retry with retrySeconds 5 and
// loadSeconds 1.5 is reserved 6.5 seconds ahead. A negative delay counts as zero.
Ticket LocalAdSdk::Send(float delay, std::function<std::function<void(LocalAdSdk&, Ticket)>()> job) {
    // Made on the first send, so a component that has sent nothing owns no AdNetwork.
    if (!m_network) m_network = std::make_unique<AdNetwork>(engine().mainThread());
    reef::MainThreadQueue& queue = engine().mainThread();
    const Ticket ticket = queue.Reserve(engine().time().RealNow() + std::max(delay, 0.0f));
    m_inFlight.insert(ticket);
    const reef::Ref<LocalAdSdk> self(this);
    // Whatever a job reads must be captured by value, because the main thread may change the
    // component's fields while the job runs.
    m_network->Send(ticket, [self, ticket, job = std::move(job)]() -> std::function<void()> {
        // Here on the network's thread: make the answer; touch nothing of the engine.
        std::function<void(LocalAdSdk&, Ticket)> answer = job();
        // This part runs on the main thread. The component may be gone by then, so it is looked up
        // through the Ref first. Its ticket leaves m_inFlight before the answer runs, so the set
        // keeps no reservation that has already come due.
        return [self, ticket, answer = std::move(answer)] {
            LocalAdSdk* sdk = self.Get();
            if (!sdk) return;
            sdk->m_inFlight.erase(ticket);
            if (answer) answer(*sdk, ticket);
        };
    });
    return ticket;
}

// Sends the event through the network's thread with no delay, so the game's handlers do not run
// inside the call that caused the event: ShowAutoLoad returns before videoPlayFailed is raised.
void LocalAdSdk::Report(std::function<void(LocalAdSdk&)> event) {
    Send(0.0f, [event = std::move(event)] { return [event](LocalAdSdk& sdk, Ticket) { event(sdk); }; });
}

void LocalAdSdk::Init(const std::string& appId, const std::string& appKey,
                      std::shared_ptr<AdInitListener> listener) {
    // The state never goes back to NotStarted, so a call after a failed initialisation is turned
    // away as well, and its listener hears nothing.
    if (m_state != InitState::NotStarted) {
        engine().log().Warn("local ad network: Init was called again; the first call stands");
        return;
    }
    m_state = InitState::Running;
    m_initListener = std::move(listener);
    Note("initialising application " + appId);
    // Only the job holds the key; the answer it returns captures just the text of the problem.
    Send(settings.initSeconds, [appId, appKey] {
        const std::string problem = CheckAccount(appId, appKey);
        return [problem](LocalAdSdk& sdk, Ticket) {
            if (!problem.empty()) {
                sdk.m_state = InitState::Failed;
                sdk.Note("initialisation failed: " + problem);
                if (sdk.m_initListener) sdk.m_initListener->initFail(problem);
                return;
            }
            sdk.m_state = InitState::Done;
            sdk.Note("initialised; fill " + sdk.settings.FillText());
            // The state is already Done, so placements the listener registers from initSuccess
            // start loading at once. The loop below meets them again, and StartVideoLoad skips
            // them because they are no longer Idle.
            if (sdk.m_initListener) sdk.m_initListener->initSuccess();
            for (const std::string& placement : sdk.m_autoLoad) sdk.StartVideoLoad(placement, 0.0f);
        };
    });
}

// A placement registered twice is kept once. Before Init has succeeded it is only recorded with an
// Idle entry, and the answer to Init starts its load.
void LocalAdSdk::AddAutoLoadPlacements(const std::vector<std::string>& placements) {
    for (const std::string& p : placements) {
        if (std::find(m_autoLoad.begin(), m_autoLoad.end(), p) != m_autoLoad.end()) continue;
        m_autoLoad.push_back(p);
        m_videos[p];
        if (m_state == InitState::Done) StartVideoLoad(p, 0.0f);
    }
}

bool LocalAdSdk::IsAutoLoadReady(const std::string& placement) const {
    auto it = m_videos.find(placement);
    return it != m_videos.end() && it->second.state == VideoState::Ready;
}

// Does nothing unless the placement is Idle, which limits it to one load in flight. A caller that
// wants a new load must therefore set Idle first.
void LocalAdSdk::StartVideoLoad(const std::string& placement, float delay) {
    Video& v = m_videos[placement];
    if (v.state != VideoState::Idle) return;
    v.state = VideoState::Loading;
    const uint64_t serial = m_loadSerial++;
    Note("loading a rewarded video for " + placement);
    // The settings are copied at this moment, so changing them affects later loads but not the one
    // in flight. The serial comes from a counter shared with the banners.
    v.pending = Send(delay + settings.loadSeconds, [placement, serial, network = settings] {
        const AdLoadAnswer answer = AnswerLoad(network, serial);
        return [placement, answer](LocalAdSdk& sdk, Ticket ticket) {
            sdk.OnVideoLoaded(placement, ticket, answer);
        };
    });
}

// Raises its events directly instead of through Report, because Send has already brought the
// answer to the main thread.
void LocalAdSdk::OnVideoLoaded(const std::string& placement, Ticket ticket, const AdLoadAnswer& answer) {
    Video& v = m_videos[placement];
    if (v.pending != ticket) return;
    v.pending = 0;
    ++m_loadsAnswered;
    if (answer.filled) {
        v.state = VideoState::Ready;
        v.creative = answer.creative;
        Note("rewarded video ready for " + placement + ": " + answer.creative.advertiser);
        m_videoEvents.loaded.Raise(placement);
        return;
    }
    // Idle has to be set before the retry below, or StartVideoLoad would return at once. Retries
    // have no limit: with the default times and no fill, a failure follows the last one after 5 +
    // 1.5 = 6.5 seconds.
    v.state = VideoState::Idle;
    Note("rewarded video load failed for " + placement + " with code " + answer.errorCode);
    m_videoEvents.loadFailed.Raise(placement, answer.errorCode);
    StartVideoLoad(placement, settings.retrySeconds);
}

void LocalAdSdk::ShowAutoLoad(const std::string& placement) {
    auto it = m_videos.find(placement);
    // One video at a time: a show is also refused while another placement's video is on the
    // screen. A refusal leaves the state alone, so a video that was Ready stays Ready.
    if (it == m_videos.end() || it->second.state != VideoState::Ready || !m_playing.empty()) {
        Note("show asked for " + placement + " with no video ready");
        Report([placement](LocalAdSdk& sdk) {
            sdk.m_videoEvents.videoPlayFailed.Raise(placement, LocalAdSettings::kNotReadyCode);
        });
        return;
    }
    Video& v = it->second;
    v.rewarded = false;
    // The loaded video is used up although it was not seen, so the placement needs a fresh load.
    // The code is copied so that a later change of the setting cannot alter this report.
    if (settings.playFails) {
        // The video cannot play: the player sees nothing, and the video closes at once without reward.
        v.state = VideoState::Idle;
        Note("the video of " + placement + " failed to play");
        const std::string code = settings.playFailCode;
        Report(
            [placement, code](LocalAdSdk& sdk) { sdk.m_videoEvents.videoPlayFailed.Raise(placement, code); });
        Report([placement](LocalAdSdk& sdk) { sdk.m_videoEvents.closed.Raise(placement, false); });
        StartVideoLoad(placement, 0.0f);
        return;
    }
    v.state = VideoState::Showing;
    m_playing = placement;
    Note("showing " + v.creative.advertiser + " on " + placement);
    AdVideoOverlay& overlay =
        AdVideoOverlay::Build(transform(), v.creative, settings.videoSeconds, videoSortOrder);
    m_overlay = overlay.owner();
    // The callbacks live in the overlay and hold a Ref instead of a bare pointer, so a press after
    // this component is gone does nothing.
    const reef::Ref<LocalAdSdk> self(this);
    overlay.onFinished = [self, placement] {
        if (self) self->OnVideoFinished(placement);
    };
    overlay.onClickThrough = [self, placement] {
        if (self) self->OnVideoClicked(placement);
    };
    overlay.onClose = [self, placement] {
        if (self) self->OnVideoClosed(placement);
    };
    Report([placement](LocalAdSdk& sdk) { sdk.m_videoEvents.videoStarted.Raise(placement); });
}

// Marks the reward but leaves the overlay open; OnVideoClosed passes the mark on. With a film of 5
// seconds, closing after 3 reports closed with false and no rewarded event.
void LocalAdSdk::OnVideoFinished(const std::string& placement) {
    m_videos[placement].rewarded = true;
    Note("the video of " + placement + " played to its end");
    Report([placement](LocalAdSdk& sdk) { sdk.m_videoEvents.videoEnded.Raise(placement); });
    Report([placement](LocalAdSdk& sdk) { sdk.m_videoEvents.rewarded.Raise(placement); });
}

// A click neither closes the video nor changes the reward.
void LocalAdSdk::OnVideoClicked(const std::string& placement) {
    Note("the player opened the advertiser's page from " + placement);
    Report([placement](LocalAdSdk& sdk) { sdk.m_videoEvents.clicked.Raise(placement); });
}

void LocalAdSdk::OnVideoClosed(const std::string& placement) {
    // m_playing is emptied below, so a second press of the close button ends here and closed is
    // reported once for a showing.
    if (m_playing != placement) return;
    Video& v = m_videos[placement];
    const bool rewarded = v.rewarded;
    v.rewarded = false;
    v.state = VideoState::Idle;
    m_playing.clear();
    if (reef::GameObject* overlay = m_overlay.Get()) {
        overlay->SetActiveFlag(false);  // gone from the screen (and from the pointer) at once
        engine().Destroy(*overlay);
    }
    m_overlay.Reset();
    Note(std::string("the video of ") + placement + " closed " +
         (rewarded ? "after its end" : "before its end"));
    Report([placement, rewarded](LocalAdSdk& sdk) { sdk.m_videoEvents.closed.Raise(placement, rewarded); });
    StartVideoLoad(placement, 0.0f);
}

// An overlay whose destruction has been requested already counts as gone.
AdVideoOverlay* LocalAdSdk::videoOverlay() const {
    reef::GameObject* g = m_overlay.Get();
    return g && !g->IsDestroyRequested() ? g->Get<AdVideoOverlay>() : nullptr;
}

// --- banners ---------------------------------------------------------------------------------------

AdBannerStrip* LocalAdSdk::bannerStrip(const std::string& placement) const {
    auto it = m_banners.find(placement);
    if (it == m_banners.end()) return nullptr;
    reef::GameObject* g = it->second.strip.Get();
    return g ? g->Get<AdBannerStrip>() : nullptr;
}

void LocalAdSdk::LoadBanner(const std::string& placement, const std::map<std::string, std::string>& extras) {
    // A refused load makes no entry in m_banners, so a later ShowBanner for it still finds
    // nothing.
    if (m_state != InitState::Done) {
        Note("banner " + placement + " asked for before initialisation");
        Report([placement](LocalAdSdk& sdk) {
            sdk.m_bannerEvents.loadFailed.Raise(placement, kNotInitialisedCode);
        });
        return;
    }
    Banner& b = m_banners[placement];
    // Only a requested load blocks another. A waiting refresh does not: the new load's ticket
    // replaces its ticket, and the refresh's answer is then ignored.
    if (b.loading) return;
    Note("loading banner " + placement + (extras.empty() ? "" : " with extra settings"));
    StartBannerLoad(placement, settings.loadSeconds, false);
}

// The loading flag tells a requested load from a refresh, which HideBanner may cancel. For a
// refresh the delay is bannerRefreshSeconds alone, without loadSeconds added.
void LocalAdSdk::StartBannerLoad(const std::string& placement, float delay, bool refresh) {
    Banner& b = m_banners[placement];
    if (!refresh) b.loading = true;
    const uint64_t serial = m_loadSerial++;
    b.pending = Send(delay, [placement, serial, refresh, network = settings] {
        const AdLoadAnswer answer = AnswerLoad(network, serial);
        return [placement, refresh, answer](LocalAdSdk& sdk, Ticket ticket) {
            sdk.OnBannerAnswered(placement, ticket, refresh, answer);
        };
    });
}

void LocalAdSdk::OnBannerAnswered(const std::string& placement, Ticket ticket, bool refresh,
                                  const AdLoadAnswer& answer) {
    auto it = m_banners.find(placement);
    // Looks the entry up without creating it, so a late answer cannot bring back a banner that
    // CleanBanner removed.
    if (it == m_banners.end() || it->second.pending != ticket) return;
    Banner& b = it->second;
    b.pending = 0;
    ++m_loadsAnswered;
    if (!refresh) {
        b.loading = false;
        if (!answer.filled) {
            Note("banner " + placement + " failed to load with code " + answer.errorCode);
            m_bannerEvents.loadFailed.Raise(placement, answer.errorCode);
            return;
        }
        b.loaded = true;
        b.creative = answer.creative;
        // A strip from an earlier load is reused with its callbacks; only the advertisement on it
        // changes.
        if (AdBannerStrip* strip = bannerStrip(placement)) {
            strip->SetCreative(answer.creative);
        } else {
            AdBannerStrip& made = AdBannerStrip::Build(transform(), answer.creative, bannerSortOrder);
            b.strip = made.owner();
            const reef::Ref<LocalAdSdk> self(this);
            made.onClick = [self, placement] {
                if (!self) return;
                self->Note("the player opened the advertiser's page from banner " + placement);
                self->Report([placement](LocalAdSdk& sdk) { sdk.m_bannerEvents.clicked.Raise(placement); });
            };
            // The strip's own close button takes the same path as HideBanner: refreshing stops,
            // but the strip stays built and can be shown again.
            made.onClose = [self, placement] {
                if (!self) return;
                self->HideBanner(placement);
                self->Report(
                    [placement](LocalAdSdk& sdk) { sdk.m_bannerEvents.closeButtonTapped.Raise(placement); });
            };
        }
        Note("banner " + placement + " loaded: " + answer.creative.advertiser);
        m_bannerEvents.loaded.Raise(placement);
        if (b.shown) PlaceBanner(placement, b);
        return;
    }
    if (answer.filled) {
        b.creative = answer.creative;
        if (AdBannerStrip* strip = bannerStrip(placement)) strip->SetCreative(answer.creative);
        m_bannerEvents.autoRefreshed.Raise(placement);
    } else {
        m_bannerEvents.autoRefreshFailed.Raise(placement, answer.errorCode);
    }
    if (b.shown && b.pending == 0) StartBannerLoad(placement, settings.bannerRefreshSeconds, true);
}

// May run for a banner that is already shown. The strip then takes the new position, while a
// refresh already waiting keeps its due time.
void LocalAdSdk::PlaceBanner(const std::string& placement, Banner& b) {
    AdBannerStrip* strip = bannerStrip(placement);
    if (!strip) return;
    strip->Show(b.position);
    if (b.pending == 0) StartBannerLoad(placement, settings.bannerRefreshSeconds, true);
}

void LocalAdSdk::ShowBanner(const std::string& placement, BannerPosition position) {
    auto it = m_banners.find(placement);
    if (it == m_banners.end() || !it->second.loaded) {
        Note("banner " + placement + " is not loaded; nothing to show");
        return;
    }
    Banner& b = it->second;
    const bool wasShown = b.shown;
    b.position = position;
    b.hasPosition = true;
    b.shown = true;
    PlaceBanner(placement, b);
    // An impression is reported only on the change from hidden to shown; moving a visible banner
    // to the other edge reports none.
    if (!wasShown) Report([placement](LocalAdSdk& sdk) { sdk.m_bannerEvents.impression.Raise(placement); });
}

void LocalAdSdk::ReshowBanner(const std::string& placement) {
    auto it = m_banners.find(placement);
    if (it == m_banners.end() || !it->second.loaded || !it->second.hasPosition) {
        Note("banner " + placement + " was never shown; nothing to show again");
        return;
    }
    ShowBanner(placement, it->second.position);
}

// A requested load is left to finish, since a banner may load while hidden; its answer sees shown
// as false and does not place the strip. The position is kept for ReshowBanner.
void LocalAdSdk::HideBanner(const std::string& placement) {
    auto it = m_banners.find(placement);
    if (it == m_banners.end()) return;
    Banner& b = it->second;
    b.shown = false;
    if (AdBannerStrip* strip = bannerStrip(placement)) strip->Hide();
    if (b.pending != 0 && !b.loading) {  // a hidden banner does not refresh
        engine().mainThread().Cancel(b.pending);
        m_inFlight.erase(b.pending);
        b.pending = 0;
    }
}

// Unlike HideBanner, this cancels a requested load too and forgets the position, so the placement
// needs LoadBanner and ShowBanner again before ReshowBanner works.
void LocalAdSdk::CleanBanner(const std::string& placement) {
    auto it = m_banners.find(placement);
    if (it == m_banners.end()) return;
    if (it->second.pending != 0) {
        engine().mainThread().Cancel(it->second.pending);
        m_inFlight.erase(it->second.pending);
    }
    if (reef::GameObject* strip = it->second.strip.Get()) engine().Destroy(*strip);
    m_banners.erase(it);
    Note("banner " + placement + " removed");
}

void LocalAdSdk::OnDestroy() {
    // The set also covers tickets that no video or banner holds, such as those of Init and Report.
    for (Ticket t : m_inFlight) engine().mainThread().Cancel(t);
    m_inFlight.clear();
    m_network.reset();
}

}  // namespace tidekeep::services
