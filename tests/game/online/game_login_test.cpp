// GameLogin: the start-up of a Type 2 instance in its steps, an instance of another Type registering
// itself and calling nothing, the instance whose first frame ran last, the account restore (a launch
// without a remembered account logging in once by itself, a second launch restoring it), the login's
// errors, the sign-out leaving _platformUser as it was, and each age-compliance code's action.
#include <gtest/gtest.h>

#include "game/ads/action_call_back.h"
#include "tests/game/online/online_fixture.h"

namespace tidekeep {
namespace {

using testing::OnlineFixture;
using testing::SpyPlatformSdk;
using testing::TempDataDir;

using Login = OnlineFixture;

// The spy is not cleared between the Types, so a call made late by one of them would still fail
// the check of the next. The failure message may read spy.calls.front() because it is evaluated
// only when the check fails, and then the vector holds at least one call.
TEST_F(Login, AnInstanceOfAnotherTypeRegistersItselfAndCallsNothing) {
    SpyPlatformSdk& spy = UseSpy();
    for (int32_t type : {0, 1, 3, -2}) {
        auto made = Build({type});
        h.Step(3);
        EXPECT_EQ(GameLogin::Instance, made[0]) << "Type " << type;
        EXPECT_TRUE(spy.calls.empty()) << "Type " << type << " called " << spy.calls.front();
    }
}

TEST_F(Login, InstanceIsTheOneWhoseFirstFrameRanLast) {
    UseSpy();
    // The last one created has Type 7, not 2, so the test also shows that the Type plays no part
    // in who becomes Instance.
    auto made = Build({2, 0, 7});
    // Instance is static and outlives the harness. This holds only because the fixture's
    // destructor resets it after each test.
    EXPECT_FALSE(GameLogin::Instance) << "set before the first frame, not at creation";
    h.Step();
    EXPECT_EQ(GameLogin::Instance, made[2]);

    GameLogin& late = h.engine().CreateObject("LateLogin").Add<GameLogin>();
    // Disabling has to come before the next Step, which would otherwise run the first frame and
    // make this one the Instance.
    late.SetEnabled(false);
    h.Step();
    EXPECT_EQ(GameLogin::Instance, made[2]) << "a disabled component has had no first frame";
    late.SetEnabled(true);
    h.Step();
    EXPECT_EQ(GameLogin::Instance.Get(), &late);
}

TEST_F(Login, TheStartUpConfiguresTheSdkThenRestoresTheAccount) {
    SpyPlatformSdk& spy = UseSpy();
    // Set before the scene is built, because the spy answers CurrentUser with the value that
    // current has at the moment of the call.
    spy.current = platform_sdk::PlatformUser{"acc-1", {{"nickname", "海星骑士1"}}};
    auto made = Build({2});
    h.Step();  // the start-up before the first frame; the restore's answer in the same frame's step 6
    // SetStatusCallback and FetchNotifications appear twice: once in the start-up and once after
    // the restore has found the account. "Startup acc-1" shows that compliance gets the account's
    // objectId, and only after CurrentUser has answered.
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"Init", "ComplianceInit", "EnterGame", "SetStatusCallback",
                                                   "FetchNotifications", "CurrentUser", "Startup acc-1",
                                                   "SetStatusCallback", "FetchNotifications"}));
    EXPECT_EQ(spy.config.clientId, made[0]->client_id);
    // The comparison above would also pass with two empty ids, so this one rules that out.
    EXPECT_FALSE(spy.config.clientId.empty()) << "the configured client id";
    EXPECT_EQ(spy.config.region, platform_sdk::Region::MainlandChina);
    EXPECT_EQ(spy.config.board.templateName, "测试公告");
    EXPECT_EQ(spy.config.board.dimensions.at("location"), "CN");
    EXPECT_TRUE(spy.config.board.dimensions.count("platform"));
    EXPECT_EQ(spy.complianceConfig.gameIdentifier, made[0]->client_id);
    EXPECT_TRUE(spy.complianceConfig.usePlatformLogin);
    EXPECT_FALSE(spy.complianceConfig.showSwitchAccount);
    EXPECT_TRUE(h.log().Contains("平台管理器初始化完成"));
    ASSERT_TRUE(made[0]->_PlatformUser());
    EXPECT_EQ(made[0]->_PlatformUser()->objectId, "acc-1");
    EXPECT_EQ(h.log().Count("开始登录"), 0u);
}

TEST_F(Login, TheFeedsStatusIsLoggedTheSameByBothHandlers) {
    SpyPlatformSdk& spy = UseSpy();
    auto made = Build({2});
    made[0]->DongTaiSet(30000, "2");
    EXPECT_EQ(h.log().Count("动态发布状态 code:30000 =====>2"), 1u);
    h.Step();  // the restore puts its own handler in place
    // The spy overwrites onStatus at each SetStatusCallback, so this calls the handler set last.
    // The log count is cumulative: one line from the direct call above and one from here make two.
    spy.onStatus(30000, "2");
    EXPECT_EQ(h.log().Count("动态发布状态 code:30000 =====>2"), 2u);
}

TEST_F(Login, ALaunchWithoutARememberedAccountLogsInOnceByItself) {
    UseLocal();
    // Both settings must be in place before the first frames, since the login starts there by
    // itself. With 400 ms the login is still pending after two steps and has ended after the
    // further half second.
    Set("PlatformBirthYear", 1995);
    Set("PlatformLoginMillis", 400);
    int obtained = 0;
    const auto id = ActionCallBack::LoginCallBack.Add([&] { ++obtained; });
    auto made = Build({2});
    h.Step(2);
    EXPECT_EQ(h.log().Count("开始登录"), 1u);
    EXPECT_FALSE(made[0]->_PlatformUser()) << "the login takes its moment";
    h.StepSeconds(0.5);
    ASSERT_TRUE(made[0]->_PlatformUser());
    EXPECT_EQ(made[0]->_PlatformUser()->Get("username"), "player1");
    EXPECT_TRUE(h.log().Contains("开始借宿"));
    // Another second gives a repeated login time to show itself before the counts are checked.
    h.StepSeconds(1.0);
    EXPECT_EQ(h.log().Count("开始登录"), 1u) << "no second login";
    EXPECT_EQ(obtained, 1);
    // The fixture's clock stands in November 2026, so a birth year of 1995 makes the player about
    // 31.
    EXPECT_EQ(made[0]->lastComplianceCode(), 500) << "an adult on a Friday afternoon";
    // The callback captures the local variable obtained by reference. Left registered, it would
    // write to a dead variable at the next login.
    ActionCallBack::LoginCallBack.Remove(id);
}

TEST_F(Login, AnErrorOfTheLoginIsLoggedAndTheFormerAccountStays) {
    platform_sdk::LocalPlatformSdk& sdk = UseLocal();
    Set("PlatformBirthYear", 1995);
    // Signed in through the store before the scene exists, so the restore finds this account and
    // no login of its own gets in the way.
    const platform_sdk::PlatformUser former = sdk.store()->SignIn(4, clock->Now());
    auto made = Build({2});
    h.Step(2);
    ASSERT_EQ(made[0]->_PlatformUser(), former);

    // Without a delay the login's answer arrives within the two steps below.
    Set("PlatformLoginMillis", 0);
    for (int outcome : {1, 2}) {
        Set("PlatformLoginOutcome", outcome);
        reef::Task<> t = made[0]->ClickLoginAsync();
        h.Step(2);
        // The login's error does not pass out through the task, so a caller can learn of it only
        // from the log and the unchanged account.
        EXPECT_TRUE(t.Succeeded()) << "the task ends normally";
        EXPECT_EQ(made[0]->_PlatformUser(), former);
    }
    EXPECT_TRUE(h.log().Contains("异常：开始按钮打开:the player cancelled the platform login"));
    EXPECT_TRUE(h.log().Contains("异常：开始按钮打开:the platform cannot be reached"));
    // The two checks above name no level. This one adds that a failed login is not reported as an
    // Error.
    EXPECT_FALSE(h.log().Contains(reef::LogLevel::Error, "开始按钮"));
}

TEST_F(Login, OutLoginLeavesPlatformUserAsItWas) {
    UseLocal();
    Set("PlatformBirthYear", 1995);
    Set("PlatformLoginMillis", 0);
    auto made = Build({2});
    h.Step(3);
    ASSERT_TRUE(made[0]->_PlatformUser());
    // A copy, not a reference, so that a change OutLogin made to the held account would show in
    // the comparison.
    const platform_sdk::PlatformUser before = *made[0]->_PlatformUser();
    made[0]->OutLogin();
    h.Step();
    // After a sign-out the SDK and GameLogin disagree: accounts() has nobody, while
    // _PlatformUser() still holds the former account. A filled _PlatformUser() therefore doesn't
    // prove that someone is signed in; GetLoginInfo below reports the SDK's side.
    EXPECT_FALSE(OnlineServices::For(h.engine()).sdk().accounts().SignedIn());
    EXPECT_EQ(made[0]->_PlatformUser(), before);
    made[0]->GetLoginInfo();
    h.Step();
    EXPECT_TRUE(h.log().Contains("当前未登录"));
}

TEST_F(Login, GetLoginInfoSaysWhetherAnAccountIsSignedIn) {
    SpyPlatformSdk& spy = UseSpy();
    auto made = Build({2});
    h.Step(2);
    // Empty during the start-up and filled only now, so the single log line counted below comes
    // from GetLoginInfo.
    spy.current = platform_sdk::PlatformUser{"x", {}};
    made[0]->GetLoginInfo();
    h.Step();
    EXPECT_EQ(h.log().Count("已登录"), 1u);
}

TEST_F(Login, AnErrorOfTheRestoreReachesTheErrorLog) {
    UseLocal();
    // Build sets only the Type, so this scene is written out by hand to give the client id before
    // the start-up reads it.
    h.engine().RegisterScene("bad", [](reef::Engine& e) {
        GameLogin& l = e.CreateObject("Login").Add<GameLogin>();
        l.Type = 2;
        l.client_id = "NOT-A-CLIENT-ID";
    });
    ASSERT_TRUE(h.engine().LoadSceneImmediately("bad"));
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "not initialised"));
    EXPECT_EQ(h.log().Count("开始登录"), 0u) << "the restore ended at its first step";
}

TEST_F(Login, TheClientTokenIsNeverLogged) {
    const std::string token = "Zq8Lw3Kd9Vn2Tx7Rb4Hs6Jm1Pc5Fg0YuEaIoWeRt";
    UseLocal();
    h.engine().RegisterScene("token", [&](reef::Engine& e) {
        GameLogin& l = e.CreateObject("Login").Add<GameLogin>();
        l.Type = 2;
        l.clientToken = services::Secret(token);
    });
    ASSERT_TRUE(h.engine().LoadSceneImmediately("token"));
    h.Step(10);
    // Without this the test could pass merely because the start-up, which uses the token, had
    // never run.
    ASSERT_TRUE(OnlineServices::For(h.engine()).sdk().Initialised());
    // Searching for the first 12 characters also catches a token that was logged shortened.
    for (const reef::LogLine& line : h.log().Lines())
        EXPECT_EQ(line.text.find(token.substr(0, 12)), std::string::npos);
}

TEST_F(Login, TheFeedOpensInLandscapeAndClosesWithItsNotice) {
    SpyPlatformSdk& spy = UseSpy();
    auto made = Build({2});
    h.Step(2);
    // The start-up has already recorded an EnterGame, which would mix with the one expected below.
    spy.calls.clear();
    made[0]->OpenDongTaiView();
    made[0]->CloseDongTaiView();
    made[0]->AntiAddictionEnterGame();
    EXPECT_EQ(spy.calls,
              (std::vector<std::string>{"OpenLandscape", "Close 提示 匹配成功，进入游戏", "EnterGame"}));
    made[0]->Init();
    // The fixture's data directory is empty by default, so Init has no folder to name and says so.
    EXPECT_TRUE(h.log().Contains("(no data folder"));
}

// Each compliance code's action; any other code is only logged.
TEST_F(Login, EachComplianceCodeHasItsAction) {
    struct Case {
        int code;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
        bool quits;
    } cases[] = {
        {500, {"EnterGame"}, {}, false},
        {1030, {}, {"未成年当前时间无法游戏!"}, false},
        {1050, {}, {"未成年游戏时间限制!"}, false},
        {9002, {}, {}, true},
        {1000, {}, {}, false},
    };
    for (const Case& c : cases) {
        // Each code gets its own engine, since a quit request or log line would otherwise carry
        // over: the quit of 9002 would still be seen when 1000 is checked.
        reef::testing::Harness fresh(3, 0.1f);
        SpyPlatformSdk* spy = nullptr;
        {
            auto owned = std::make_unique<SpyPlatformSdk>(fresh.engine());
            // Install takes ownership, so the pointer is taken before the move leaves owned empty.
            spy = owned.get();
            OnlineServices::Install(fresh.engine(), std::move(owned),
                                    std::make_unique<leaderboard::LocalLeaderboard>(
                                        fresh.engine().scheduler(), fresh.engine().log(), "", nullptr));
        }
        reef::Ref<testing::PopupProbe> probe;
        fresh.engine().RegisterScene("s", [&](reef::Engine& e) {
            probe = &e.CreateObject("Menu").Add<testing::PopupProbe>();
            e.CreateObject("Login").Add<GameLogin>().Type = 2;
        });
        ASSERT_TRUE(fresh.engine().LoadSceneImmediately("s"));
        fresh.Step(2);
        spy->calls.clear();
        // The braces check that the message is logged word for word and not treated as a format
        // string.
        spy->onResult(c.code, "{0} 原因");
        EXPECT_EQ(spy->calls, c.calls) << c.code;
        EXPECT_EQ(probe->shown, c.shown) << c.code;
        EXPECT_EQ(fresh.engine().app().QuitRequested(), c.quits) << c.code;
        EXPECT_EQ(fresh.log().Count("code: " + std::to_string(c.code) + " error Message: {0} 原因"), 1u)
            << c.code;
        EXPECT_EQ(GameLogin::Instance->lastComplianceCode(), c.code);
    }
}

TEST_F(Login, ACodeWithoutAMenuIsWrittenToTheLog) {
    SpyPlatformSdk& spy = UseSpy();
    // No PopupProbe in this scene, and the fixture has cleared IContentPopup::Instance, so the
    // notice for 1030 goes to the log as a warning. The SDK's message is empty, so the text comes
    // from the code alone.
    h.engine().RegisterScene("nomenu",
                             [](reef::Engine& e) { e.CreateObject("Login").Add<GameLogin>().Type = 2; });
    ASSERT_TRUE(h.engine().LoadSceneImmediately("nomenu"));
    h.Step();
    spy.onResult(1030, "");
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "未成年当前时间无法游戏!"));
}

TEST(LoginRestart, ASecondLaunchWithTheSameDataFolderRestoresTheAccountWithoutALogin) {
    // Declared outside the loop so that the folder outlasts the first harness, whose destruction
    // ends the first launch.
    TempDataDir dir("restart");
    std::string first;
    for (int launch = 0; launch < 2; ++launch) {
        reef::testing::Harness h(3, 0.1f, dir.path.string());
        h.engine().settings().WriteInt("PlatformBirthYear", 1995);
        h.engine().RegisterScene("s",
                                 [](reef::Engine& e) { e.CreateObject("Login").Add<GameLogin>().Type = 2; });
        ASSERT_TRUE(h.engine().LoadSceneImmediately("s"));
        h.StepSeconds(1.5);
        ASSERT_TRUE(GameLogin::Instance->_PlatformUser()) << "launch " << launch;
        if (launch == 0) {
            EXPECT_EQ(h.log().Count("开始登录"), 1u);
            first = GameLogin::Instance->_PlatformUser()->objectId;
        } else {
            // Each launch has a new log, so the login of the first launch is not counted here.
            EXPECT_EQ(h.log().Count("开始登录"), 0u);
            EXPECT_EQ(GameLogin::Instance->_PlatformUser()->objectId, first);
        }
    }
    // A plain TEST has no fixture destructor to do this, and a later test expects Instance to be
    // empty before its first frame.
    GameLogin::Instance = nullptr;
}

}  // namespace
}  // namespace tidekeep
