// AdManager: its creation (once per process, surviving scene loads), the reward event of each request
// (nothing loaded, after a failed load, reward then close, closed early, a video that cannot play),
// error codes that are not numbers, every log text, the banner operations, and the key kept out of
// the log.
#include "game/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/require.h"
#include "services/ad_sdk/ad_banner_strip.h"
#include "tests/game/ads/ad_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

using services::LocalAdSettings;

class AdManagerTest : public AdFixture {};

TEST_F(AdManagerTest, ShowWithNothingLoadedAnswersFalseZeroAtOnce) {
    Start();
    manager->ShowRewardVideo();
    ASSERT_EQ(events.size(), 1u) << "answered inside the call";
    EXPECT_EQ(events[0], (RewardEvent{false, 0, 0, {}}));
    EXPECT_TRUE(h.log().Contains("播放激励广告"));
    EXPECT_TRUE(h.log().Contains("广告缓存：False"));
    EXPECT_EQ(network->videoOverlay(), nullptr);
}

struct FailedLoadCase {
    const char* name;
    const char* code;  // as the network sends it
    int32_t event;     // the code the reward event carries
    bool logged;       // a line says the code is not a number
};

// How a failing case reads in the test output.
void PrintTo(const FailedLoadCase& c, std::ostream* os) {
    *os << c.name << " (code \"" << c.code << "\")";
}

class FailedLoad : public AdFixture, public ::testing::WithParamInterface<FailedLoadCase> {};

// After a load that failed with code N, and no successful load since, a show answers (false, N). A code
// that is not a decimal number becomes -1, with a log line.
TEST_P(FailedLoad, AShowAnswersFalseWithTheCodeOfTheFailedLoad) {
    const FailedLoadCase& c = GetParam();
    LocalAdSettings s = QuickNetwork();
    ASSERT_TRUE(s.SetFill(std::string("fail:") + c.code));
    Start(s);
    ASSERT_TRUE(StepUntil([this] { return network->loadsAnswered() >= 1; }));
    EXPECT_EQ(manager->errorCode, c.event);
    EXPECT_EQ(h.log().Contains("错误码不是十进制整数"), c.logged);
    manager->ShowRewardVideo();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (RewardEvent{false, c.event, 0, {}}));
}

INSTANTIATE_TEST_SUITE_P(AdManager, FailedLoad,
                         ::testing::Values(FailedLoadCase{"NetworkCode", "3002", 3002, false},
                                           FailedLoadCase{"Negative", "-17", -17, false},
                                           FailedLoadCase{"Signed", "+8", 8, false},
                                           FailedLoadCase{"Zero", "0", 0, false},
                                           FailedLoadCase{"Letters", "abc", -1, true},
                                           FailedLoadCase{"DigitsThenLetters", "12x", -1, true},
                                           FailedLoadCase{"Hexadecimal", "0x1F", -1, true},
                                           FailedLoadCase{"TooBigForThirtyTwoBits", "99999999999", -1, true},
                                           FailedLoadCase{"Decimals", "1.5", -1, true}),
                         CaseName());

TEST(ReadDecimalCode, ReadsWhatADecimalIntegerParseReads) {
    EXPECT_EQ(ReadDecimalCode(" 42 "), 42);
    EXPECT_EQ(ReadDecimalCode("\t-2147483648"), INT32_MIN);
    EXPECT_EQ(ReadDecimalCode("2147483647"), INT32_MAX);
    EXPECT_EQ(ReadDecimalCode("2147483648"), std::nullopt);
    EXPECT_EQ(ReadDecimalCode(""), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("  "), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("+-3"), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("++3"), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("4 2"), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("-"), std::nullopt);
    EXPECT_EQ(ReadDecimalCode("-0"), 0);
    EXPECT_EQ(ReadDecimalCode("000000000000042"), 42);
}

// errorCode follows the loading: a failure sets it, the next successful load clears it.
TEST_F(AdManagerTest, ASuccessfulLoadAfterAFailureClearsTheCode) {
    LocalAdSettings s = QuickNetwork();
    ASSERT_TRUE(s.SetFill("fail:2005"));
    Start(s);
    ASSERT_TRUE(StepUntil([this] { return manager->errorCode == 2005; }));
    network->settings.fill = LocalAdSettings::Fill::Always;  // the network has ads again
    ASSERT_TRUE(WaitForVideo());
    EXPECT_EQ(manager->errorCode, 0);
    EXPECT_TRUE(h.log().Contains("广告加载成功"));
}

// Reward then close: (true, code), and the flag is false again; the next video, closed before its end,
// reports (false, code). Each show gets exactly one answer.
TEST_F(AdManagerTest, RewardThenCloseIsTrueAndAVideoClosedEarlyIsFalse) {
    Start();
    ASSERT_TRUE(WaitForVideo());
    manager->ShowRewardVideo();
    EXPECT_TRUE(h.log().Contains("广告缓存：True"));
    EXPECT_TRUE(events.empty()) << "no answer until the video closes";
    ASSERT_TRUE(StepUntil([this] { return Overlay().finished(); }));
    h.Step();
    EXPECT_TRUE(manager->IsCallBackOk) << "the reward came before the close";
    Press(*Overlay().closeButton);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (RewardEvent{true, 0, 0, {}}));
    EXPECT_FALSE(manager->IsCallBackOk);
    EXPECT_EQ(network->videoOverlay(), nullptr);

    ASSERT_TRUE(WaitForVideo()) << "the next video loads by itself";
    manager->ShowRewardVideo();
    h.StepSeconds(0.5);
    Press(*Overlay().closeButton);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (RewardEvent{false, 0, 0, {}}));
    EXPECT_FALSE(manager->IsCallBackOk);
    h.StepSeconds(3.0);
    EXPECT_EQ(events.size(), 2u) << "one answer per show";
}

// A video that fails to play: only the log line, then the close brings (false, code).
TEST_F(AdManagerTest, AVideoThatCannotPlayAnswersFalseWhenItCloses) {
    LocalAdSettings s = QuickNetwork();
    ASSERT_TRUE(s.SetPlay("fail:5003"));
    Start(s);
    ASSERT_TRUE(WaitForVideo());
    manager->ShowRewardVideo();
    h.Step();
    EXPECT_TRUE(h.log().Contains("广告视频播放失败 5003"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (RewardEvent{false, 0, 0, {}}));
}

// The handlers and the reward event run on the main thread, at frame step 6 of the frame of the press.
TEST_F(AdManagerTest, TheRewardEventRunsOnTheMainThread) {
    Start();
    ASSERT_TRUE(WaitForVideo());
    manager->ShowRewardVideo();
    h.StepSeconds(0.3);
    const uint64_t pressFrame = h.engine().time().Frame() + 2;  // Press: down, then up in the next frame
    Press(*Overlay().closeButton);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].thread, std::this_thread::get_id());
    EXPECT_EQ(events[0].frame, pressFrame) << "handed over in the frame of the click";
}

TEST_F(AdManagerTest, EveryLogTextOfAWatchedVideo) {
    Start();
    manager->Init();
    ASSERT_TRUE(WaitForVideo());
    manager->ShowRewardVideo();
    h.Step();
    Press(*Overlay().detailsButton);
    ASSERT_TRUE(StepUntil([this] { return Overlay().finished(); }));
    h.Step();
    Press(*Overlay().closeButton);
    const std::string& p = manager->mPlacementId_rewardvideo_all;
    for (const std::string& line :
         {std::string("初始化登录"), std::string("请求成功"), std::string("广告加载成功"),
          std::string("播放激励广告"), std::string("广告缓存：True"), "广告点击 " + p, "广告播放结束 " + p,
          "广告激励回调 " + p, "广告被关闭 " + p})
        EXPECT_TRUE(h.log().Contains(line)) << line;
    EXPECT_EQ(h.log().Count("广告被关闭 "), 1u);
}

// A malformed identifier: initialisation fails with the log line, nothing ever loads, a show answers
// (false, 0).
TEST_F(AdManagerTest, AFailedInitialisationLogsAndLeavesNothingToShow) {
    AdAccount account = TestAccount();
    account.appId = "NOT-AN-ID";
    Start(QuickNetwork(), account);
    h.StepSeconds(5.0);
    EXPECT_TRUE(h.log().Contains("请求失败appId 格式不对"));
    EXPECT_FALSE(h.log().Contains("请求成功"));
    EXPECT_EQ(network->loadsAnswered(), 0u);
    manager->ShowRewardVideo();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (RewardEvent{false, 0, 0, {}}));
}

// The key is a secret: whatever happens, no log line holds it, not even a malformed one.
TEST_F(AdManagerTest, TheKeyNeverReachesTheLog) {
    for (const char* key : {"00112233445566778899aabbccddeeff", "SECRET-but-badly-formed-key-1234"}) {
        SCOPED_TRACE(key);
        reef::testing::Harness run;
        ConfigNumber::IsLogin = false;
        AdAccount account = TestAccount();
        account.appKey = services::Secret(key);
        RegisterAdManagerTemplate(run.engine(), account, QuickNetwork());
        run.engine().log().SetLevel(reef::LogLevel::Trace);
        AdManager* m = InstantiateAdManagerOnce(run.engine());
        ASSERT_NE(m, nullptr);
        run.StepSeconds(3.0);
        m->ShowRewardVideo();
        m->LoadBanner();
        run.StepSeconds(3.0);
        for (const reef::LogLine& line : run.log().Lines())
            EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        EXPECT_GT(run.log().Lines().size(), 3u);
    }
}

// "AdMgrGo" is made once per process, and its object (with the video on the screen) survives scene
// loads: a video asked for before a reload still answers after it.
TEST_F(AdManagerTest, TheAdManagerIsMadeOncePerProcessAndSurvivesSceneLoads) {
    h.engine().RegisterScene("plain", [](reef::Engine& e) { e.CreateObject("Thing"); });
    ASSERT_TRUE(h.engine().LoadSceneImmediately("plain"));
    AdManager& first = Start();
    EXPECT_TRUE(ConfigNumber::IsLogin);
    EXPECT_EQ(AdManager::Instance.Get(), &first);
    EXPECT_EQ(InstantiateAdManagerOnce(h.engine()), nullptr) << "a second call makes nothing";
    ASSERT_TRUE(WaitForVideo());
    manager->ShowRewardVideo();
    h.Step();
    ASSERT_TRUE(h.engine().LoadSceneImmediately("plain"));
    ASSERT_TRUE(h.engine().LoadSceneImmediately("plain"));
    EXPECT_EQ(InstantiateAdManagerOnce(h.engine()), nullptr);
    EXPECT_EQ(h.world().FindAll<AdManager>().size(), 1u);
    EXPECT_EQ(AdManager::Instance.Get(), &first);
    ASSERT_NE(network->videoOverlay(), nullptr) << "the video stays on the screen";
    Press(*Overlay().closeButton);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (RewardEvent{false, 0, 0, {}}));
}

TEST_F(AdManagerTest, AnAdManagerWithoutItsSdkIsASetUpError) {
    const reef::Template lone =
        reef::MakeTemplate("AdMgrGo", [](reef::GameObject& root) { root.Add<AdManager>(TestAccount()); });
    try {
        h.engine().Instantiate(lone);
        ADD_FAILURE() << "no set-up error";
    } catch (const reef::SetupError& e) {
        EXPECT_EQ(e.component(), "AdManager");
        EXPECT_EQ(e.field(), "sdk");
    }
}

TEST_F(AdManagerTest, WithoutTheTemplateNothingIsMadeAndTheFlagStaysDown) {
    EXPECT_EQ(InstantiateAdManagerOnce(h.engine()), nullptr);
    EXPECT_FALSE(ConfigNumber::IsLogin);
    EXPECT_TRUE(h.log().Contains("AdMgrGo"));
}

// Two runs of the same frames hear the same events in the same frames, whatever the network's thread.
TEST_F(AdManagerTest, TwoRunsOfTheSameFramesGetTheSameEventsInTheSameFrames) {
    auto run = [] {
        reef::testing::Harness r;
        ConfigNumber::IsLogin = false;
        std::vector<std::pair<uint64_t, std::string>> heard;
        RegisterAdManagerTemplate(r.engine(), TestAccount(), QuickNetwork());
        AdManager* m = InstantiateAdManagerOnce(r.engine());
        auto* sdk = m->owner().Get<services::LocalAdSdk>();
        sdk->rewardedVideo().loaded.Add(
            [&](const std::string&) { heard.emplace_back(r.engine().time().Frame(), "loaded"); });
        sdk->rewardedVideo().closed.Add([&](const std::string&, bool ok) {
            heard.emplace_back(r.engine().time().Frame(), ok ? "closed rewarded" : "closed");
        });
        for (int frame = 0; frame < 600; ++frame) {
            if (frame == 100) m->ShowRewardVideo();
            r.Step();
        }
        if (auto* o = sdk->videoOverlay()) o->onClose();
        r.Step(200);
        return heard;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_GE(first.size(), 3u);
}

// --- banners ---------------------------------------------------------------------------------------

TEST_F(AdManagerTest, ShowBannerTwoDoesNothingAndZeroAndOneShowAtTheTopAndTheBottom) {
    Start();
    h.StepSeconds(0.5);
    manager->LoadBanner();
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告加载成功"); }));
    services::AdBannerStrip* strip = network->bannerStrip(manager->mPlacementId_native_all);
    ASSERT_NE(strip, nullptr);
    for (int32_t pos : {2, -1, 7}) {
        manager->ShowBanner(pos);
        h.Step();
        EXPECT_FALSE(strip->shown()) << pos;
    }
    EXPECT_FALSE(h.log().Contains("banner广告展示成功"));

    struct Where {
        int32_t pos;
        float top, bottom;  // the strip's edges on the screen
    };
    for (const Where& w : {Where{0, 900, 900 - services::AdBannerStrip::kHeight},
                           Where{1, services::AdBannerStrip::kHeight, 0}}) {
        manager->ShowBanner(w.pos);
        h.Step();
        ASSERT_TRUE(strip->shown());
        const reef::UiRect r = strip->stripButton->owner().Get<reef::RectTransform>()->canvasRect();
        EXPECT_FLOAT_EQ(r.max.y, w.top) << w.pos;
        EXPECT_FLOAT_EQ(r.min.y, w.bottom) << w.pos;
    }
    EXPECT_EQ(h.log().Count("banner广告展示成功"), 1u) << "moving a shown banner is no new impression";
}

TEST_F(AdManagerTest, BannerOperationsAndTheirLogLines) {
    Start();
    h.StepSeconds(0.5);
    manager->LoadBanner();
    manager->LoadBanner();  // listens once, however often it is called
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告加载成功"); }));
    services::AdBannerStrip* strip = network->bannerStrip(manager->mPlacementId_native_all);
    ASSERT_NE(strip, nullptr);
    manager->ShowBanner(1);
    h.Step();
    EXPECT_TRUE(h.log().Contains("banner广告展示成功"));
    Press(*strip->stripButton);
    EXPECT_EQ(h.log().Count("banner广告被点击"), 1u);
    manager->HideBanner();
    h.Step();
    EXPECT_FALSE(strip->shown());
    manager->ReshowBanner();
    h.Step();
    EXPECT_TRUE(strip->shown());
    EXPECT_EQ(strip->position(), services::BannerPosition::Bottom) << "again where it was";
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告自动刷新成功"); }, 12.0));
    Press(*strip->closeButton);
    EXPECT_TRUE(h.log().Contains("banner广告关闭"));
    EXPECT_FALSE(strip->shown());
    manager->RemoveBanner();
    h.Step();
    EXPECT_EQ(network->bannerStrip(manager->mPlacementId_native_all), nullptr);
    EXPECT_EQ(h.log().Count("banner广告加载成功"), 1u);
}

TEST_F(AdManagerTest, BannerFailuresLogTheirCodes) {
    LocalAdSettings s = QuickNetwork();
    ASSERT_TRUE(s.SetFill("fail:7"));
    Start(s);
    h.StepSeconds(0.5);
    manager->LoadBanner();
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告加载失败7"); }));
    network->settings.fill = LocalAdSettings::Fill::Always;
    manager->LoadBanner();
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告加载成功"); }));
    network->settings.fill = LocalAdSettings::Fill::Never;
    manager->ShowBanner(0);
    ASSERT_TRUE(StepUntil([this] { return h.log().Contains("banner广告自动刷新失败3001"); }, 12.0));
}

}  // namespace
}  // namespace tidekeep::testing
