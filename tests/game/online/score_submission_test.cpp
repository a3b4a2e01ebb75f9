// The battle's score on the leaderboard: GM.SendGrade submits for GameLogin's account at game over (the
// best score kept), fails into the error log without an account or after sign-out, and does nothing
// without a GameLogin of Type 2; GameLogin.SendGrade; the trace's online keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/battle_trace.h"
#include "game/online/leaderboard_queries.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/online/online_fixture.h"

namespace tidekeep {
namespace {

// These tests drive a score from the battle or straight from GameLogin into a local leaderboard
// and read the result in three places: the board's entries, the battle's trace line and the error
// log. BuildWithLogin puts up the services first and then loads a scene holding the battle and a
// GameLogin, so tuning has to be changed before it is called. Submissions and queries are tasks
// that finish over later frames, so a test steps the harness between a call and its check.
// GameLogin::Instance is static and shared by all tests, which is why the destructor clears it.
class Submission : public testing::BattleFixture {
  protected:
    ~Submission() override { GameLogin::Instance = nullptr; }

    /// The battle with a GameLogin of `type`, over the local SDK; an adult signs in at once.
    void BuildWithLogin(int32_t type, bool signIn = true) {
        // The settings are written before the SDK is made and the scene loaded, so they are in
        // place whenever the sign-in reads them.
        h.engine().settings().WriteInt("PlatformBirthYear", 1990);
        h.engine().settings().WriteInt("PlatformLoginMillis", 0);
        // With this outcome the sign-in yields no account, and _PlatformUser() stays empty.
        if (!signIn) h.engine().settings().WriteInt("PlatformLoginOutcome", 1);
        platform_sdk::LocalPlatformOptions options;
        // The clock moves only by hand and stands at 15:00 (15 * 3600 seconds into the day), so no
        // result depends on when the tests run.
        options.clock = std::make_shared<platform_sdk::ManualWallClock>(
            platform_sdk::ChinaTime::At(std::chrono::year{2026} / 11 / 13, 15 * 3600));
        auto sdk = std::make_unique<platform_sdk::LocalPlatformSdk>(h.engine(), options);
        // The board works on the SDK's own store. It must be made before the next statement, which
        // moves the SDK away and leaves the pointer null.
        auto board = std::make_unique<leaderboard::LocalLeaderboard>(h.engine().scheduler(), h.engine().log(),
                                                                     "", sdk->store());
        OnlineServices::Install(h.engine(), std::move(sdk), std::move(board));
        // The builder runs when the scene loads, not here: type is copied into it, while tuning
        // and content are read through this at that later moment.
        h.engine().RegisterScene("battle-online", [this, type](reef::Engine& e) {
            refs = BuildBattle(e, tuning, content);
            e.CreateObject("Login").Add<GameLogin>().Type = type;
        });
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(h.engine().LoadSceneImmediately("battle-online"));
        h.Step(3);
    }
    /// The best entries of "grade" as the menu would read them.
    leaderboard::RankingList Top() {
        reef::Task<leaderboard::RankingList> t =
            online::TopEntries(h.engine(), "grade", 50, online::kMenuTopKeys);
        // The query needs a frame to finish. A failed one marks the test as failed and gives an
        // empty list, so the result is not read from a task that has none.
        h.Step();
        EXPECT_TRUE(t.Succeeded()) << t.ErrorText();
        return t.Succeeded() ? *t.TryResult() : leaderboard::RankingList{};
    }
    nlohmann::json Trace() { return nlohmann::json::parse(BattleTraceLine(h.engine(), 1)); }
    size_t Errors() {
        size_t n = 0;
        for (const reef::LogLine& l : h.log().Lines()) n += l.level == reef::LogLevel::Error ? 1 : 0;
        return n;
    }
};

TEST_F(Submission, ALostBattleSubmitsItsScoreForTheSignedInAccount) {
    // Set before the build, because BuildBattle reads the tuning while the scene loads.
    tuning.startMana = 1;
    BuildWithLogin(2);
    ASSERT_TRUE(GameLogin::Instance->_PlatformUser());
    gm()._totalGoldThisGame = 125;
    gm()._totalEnemiesKilledThisGame = 3;
    castle().TakeDamage(1000);
    h.Step(2);
    const leaderboard::RankingList top = Top();
    // ASSERT rather than EXPECT, since the lines below index the first entry.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].value, 37);
    EXPECT_EQ(top[0].user.objectId, GameLogin::Instance->_PlatformUser()->objectId);
    EXPECT_EQ(online::ValueText(top[0].value), "37");
    const nlohmann::json j = Trace();
    EXPECT_EQ(j["account"], true);
    EXPECT_EQ(j["compliance"], 500);
    EXPECT_EQ(j["lastSubmittedScore"], 37);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(Submission, SubmissionsKeepTheBestScore) {
    BuildWithLogin(2);
    // A step after each score completes that submission before the next. 80 and 90 are accepted
    // but do not lower the entry, which goes 120, 120, 150, 150.
    for (double score : {120.0, 80.0, 150.0, 90.0}) {
        gm().SendGrade({{"grade", score}});
        h.Step();
    }
    const leaderboard::RankingList top = Top();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].value, 150);
    EXPECT_EQ(Trace()["lastSubmittedScore"], 90) << "the last submission taken, not the best";
}

TEST_F(Submission, WithoutAnAccountTheScoreFailsIntoTheErrorLog) {
    BuildWithLogin(2, false);
    ASSERT_FALSE(GameLogin::Instance->_PlatformUser());
    gm().SendGrade({{"grade", 50}});
    h.Step();
    // The text says that there is no sign-in information and the score cannot be submitted. It
    // differs from the "no account given" that GameLogin.SendGrade leads to in the same state.
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "没有登录信息,无法提交成绩"));
    EXPECT_TRUE(Top().empty());
    EXPECT_TRUE(Trace()["lastSubmittedScore"].is_null());
    // False means a login without an account; a scene with no login of Type 2 gives null instead.
    EXPECT_EQ(Trace()["account"], false);
}

TEST_F(Submission, ASubmissionAfterSignOutFails) {
    BuildWithLogin(2);
    gm().SendGrade({{"grade", 10}});
    h.Step();
    GameLogin::Instance->OutLogin();
    h.Step();
    // Because the account is still held, GM.SendGrade does not stop at its missing-account
    // message, and the refusal comes as "not signed in".
    ASSERT_TRUE(GameLogin::Instance->_PlatformUser()) << "the login keeps the former account";
    gm().SendGrade({{"grade", 99}});
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "not signed in"));
    // 99 would have beaten 10, so an entry still at 10 shows that the late score never arrived.
    EXPECT_EQ(Top()[0].value, 10);
    EXPECT_EQ(Trace()["lastSubmittedScore"], 10);
}

TEST_F(Submission, AGameLoginOfAnotherTypeDropsTheScoreWithoutAMessage) {
    BuildWithLogin(0);
    // Counted after the build, so that lines logged while loading and signing in do not matter.
    const size_t lines = h.log().Lines().size();
    gm().SendGrade({{"grade", 10}});
    h.Step();
    EXPECT_EQ(h.log().Lines().size(), lines);
    EXPECT_TRUE(Trace()["account"].is_null());
    EXPECT_TRUE(Top().empty());
}

TEST_F(Submission, GameLoginSendGradeSubmitsOneStatistic) {
    BuildWithLogin(2);
    GameLogin::Instance->SendGrade("grade", 64);
    GameLogin::Instance->SendGrade("waves", 12);
    h.Step();
    EXPECT_EQ(Top()[0].value, 64);
    // The later "waves" call with 12 leaves this at 64: the trace follows the "grade" statistic,
    // not simply the last call.
    EXPECT_EQ(Trace()["lastSubmittedScore"], 64);
}

TEST_F(Submission, GameLoginSendGradeWithoutAnAccountFailsInTheService) {
    BuildWithLogin(2, false);
    GameLogin::Instance->SendGrade("grade", 5);
    h.Step();
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "no account given"));
}

TEST_F(Submission, TheOwnEntryAndTheRowTexts) {
    BuildWithLogin(2);
    reef::Task<leaderboard::RankingList> none = online::OwnEntry(h.engine(), "grade");
    h.Step();
    ASSERT_TRUE(none.Succeeded());
    // Having no entry is a success with an empty list; having no account makes the same query
    // fail.
    EXPECT_TRUE(none.TryResult()->empty()) << "a signed-in player without an entry";
    gm().SendGrade({{"grade", 42}});
    h.Step();
    reef::Task<leaderboard::RankingList> own = online::OwnEntry(h.engine(), "grade");
    h.Step();
    ASSERT_EQ(own.TryResult()->size(), 1u);
    // Ranks count from zero, so the best player has rank 0.
    EXPECT_EQ(own.TryResult()->front().rank, 0);
    EXPECT_EQ(online::NicknameOf(own.TryResult()->front().user),
              *GameLogin::Instance->_PlatformUser()->Get("nickname"));
    // A user without a nickname gets a stock text meaning "anonymous player".
    EXPECT_EQ(online::NicknameOf(platform_sdk::PlatformUser{"x", {}}), "匿名玩家");
    EXPECT_EQ(online::ValueText(37.5), "37.5");
    // Large values are written out in full, without an exponent, and whole ones without a decimal
    // part.
    EXPECT_EQ(online::ValueText(2147483647), "2147483647");
}

TEST_F(Submission, WithoutALoginTheOwnEntryQueryFails) {
    BuildWithLogin(2, false);
    reef::Task<leaderboard::RankingList> own = online::OwnEntry(h.engine(), "grade");
    h.Step();
    EXPECT_TRUE(own.Failed());
}

TEST(OnlineTrace, AnEmptySceneGivesNulls) {
    reef::testing::Harness h;
    // Cleared by hand, as this test does not use the fixture whose destructor does it.
    GameLogin::Instance = nullptr;
    const auto j = nlohmann::json::parse(BattleTraceLine(h.engine(), 0));
    for (const char* key : {"account", "compliance", "lastSubmittedScore"}) {
        // The key is checked first because operator[] on a const json object must not be given a
        // missing key.
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_TRUE(j[key].is_null()) << key;
    }
    EXPECT_FALSE(OnlineServices::Find(h.engine())) << "the trace does not make the services";
}

}  // namespace
}  // namespace tidekeep
