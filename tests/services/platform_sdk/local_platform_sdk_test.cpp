// The local platform SDK: start-up with a configuration of the right form (the token never in the log),
// accounts that survive a restart, a login that takes its moment and can be cancelled or fail, log-out,
// and what the game needs of the feed and the announcement board.
#include <gtest/gtest.h>

#include <set>

#include "services/platform_sdk/account_store.h"
#include "tests/services/platform_sdk/sdk_fixture.h"

namespace tidekeep::platform_sdk {
namespace {

using namespace std::chrono;
using testing::Heard;
using testing::PanelText;
using testing::Press;
using testing::SdkFixture;

using Sdk = SdkFixture;

// One harness serves the whole test, so its log gathers the lines of every Init here. The last
// check therefore covers the refused token too, which shares its first 20 characters with the
// accepted one; searching for just those also catches a shortened token.
TEST_F(Sdk, AConfigurationOfTheWrongFormLeavesTheServicesOffAndNeverLogsTheToken) {
    const std::string token = "SecretTokenValue0123456789abcdefghijklmn";  // 40, but with no lowercase rule
    // Each entry breaks one field of an otherwise good configuration, so a refusal must come from
    // that field. The token entry is still 40 characters long, 39 good ones plus "!", so the
    // character is wrong and not the length.
    struct Case {
        const char* what;
        std::function<void(SdkConfig&)> spoil;
    } cases[] = {
        {"short client id", [](SdkConfig& c) { c.clientId = "abc"; }},
        {"upper-case client id", [](SdkConfig& c) { c.clientId = "ABCDEFGHIJ01234567"; }},
        {"token of 39", [&](SdkConfig& c) { c.clientToken = services::Secret(token.substr(0, 39) + "!"); }},
        {"http server", [](SdkConfig& c) { c.serverUrl = "http://cloud.example"; }},
        {"board address with a space", [](SdkConfig& c) { c.board.serverUrl = "https://a b"; }},
    };
    for (const Case& c : cases) {
        Make();
        SdkConfig config = GoodConfig();
        c.spoil(config);
        sdk->Init(config);
        EXPECT_FALSE(sdk->Initialised()) << c.what;
        // An SDK left off answers with a failed task. An empty user is the answer of a working SDK
        // with nobody signed in, as after a log-out.
        reef::Task<std::optional<PlatformUser>> current = sdk->accounts().CurrentUser();
        h.Step();
        EXPECT_TRUE(current.Failed()) << c.what;
        EXPECT_NE(current.ErrorText().find("not initialised"), std::string::npos);
    }
    Make();
    SdkConfig good = GoodConfig();
    good.clientToken = services::Secret(token);
    sdk->Init(good);
    EXPECT_TRUE(sdk->Initialised());
    EXPECT_FALSE(h.log().Contains(token.substr(0, 20)));
}

// Frames are 0.1 s long here, so 500 ms end with the fifth: four steps reach 0.4 s and one more
// completes the login. The settings are written after Init, so the login must pick them up later
// than start-up.
TEST_F(Sdk, ALoginTakesItsMomentThenTheAccountIsSignedIn) {
    sdk->Init(GoodConfig());
    Set("PlatformLoginMillis", 500);
    Set("PlatformLoginAccount", 3);
    reef::Task<PlatformUser> login = sdk->accounts().LoginWithPlatform({});
    h.Step(4);  // 0.4 s
    EXPECT_FALSE(login.IsDone());
    EXPECT_FALSE(sdk->accounts().SignedIn()) << "nothing is signed in before the moment is over";
    h.Step();  // 0.5 s
    ASSERT_TRUE(login.Succeeded()) << login.ErrorText();
    EXPECT_EQ(login.TryResult()->Get("username"), "player3");
    EXPECT_TRUE(login.TryResult()->Get("nickname"));
    EXPECT_TRUE(sdk->accounts().SignedIn());

    reef::Task<std::optional<PlatformUser>> current = sdk->accounts().CurrentUser();
    h.Step();
    EXPECT_EQ(current.TryResult()->value(), *login.TryResult());
}

// Outcome 1 must give an error text with "cancelled" and outcome 2 one with "cannot be reached".
// Both leave nobody signed in, so the second round starts from the same state as the first.
TEST_F(Sdk, ALoginCanBeCancelledOrFail) {
    sdk->Init(GoodConfig());
    Set("PlatformLoginMillis", 0);
    for (int outcome : {1, 2}) {
        Set("PlatformLoginOutcome", outcome);
        reef::Task<PlatformUser> login = sdk->accounts().LoginWithPlatform({});
        h.Step();
        ASSERT_TRUE(login.Failed());
        EXPECT_NE(login.ErrorText().find(outcome == 1 ? "cancelled" : "cannot be reached"),
                  std::string::npos);
        EXPECT_FALSE(sdk->accounts().SignedIn());
    }
}

// Neither -5 nor 7 is accepted: the delay becomes 600 ms, six frames of 0.1 s, and the outcome
// becomes success. A warning names each refused setting.
TEST_F(Sdk, ASettingOutOfRangeFallsBackToItsDefault) {
    sdk->Init(GoodConfig());
    Set("PlatformLoginMillis", -5);
    Set("PlatformLoginOutcome", 7);
    reef::Task<PlatformUser> login = sdk->accounts().LoginWithPlatform({});
    h.Step(6);  // the default 0.6 s
    EXPECT_TRUE(login.Succeeded());
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "PlatformLoginMillis"));
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "PlatformLoginOutcome"));
}

TEST_F(Sdk, LogOutSignsTheAccountOut) {
    sdk->Init(GoodConfig());
    Set("PlatformLoginMillis", 0);
    sdk->accounts().LoginWithPlatform({});
    h.Step();
    reef::Task<> out = sdk->accounts().Logout();
    h.Step();
    EXPECT_TRUE(out.Succeeded());
    EXPECT_FALSE(sdk->accounts().SignedIn());
    reef::Task<std::optional<PlatformUser>> current = sdk->accounts().CurrentUser();
    h.Step();
    // TryResult is dereferenced, so the step before must have finished the task.
    EXPECT_FALSE(current.TryResult()->has_value());
}

// Each block closes its store before the next opens the same file, so what the later ones see must
// have come from disk.
TEST(LocalAccounts, TheSignedInAccountSurvivesARestart) {
    const auto dir = std::filesystem::temp_directory_path() / "tidekeep-accounts-restart";
    // A run that stopped at the ASSERT below never reaches the clean-up at the end, so leftovers
    // are removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "accounts.db").string();
    reef::testing::Harness h;
    std::string id;
    {
        AccountStore store(h.engine().log(), path);
        EXPECT_FALSE(store.InMemory());
        id = store.SignIn(2, sys_days(2026y / March / 3)).objectId;
        store.SetBirthYear(id, 2001);
        store.SignIn(5, sys_days(2026y / March / 4));
        // Account 5 signed in last; switching back to account 2 makes the reopened store prove
        // that it kept the chosen account, not the latest sign-in.
        store.SetSignedIn(id);
    }
    {
        AccountStore store(h.engine().log(), path);
        ASSERT_TRUE(store.Current());
        EXPECT_EQ(store.Current()->objectId, id);
        EXPECT_EQ(store.BirthYear(id), 2001);
        EXPECT_TRUE(store.IsSignedIn(id));
        store.SignOut();
    }
    {
        AccountStore store(h.engine().log(), path);
        EXPECT_FALSE(store.Current());
        EXPECT_TRUE(store.FindUser(id)) << "signing out keeps the account";
    }
    std::filesystem::remove_all(dir);
}

TEST(LocalAccounts, AccountsHaveTheirOwnIdsAndMayLackANickname) {
    reef::testing::Harness h;
    AccountStore store(h.engine().log(), "");
    const WallTime t = sys_days(2026y / March / 3);
    std::set<std::string> ids;
    // A set drops duplicates, so 50 entries after 50 sign-ins mean that no two accounts share an
    // id.
    for (int n = 1; n <= 50; ++n) ids.insert(store.SignIn(n, t).objectId);
    EXPECT_EQ(ids.size(), 50u);
    for (const std::string& id : ids) EXPECT_EQ(id.size(), 24u);
    // Account 77 is made without a nickname before it first signs in. SignIn must then find it by
    // its number and hand it back without adding one.
    const PlatformUser anonymous = store.Create(77, "quiet", std::nullopt, std::nullopt, t);
    EXPECT_FALSE(anonymous.Get("nickname"));
    EXPECT_EQ(store.SignIn(77, t).objectId, anonymous.objectId) << "signing in keeps an account as it is";
    EXPECT_FALSE(store.FindUser(anonymous.objectId)->Get("nickname"));
    EXPECT_THROW(store.SignIn(0, t), std::invalid_argument);
    EXPECT_THROW(store.SignIn(10000, t), std::invalid_argument);
}

// Fetch and Open are both called between frames. The callback must still hear them inside a tick,
// in the order of the calls: fetched, opened, then closed.
TEST_F(Sdk, TheFeedOpensInLandscapeAndClosesWithTheTitleAndTextPassed) {
    sdk->Init(GoodConfig());
    std::vector<Heard> statuses;
    sdk->feed().SetStatusCallback([&](int code, const std::string& message) {
        statuses.push_back({code, message, h.engine().time().Frame(), h.engine().InTick()});
    });
    sdk->feed().FetchNotifications();
    sdk->feed().Open(Orientation::Landscape);
    h.Step();
    LocalSocialFeed& feed = sdk->localFeed();
    ASSERT_TRUE(panel::IsOpen(feed.view()));
    EXPECT_EQ(feed.orientation(), Orientation::Landscape);
    EXPECT_EQ(PanelText(feed.view(), "Title"), "动态");
    reef::GameObject* card = testing::FindNamed(*feed.view().root, "Card");
    reef::Vec2 size = card->Get<reef::RectTransform>()->rectSize();
    EXPECT_GT(size.x, size.y) << "a landscape view is wider than high";

    // The title and text go to a separate notice panel, which shows once the view has closed and
    // goes away by itself after kNoticeSeconds.
    sdk->feed().Close("提示", "匹配成功，进入游戏");
    h.Step();
    EXPECT_FALSE(panel::IsOpen(feed.view()));
    EXPECT_EQ(PanelText(feed.notice(), "Title"), "提示");
    EXPECT_EQ(PanelText(feed.notice(), "Text"), "匹配成功，进入游戏");
    h.StepSeconds(LocalSocialFeed::kNoticeSeconds);
    EXPECT_FALSE(panel::IsOpen(feed.notice()));

    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[0].code, LocalSocialFeed::kNotificationsFetched);
    EXPECT_EQ(statuses[0].message, "4");
    EXPECT_EQ(statuses[1].code, LocalSocialFeed::kViewOpened);
    EXPECT_EQ(statuses[2].code, LocalSocialFeed::kViewClosed);
    for (const Heard& s : statuses) EXPECT_TRUE(s.inTick) << "status callbacks come in the frame loop";
}

// No frame is stepped before the card is measured, so the panel must exist, with its final
// proportions, as soon as Open returns.
TEST_F(Sdk, AFeedOpenedInPortraitIsHigherThanWide) {
    sdk->Init(GoodConfig());
    sdk->feed().Open(Orientation::Portrait);
    reef::GameObject* card = testing::FindNamed(*sdk->localFeed().view().root, "Card");
    reef::Vec2 size = card->Get<reef::RectTransform>()->rectSize();
    EXPECT_LT(size.x, size.y);
}

TEST_F(Sdk, TheBoardShowsTheConfiguredTemplatesAnnouncement) {
    sdk->Init(GoodConfig());
    sdk->board().Open();
    const panel::Panel& view = sdk->localBoard().view();
    ASSERT_TRUE(sdk->board().IsOpen());
    EXPECT_EQ(PanelText(view, "Title"), "深海守城 版本公告");
    EXPECT_NE(PanelText(view, "Text").find("排行榜上线"), std::string::npos);
    Press(view, "Close");
    h.Step();
    EXPECT_FALSE(sdk->board().IsOpen());
}

TEST_F(Sdk, TheBoardSaysThereIsNoneForAnotherTemplateOrPlace) {
    // The + turns each lambda into a plain function pointer: two lambdas have different types, and
    // the braced list needs a single one.
    for (auto spoil : {+[](SdkConfig& c) { c.board.templateName = "别的公告"; },
                       +[](SdkConfig& c) { c.board.dimensions["location"] = "US"; }}) {
        Make();
        SdkConfig config = GoodConfig();
        spoil(config);
        sdk->Init(config);
        sdk->board().Open();
        // The board still opens and shows kNone; having no matching announcement is not an error.
        EXPECT_EQ(PanelText(sdk->localBoard().view(), "Text"), LocalAnnouncementBoard::kNone);
        sdk->board().Close();
        h.Step();
    }
}

// SetUp has made the SDK but Init has not run, so both calls must leave their panels closed.
TEST_F(Sdk, NothingOpensBeforeInit) {
    sdk->feed().Open(Orientation::Landscape);
    sdk->board().Open();
    EXPECT_FALSE(panel::IsOpen(sdk->localFeed().view()));
    EXPECT_FALSE(sdk->board().IsOpen());
}

}  // namespace
}  // namespace tidekeep::platform_sdk
