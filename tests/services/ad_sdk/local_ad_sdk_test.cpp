// LocalAdSdk: initialisation and its checks, automatic loading (a load takes its time, fails with a code,
// is tried again, and follows a closed video), the events of a show in their order, the video on the
// screen (countdown, close at any time, nothing beneath it reacts), banners, every event handed to the
// main thread by the network's own thread, and a network that goes away in the middle of its work.
#include "services/ad_sdk/local_ad_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ad_sdk/ad_banner_strip.h"
#include "services/ad_sdk/ad_video_overlay.h"
#include "tests/support/harness.h"

namespace tidekeep::services {
namespace {

// Ids here are 14 lower-case hex digits and the key 32; the malformed account cases below break
// just this form.
constexpr const char* kId = "0a1b2c3d4e5f60";
constexpr const char* kKey = "00112233445566778899aabbccddeeff";
constexpr const char* kVideo = "1111aaaa2222bb";
constexpr const char* kBanner = "3333cccc4444dd";

// One callback as the test saw it. `frame` and `thread` are taken when the handler runs, so they
// tell when and where an event was delivered.
struct Heard {
    std::string what;
    uint64_t frame;
    std::thread::id thread;
};

// Writes the outcome of initialisation into the same list as the ad events, so one comparison
// covers the order of both. It only borrows the list and the engine, so both must be there
// whenever a callback arrives.
class Listener final : public AdInitListener {
  public:
    explicit Listener(std::vector<Heard>& heard, reef::Engine& engine) : m_heard(heard), m_engine(engine) {}
    void initSuccess() override {
        m_heard.push_back({"init", m_engine.time().Frame(), std::this_thread::get_id()});
    }
    void initFail(const std::string& message) override {
        m_heard.push_back({"init failed: " + message, m_engine.time().Frame(), std::this_thread::get_id()});
    }

  private:
    std::vector<Heard>& m_heard;
    reef::Engine& m_engine;
};

// An SDK on its own game object, with every event below written into `heard` as a short text. A
// test calls the SDK, steps the harness to let time pass and events arrive, then compares the
// texts, or the frames they came in.
class LocalAdSdkTest : public ::testing::Test {
  protected:
    LocalAdSdkTest() {
        reef::GameObject& obj = h.engine().CreateObject("Ads");
        sdk = &obj.Add<LocalAdSdk>();
        // At 0.1 s a frame these times are 5, 10, 20, 50 and 100 frames; the step counts in the
        // tests are built from them, so changing one here shifts the expected frames there.
        sdk->settings.initSeconds = 0.5f;
        sdk->settings.loadSeconds = 1.0f;
        sdk->settings.retrySeconds = 2.0f;
        sdk->settings.videoSeconds = 5.0f;
        sdk->settings.bannerRefreshSeconds = 10.0f;
        sdk->SetDebugLog(true);
        RewardedVideoEvents& v = sdk->rewardedVideo();
        v.loaded.Add([this](const std::string& p) { Note("loaded " + p); });
        // The two load events keep the placement in their text, while the show events drop it.
        // Banner texts start with "banner", so the two kinds stay apart in one list.
        v.loadFailed.Add(
            [this](const std::string& p, const std::string& c) { Note("load failed " + p + " " + c); });
        v.videoStarted.Add([this](const std::string&) { Note("started"); });
        v.videoEnded.Add([this](const std::string&) { Note("ended"); });
        v.videoPlayFailed.Add([this](const std::string&, const std::string& c) { Note("play failed " + c); });
        v.clicked.Add([this](const std::string&) { Note("clicked"); });
        v.rewarded.Add([this](const std::string&) { Note("rewarded"); });
        // The flag becomes part of the text, so comparing the list checks both that the video
        // closed and whether it earned the reward.
        v.closed.Add([this](const std::string&, bool ok) { Note(ok ? "closed rewarded" : "closed"); });
        BannerEvents& b = sdk->banner();
        b.loaded.Add([this](const std::string&) { Note("banner loaded"); });
        b.loadFailed.Add(
            [this](const std::string&, const std::string& c) { Note("banner load failed " + c); });
        b.impression.Add([this](const std::string&) { Note("banner impression"); });
        b.autoRefreshed.Add([this](const std::string&) { Note("banner refreshed"); });
        b.autoRefreshFailed.Add(
            [this](const std::string&, const std::string& c) { Note("banner refresh failed " + c); });
        b.clicked.Add([this](const std::string&) { Note("banner clicked"); });
        b.closeButtonTapped.Add([this](const std::string&) { Note("banner closed"); });
    }
    void Note(std::string what) {
        heard.push_back({std::move(what), h.engine().time().Frame(), std::this_thread::get_id()});
    }
    // Drops frame and thread so that a whole sequence can be compared at once, order and absence
    // of extra events included. Tests that care about timing read `heard` itself.
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Heard& x : heard) out.push_back(x.what);
        return out;
    }
    // Only starts the initialisation: its answer is heard after later steps. Each call makes a new
    // listener on the same list, so a second success would show up as a second "init".
    void Init(const std::string& id = kId, const std::string& key = kKey) {
        sdk->Init(id, key, std::make_shared<Listener>(heard, h.engine()));
    }
    // A click at the middle of the button. Down and up go into separate frames, so a press always
    // costs two frames of the test's time, and the button's handler has run by the time this
    // returns.
    void Press(const reef::Button& button) {
        const reef::Vec2 at = button.owner().Get<reef::RectTransform>()->canvasRect().center();
        h.engine().input().Push(reef::InputEvent::PointerMove(at));
        h.engine().input().Push(reef::InputEvent::PointerDown(at));
        h.Step();
        h.engine().input().Push(reef::InputEvent::PointerUp(at));
        h.Step();
    }
    /// Frames of 0.1 s make the times easy to read: frame k ends at k/10 s.
    reef::testing::Harness h{1, 0.1f};
    // Belongs to the "Ads" object, not to the fixture: once a test destroys that object, this
    // pointer must not be used again.
    LocalAdSdk* sdk = nullptr;
    std::vector<Heard> heard;
};

TEST_F(LocalAdSdkTest, InitialisationTakesItsTimeThenLoadsTheRegisteredPlacements) {
    // Registered before Init, so the placement has to wait: its load starts when initialisation
    // succeeds, at frame 5, and is answered at 5 + 10 = 15.
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(4);
    EXPECT_TRUE(heard.empty()) << "initialisation takes half a second";
    h.Step();
    ASSERT_EQ(What(), (std::vector<std::string>{"init"}));
    EXPECT_EQ(heard[0].frame, 5u);
    EXPECT_FALSE(sdk->IsAutoLoadReady(kVideo));
    // Up to frame 14, one short of the answer; the single step after it reaches frame 15. This
    // pins the load time to the exact frame.
    h.Step(9);
    EXPECT_FALSE(sdk->IsAutoLoadReady(kVideo)) << "a load takes a second";
    h.Step();
    EXPECT_TRUE(sdk->IsAutoLoadReady(kVideo));
    EXPECT_EQ(What(), (std::vector<std::string>{"init", std::string("loaded ") + kVideo}));
    EXPECT_EQ(heard[1].frame, 15u);
}

TEST_F(LocalAdSdkTest, PlacementsAddedAfterInitialisationLoadAtOnce) {
    Init();
    h.Step(10);
    // The placement is named twice, yet one "loaded" is expected: a duplicate must not start a
    // second load. With initialisation long done, the answer comes 10 frames after this call.
    sdk->AddAutoLoadPlacements({kVideo, kVideo});
    h.Step(10);
    EXPECT_EQ(What(), (std::vector<std::string>{"init", std::string("loaded ") + kVideo}));
}

struct BadAccountCase {
    std::string id, key, message;
};

TEST_F(LocalAdSdkTest, AMalformedAccountFailsInitialisationAndNothingLoads) {
    // Each case breaks one rule of one field: upper-case digits, or a wrong length (13 digits for
    // the id, 4 for the key). The other field stays valid, so the message must name the right one.
    const BadAccountCase cases[] = {
        {"0A1B2C3D4E5F60", kKey, "appId 格式不对"},
        {"0a1b2c3d4e5f6", kKey, "appId 格式不对"},
        {kId, "00112233445566778899AABBCCDDEEFF", "appKey 格式不对"},
        {kId, "0011", "appKey 格式不对"},
    };
    for (const BadAccountCase& c : cases) {
        // A fresh engine, SDK and list for each case, so neither events nor the count of answered
        // loads carry over from the one before.
        reef::testing::Harness run(1, 0.1f);
        auto& s = run.engine().CreateObject("Ads").Add<LocalAdSdk>();
        std::vector<Heard> got;
        s.AddAutoLoadPlacements({kVideo});
        s.Init(c.id, c.key, std::make_shared<Listener>(got, run.engine()));
        // Twice the 15 frames a good account needs for its first load, so a count of zero means
        // that no load was started, not that it is still on its way.
        run.Step(30);
        ASSERT_EQ(got.size(), 1u) << c.message;
        EXPECT_NE(got[0].what.find("init failed: " + c.message), std::string::npos) << got[0].what;
        EXPECT_EQ(got[0].what.find(c.key), std::string::npos) << "the message never holds the key";
        EXPECT_FALSE(s.initialised());
        EXPECT_EQ(s.loadsAnswered(), 0u);
    }
}

TEST_F(LocalAdSdkTest, NoKeyIsAcceptedByTheLocalNetworkAndASecondInitIsRefused) {
    Init(kId, "");
    h.Step(6);
    EXPECT_TRUE(sdk->initialised());
    // The account is valid, so only the repetition can be refused. Six more frames would be enough
    // for a second "init"; the refusal is seen in the log alone, and the listener hears nothing.
    Init();
    h.Step(6);
    EXPECT_EQ(What(), (std::vector<std::string>{"init"}));
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "Init was called again"));
}

// A failing network: each load fails with its code after its second, and is tried again after the
// retry time, for as long as it fails.
TEST_F(LocalAdSdkTest, FailedLoadsReportTheirCodeAndAreTriedAgain) {
    // The setting is given as text, and the code after the colon is the one each failed load
    // reports. The assert stops the test if the text is not accepted.
    ASSERT_TRUE(sdk->settings.SetFill("fail:2002"));
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    // Stops just before the fourth answer, due at frame 75 + 20 + 10 = 105, so exactly three
    // failures are expected.
    h.Step(100);
    std::vector<uint64_t> frames;
    for (const Heard& x : heard) {
        if (x.what == std::string("load failed ") + kVideo + " 2002") frames.push_back(x.frame);
    }
    // init at 0.5 s, first answer at 1.5 s, then one every 2 + 1 seconds.
    EXPECT_EQ(frames, (std::vector<uint64_t>{15, 45, 75}));
    EXPECT_FALSE(sdk->IsAutoLoadReady(kVideo));
}

TEST_F(LocalAdSdkTest, NeverFillingLoadsFailWithTheNoFillCode) {
    sdk->settings.fill = LocalAdSettings::Fill::Never;
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(20);
    EXPECT_EQ(What().back(), std::string("load failed ") + kVideo + " " + LocalAdSettings::kNoFillCode);
}

// A video watched to its end: started, then ended and rewarded when the countdown is over, then closed
// (rewarded) when the player closes it; the next video loads by itself.
TEST_F(LocalAdSdkTest, AWatchedVideoReportsItsEventsInOrder) {
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    // Forgets "init" and "loaded", so the lists below begin with the show.
    heard.clear();
    sdk->ShowAutoLoad(kVideo);
    // Checked before any step: the ready state, the playing placement and the overlay change
    // within the call, while the "started" event arrives with the next frame.
    EXPECT_FALSE(sdk->IsAutoLoadReady(kVideo)) << "the video is in use";
    EXPECT_EQ(sdk->playingPlacement(), kVideo);
    AdVideoOverlay* overlay = sdk->videoOverlay();
    ASSERT_NE(overlay, nullptr);
    h.Step();
    EXPECT_EQ(What(), (std::vector<std::string>{"started"}));
    EXPECT_EQ(overlay->countdownText->text, "5 秒后获得奖励");
    // 21 frames have now passed, about 2.1 s, which leaves about 2.9 s. The countdown shows whole
    // seconds rounded up, hence 3.
    h.Step(20);
    EXPECT_EQ(overlay->countdown(), 3);
    EXPECT_EQ(overlay->countdownText->text, "3 秒后获得奖励");
    // Brings the total to 51 frames, one more than the 50 of the video.
    h.Step(30);
    EXPECT_TRUE(overlay->finished());
    EXPECT_EQ(overlay->countdownText->text, "奖励已获得 ✓");
    EXPECT_EQ(What(), (std::vector<std::string>{"started", "ended", "rewarded"}));
    h.Step(20);
    EXPECT_EQ(What().size(), 3u) << "nothing more until the player closes it";
    Press(*overlay->closeButton);
    EXPECT_EQ(What(), (std::vector<std::string>{"started", "ended", "rewarded", "closed rewarded"}));
    EXPECT_EQ(sdk->videoOverlay(), nullptr);
    EXPECT_TRUE(sdk->playingPlacement().empty());
    // The close starts the next load by itself, and its 10 frames end here.
    h.Step(10);
    EXPECT_TRUE(sdk->IsAutoLoadReady(kVideo)) << "the next one a second after the close";
}

TEST_F(LocalAdSdkTest, AVideoClosedBeforeItsEndGrantsNoReward) {
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    heard.clear();
    sdk->ShowAutoLoad(kVideo);
    h.Step(20);
    // Opening the details reports a click but leaves the video up; the overlay is fetched again
    // for the close button.
    Press(*sdk->videoOverlay()->detailsButton);
    Press(*sdk->videoOverlay()->closeButton);
    // Longer than the 3 s or so that were left, so an "ended" or "rewarded" that survived the
    // early close would show in the list. The next video loads in the meantime.
    h.Step(60);
    EXPECT_EQ(What(),
              (std::vector<std::string>{"started", "clicked", "closed", std::string("loaded ") + kVideo}));
}

TEST_F(LocalAdSdkTest, AShowWithoutAReadyVideoOnlyReportsAPlayFailure) {
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    // No frame has passed since Init, so the registered placement is not loaded yet; the other was
    // never registered. Both get the same code, and no "closed" follows, unlike a video that was
    // ready but fails to play.
    sdk->ShowAutoLoad(kVideo);
    sdk->ShowAutoLoad("unknown000000");
    h.Step();
    EXPECT_EQ(What(),
              (std::vector<std::string>{std::string("play failed ") + LocalAdSettings::kNotReadyCode,
                                        std::string("play failed ") + LocalAdSettings::kNotReadyCode}));
    EXPECT_EQ(sdk->videoOverlay(), nullptr);
}

TEST_F(LocalAdSdkTest, AVideoThatCannotPlayFailsAndClosesAtOnce) {
    // Here the load succeeds and only the playing fails. The show then ends with "closed" without
    // a reward, so a game waiting for the close still gets it.
    ASSERT_TRUE(sdk->settings.SetPlay("fail:5009"));
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    heard.clear();
    sdk->ShowAutoLoad(kVideo);
    EXPECT_EQ(sdk->videoOverlay(), nullptr);
    h.Step();
    EXPECT_EQ(What(), (std::vector<std::string>{"play failed 5009", "closed"}));
}

// The video covers the game: a button of the game beneath it gets no click while it shows.
TEST_F(LocalAdSdkTest, TheVideoTakesThePointerFromTheGameBeneath) {
    reef::Canvas& game = reef::CreateCanvas(h.world(), "Game", 10);
    reef::RectTransform& face = reef::CreateUiObject(game.transform(), "Start");
    face.extraSize = {400, 200};
    face.owner().Add<reef::Image>();
    auto& button = face.owner().Add<reef::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    sdk->ShowAutoLoad(kVideo);
    h.Step();
    Press(button);
    EXPECT_EQ(clicks, 0);
    // Closes the video without a pointer press, so the pointer is used only on the game's button.
    sdk->videoOverlay()->onClose();
    h.Step();
    // The same press now counts. This shows that the button does work, and that the earlier zero
    // was due to the video on top.
    Press(button);
    EXPECT_EQ(clicks, 1);
}

// The video runs on real time: a frozen battle (time scale 0) does not stop it.
TEST_F(LocalAdSdkTest, TheVideoRunsWhileTheGameIsFrozen) {
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    // Frozen only after the load is done, so the test depends on the video's own clock and not on
    // how loading keeps time.
    h.engine().time().SetScale(0.0f);
    sdk->ShowAutoLoad(kVideo);
    h.Step(51);
    EXPECT_TRUE(sdk->videoOverlay()->finished());
    EXPECT_EQ(What().back(), "rewarded");
}

TEST_F(LocalAdSdkTest, EveryEventIsMadeOnTheNetworksThreadAndHandedToTheMainThread) {
    std::thread::id madeOn;
    // A second handler on the same event, which records the thread it is run on; that must be the
    // main thread, like the rest.
    sdk->rewardedVideo().loaded.Add([&](const std::string&) { madeOn = std::this_thread::get_id(); });
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    h.Step(15);
    sdk->ShowAutoLoad(kVideo);
    h.Step(60);
    sdk->videoOverlay()->onClose();
    h.Step();
    ASSERT_GE(heard.size(), 5u);
    for (const Heard& x : heard) EXPECT_EQ(x.thread, std::this_thread::get_id()) << x.what;
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    // Whatever is still to be delivered holds a reservation in the main thread's queue. After the
    // close, those of the show are used up and the automatic load holds the single one left.
    EXPECT_EQ(h.engine().mainThread().ReservedCount(), 1u) << "only the next load is on its way";
}

// Destroyed in the middle of its work: nothing it had asked for arrives, and the game does not wait.
TEST_F(LocalAdSdkTest, ANetworkDestroyedMidLoadLeavesNothingBehind) {
    sdk->AddAutoLoadPlacements({kVideo});
    Init();
    // Frame 8 lies between "init" at 5 and the load's answer at 15, so exactly one load is open
    // when the object goes.
    h.Step(8);
    h.engine().Destroy(sdk->owner());
    // Runs well past frame 15, where the load would have answered. Its reservation must be gone as
    // well, without the log complaining of a missing answer.
    h.Step(30);
    EXPECT_EQ(What(), (std::vector<std::string>{"init"}));
    EXPECT_EQ(h.engine().mainThread().ReservedCount(), 0u);
    EXPECT_FALSE(h.log().Contains("no answer for reservation"));
}

// --- banners ---------------------------------------------------------------------------------------

TEST_F(LocalAdSdkTest, ABannerLoadsShowsRefreshesWhileShownAndNotWhileHidden) {
    Init();
    h.Step(5);
    sdk->LoadBanner(kBanner, {});
    sdk->ShowBanner(kBanner, BannerPosition::Top);  // not loaded yet: nothing
    h.Step(10);
    EXPECT_EQ(What(), (std::vector<std::string>{"init", "banner loaded"}));
    AdBannerStrip* strip = sdk->bannerStrip(kBanner);
    ASSERT_NE(strip, nullptr);
    // The early show was dropped, not kept for later: loading alone does not bring the banner up.
    EXPECT_FALSE(strip->shown());
    // A copy, because the refresh replaces the strip's creative.
    const std::string first = strip->creative().advertiser;
    sdk->ShowBanner(kBanner, BannerPosition::Top);
    h.Step();
    EXPECT_TRUE(strip->shown());
    EXPECT_EQ(What().back(), "banner impression");
    // One refresh interval of 10 s.
    h.Step(100);
    EXPECT_EQ(What().back(), "banner refreshed");
    EXPECT_NE(strip->creative().advertiser, first) << "a new advertisement";
    sdk->HideBanner(kBanner);
    const size_t before = heard.size();
    // Three refresh intervals. The size of the whole list is compared, so a failed refresh would
    // be noticed too.
    h.Step(300);
    EXPECT_EQ(heard.size(), before) << "a hidden banner does not refresh";
    // Takes no position: the banner comes back at the Top it was given by ShowBanner.
    sdk->ReshowBanner(kBanner);
    h.Step();
    EXPECT_TRUE(strip->shown());
    EXPECT_EQ(strip->position(), BannerPosition::Top);
    // The close button only hides the strip, which can still be asked afterwards. CleanBanner is
    // what removes it, and `strip` must not be used from then on.
    Press(*strip->closeButton);
    EXPECT_FALSE(strip->shown());
    EXPECT_EQ(What().back(), "banner closed");
    sdk->CleanBanner(kBanner);
    h.Step();
    EXPECT_EQ(sdk->bannerStrip(kBanner), nullptr);
    sdk->ShowBanner(kBanner, BannerPosition::Bottom);
    h.Step();
    EXPECT_EQ(What().back(), "banner closed") << "a removed banner shows nothing";
}

TEST_F(LocalAdSdkTest, ABannerBeforeInitialisationFailsToLoad) {
    // Unlike automatic video placements, which wait for initialisation, a banner load asked for
    // too early is not kept: it fails within a frame.
    sdk->LoadBanner(kBanner, {});
    h.Step();
    EXPECT_EQ(What(), (std::vector<std::string>{"banner load failed 4002"}));
}

}  // namespace
}  // namespace tidekeep::services
