// The local cloud leaderboard: the best value kept when overwrite is false, rank order with ties to the
// earlier score, results around an account, the user keys asked for, refusals for a missing or signed-out
// account and for bad arguments, values that are text and never SQL, and scores that outlive a restart.
#include "services/leaderboard/local_leaderboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "tests/support/harness.h"

namespace tidekeep::leaderboard {
namespace {

using platform_sdk::PlatformUser;

// Accounts as the platform's directory knows them; one of them signed in at a time.
struct Directory : platform_sdk::UserDirectory {
    // std::less<> allows a lookup by string_view without building a string first.
    std::map<std::string, PlatformUser, std::less<>> users;
    std::string signedIn;
    std::optional<PlatformUser> FindUser(std::string_view id) override {
        auto it = users.find(id);
        if (it == users.end()) return std::nullopt;
        return it->second;
    }
    // An empty signedIn means nobody is signed in; without the first test an empty id would count
    // as signed in.
    bool IsSignedIn(std::string_view id) override { return !signedIn.empty() && signedIn == id; }
    PlatformUser& Add(const std::string& id, const std::string& nickname) {
        PlatformUser u{id, {{"username", "user_" + id}, {"nickname", nickname}, {"avatar", "🐙"}}};
        return users[id] = u;
    }
};

// Board calls answer through the harness's scheduler, so a test steps h before it reads a task.
// The board is built from h and dir and therefore has to stay declared after them; it is also
// destroyed before them.
struct Board : ::testing::Test {
    reef::testing::Harness h;
    std::shared_ptr<Directory> dir = std::make_shared<Directory>();
    std::unique_ptr<LocalLeaderboard> board =
        std::make_unique<LocalLeaderboard>(h.engine().scheduler(), h.engine().log(), "", dir);
    const LeaderboardRef grade = LeaderboardRef::CreateWithoutData("grade");

    // Submits `value` for `id` as the signed-in account and lets the answer arrive.
    reef::Task<> Submit(const std::string& id, double value, bool overwrite = false) {
        // Accounts are added on their first submission only. The id stays signed in afterwards,
        // which later direct calls to the board in a test may rely on.
        if (!dir->users.count(id)) dir->Add(id, "玩家" + id);
        dir->signedIn = id;
        reef::Task<> t = board->UpdateStatistics(dir->users[id], {{"grade", value}}, overwrite);
        h.Step();
        return t;
    }
    // A failed query is recorded as a test failure and gives an empty list, so the missing result
    // is never dereferenced.
    RankingList Top(int limit, std::vector<std::string> keys = {"nickname"}, int skip = 0) {
        reef::Task<RankingList> t = board->GetResults(grade, kCurrentVersion, skip, limit, std::move(keys));
        h.Step();
        EXPECT_TRUE(t.Succeeded()) << t.ErrorText();
        return t.Succeeded() ? *t.TryResult() : RankingList{};
    }
    std::vector<std::string> Order(const RankingList& list) {
        std::vector<std::string> ids;
        for (const RankingEntry& e : list) ids.push_back(e.user.objectId);
        return ids;
    }
};

TEST_F(Board, TheAnswerArrivesInTheNextFrameStepSix) {
    dir->Add("a", "甲");
    dir->signedIn = "a";
    reef::Task<> t = board->UpdateStatistics(dir->users["a"], {{"grade", 10}}, false);
    EXPECT_FALSE(t.IsDone());
    h.Step();
    EXPECT_TRUE(t.Succeeded());
}

TEST_F(Board, WithoutOverwriteTheBestScoreIsKept) {
    EXPECT_TRUE(Submit("a", 100).Succeeded());
    EXPECT_TRUE(Submit("a", 50).Succeeded());
    EXPECT_EQ(Top(10)[0].value, 100);
    Submit("a", 150);
    EXPECT_EQ(Top(10)[0].value, 150);
    Submit("a", 30, true);
    EXPECT_EQ(Top(10)[0].value, 30) << "overwrite replaces even a better value";
    EXPECT_EQ(Top(10).size(), 1u);
}

TEST_F(Board, RanksAreInValueOrderAndTiesGoToTheEarlierScore) {
    Submit("early", 100);
    Submit("late", 100);
    Submit("best", 200);
    Submit("early", 100);  // the same value again keeps its earlier time
    const RankingList top = Top(10);
    EXPECT_EQ(Order(top), (std::vector<std::string>{"best", "early", "late"}));
    // Ranks count from zero: the best entry has rank 0.
    for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].rank, static_cast<int>(i));
    // One point more is enough to pass the earlier score: 101 against 100 swaps the two, while
    // best stays ahead with 200.
    Submit("late", 101);
    EXPECT_EQ(Order(Top(10)), (std::vector<std::string>{"best", "late", "early"}));
}

TEST_F(Board, FiftyRowsOfSixtyEntriesAreTheBestFiftyInOrder) {
    // 7 and 60 share no factor, so (i * 7) % 60 takes each value from 0 to 59 once. The scores are
    // 1000 down to 941 without ties, submitted out of order: i = 1 gives 993, i = 9 gives 997.
    for (int i = 0; i < 60; ++i) Submit("p" + std::to_string(i), 1000 - (i * 7) % 60);
    const RankingList top = Top(50);
    ASSERT_EQ(top.size(), 50u);
    for (size_t i = 1; i < top.size(); ++i) EXPECT_GE(top[i - 1].value, top[i].value);
    EXPECT_EQ(top.front().value, 1000);
    std::set<std::string> ids;
    for (const RankingEntry& e : top) ids.insert(e.user.objectId);
    EXPECT_EQ(ids.size(), 50u);
    // 60 entries less the 55 skipped leave 5, although the limit would allow 50.
    EXPECT_EQ(Top(50, {"nickname"}, 55).size(), 5u) << "skip counts from the best";
}

TEST_F(Board, AroundAnAccountGivesItsOwnEntryFirstWithItsRank) {
    // Scores fall with i, so p55 has 600 - 55 = 545 and the 55 accounts p0 to p54 ahead of it,
    // which makes its rank 55.
    for (int i = 0; i < 60; ++i) Submit("p" + std::to_string(i), 600 - i);
    reef::Task<RankingList> own =
        board->GetAroundResults(dir->users["p55"], grade, kCurrentVersion, 0, 1, {"username", "nickname"});
    reef::Task<RankingList> three =
        board->GetAroundResults(dir->users["p55"], grade, kCurrentVersion, 0, 3, {});
    // Known to the directory but without a score: the query succeeds with an empty list, unlike a
    // call with no account, which fails.
    dir->Add("newcomer", "新人");
    reef::Task<RankingList> none =
        board->GetAroundResults(dir->users["newcomer"], grade, kCurrentVersion, 0, 1, {});
    h.Step();
    ASSERT_EQ(own.TryResult()->size(), 1u);
    const RankingEntry& e = own.TryResult()->front();
    EXPECT_EQ(e.user.objectId, "p55");
    EXPECT_EQ(e.rank, 55);
    EXPECT_EQ(e.value, 545);
    EXPECT_EQ(e.user.Get("nickname"), "玩家p55");
    // The list starts at the account itself and goes on downwards; it is not centred on it, so p54
    // does not appear.
    EXPECT_EQ(Order(*three.TryResult()), (std::vector<std::string>{"p55", "p56", "p57"}));
    ASSERT_TRUE(none.Succeeded());
    EXPECT_TRUE(none.TryResult()->empty());
}

TEST_F(Board, OnlyTheUserKeysAskedForAreFilledIn) {
    Submit("a", 5);
    const RankingEntry e = Top(1, {"username", "nickname", "grade"})[0];
    EXPECT_EQ(e.user.Get("username"), "user_a");
    EXPECT_EQ(e.user.Get("nickname"), "玩家a");
    EXPECT_FALSE(e.user.Get("avatar"));
    // "grade" was among the keys asked for, so a key the record lacks is left out without failing
    // the query.
    EXPECT_FALSE(e.user.Get("grade")) << "an account record has no such field";
}

TEST_F(Board, ASubmissionAfterSignOutFailsAndStoresNothing) {
    Submit("a", 10);
    dir->signedIn.clear();
    // The account record is still passed in, so the refusal rests on the sign-in state alone. 99
    // beats the stored 10 and would show up in the last check if it had been kept.
    reef::Task<> t = board->UpdateStatistics(dir->users["a"], {{"grade", 99}}, false);
    h.Step();
    ASSERT_TRUE(t.Failed());
    EXPECT_NE(t.ErrorText().find("not signed in"), std::string::npos);
    EXPECT_EQ(Top(1)[0].value, 10);
}

TEST_F(Board, AnotherAccountThanTheSignedInOneCannotSubmit) {
    dir->Add("a", "甲");
    dir->Add("b", "乙");
    dir->signedIn = "a";
    // Both accounts are in the directory, so being known is not enough: the submitting one has to
    // be the one signed in.
    reef::Task<> t = board->UpdateStatistics(dir->users["b"], {{"grade", 1}}, false);
    h.Step();
    EXPECT_TRUE(t.Failed());
}

TEST_F(Board, CallsWithoutAnAccountFail) {
    // The refusal arrives through the task, like any other answer, so it too is read after a step.
    reef::Task<> submit = board->UpdateStatistics(std::nullopt, {{"grade", 1}}, false);
    reef::Task<RankingList> around = board->GetAroundResults(std::nullopt, grade, kCurrentVersion, 0, 1, {});
    h.Step();
    EXPECT_TRUE(submit.Failed());
    EXPECT_TRUE(around.Failed());
    EXPECT_NE(around.ErrorText().find("no account"), std::string::npos);
}

TEST_F(Board, BadArgumentsAreRefusedWithAReason) {
    dir->Add("a", "甲");
    dir->signedIn = "a";
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    // In turn: no statistics at all, an empty name, a value that is not a number, an infinite one,
    // and a name of 65 characters. The account is valid and signed in, so the arguments are the
    // only reason to refuse.
    std::vector<reef::Task<>> submissions = {
        board->UpdateStatistics(dir->users["a"], {}, false),
        board->UpdateStatistics(dir->users["a"], {{"", 1}}, false),
        board->UpdateStatistics(dir->users["a"], {{"grade", nan}}, false),
        board->UpdateStatistics(dir->users["a"], {{"grade", inf}}, false),
        board->UpdateStatistics(dir->users["a"], {{std::string(65, 'g'), 1}}, false),
    };
    // In turn: a negative skip, a limit of zero, a limit of 1001, a version other than the current
    // one, another member type and an empty name.
    std::vector<reef::Task<RankingList>> queries = {
        board->GetResults(grade, kCurrentVersion, -1, 10, {}),
        board->GetResults(grade, kCurrentVersion, 0, 0, {}),
        board->GetResults(grade, kCurrentVersion, 0, 1001, {}),
        board->GetResults(grade, 3, 0, 10, {}),
        board->GetResults(LeaderboardRef::CreateWithoutData("grade", "Player"), kCurrentVersion, 0, 10, {}),
        board->GetResults(LeaderboardRef::CreateWithoutData(""), kCurrentVersion, 0, 10, {}),
    };
    h.Step();
    for (size_t i = 0; i < submissions.size(); ++i) {
        EXPECT_TRUE(submissions[i].Failed()) << "submission " << i;
        EXPECT_FALSE(submissions[i].ErrorText().empty());
    }
    for (size_t i = 0; i < queries.size(); ++i) {
        EXPECT_TRUE(queries[i].Failed()) << "query " << i;
        EXPECT_FALSE(queries[i].ErrorText().empty());
    }
    // Nothing was stored under grade, not even from the NaN and infinity submissions that named
    // it.
    EXPECT_TRUE(Top(10).empty());
}

TEST_F(Board, AStatisticNameIsTextNeverSql) {
    // Pasted into a statement, the quote and bracket would close the value and the DELETE would
    // empty the table. The 7 still being there shows that it did not run, and the query by the
    // same name shows that the text was stored whole.
    const std::string name = "grade'); DELETE FROM statistics; --";
    dir->Add("a", "甲");
    dir->signedIn = "a";
    Submit("a", 7);
    board->UpdateStatistics(dir->users["a"], {{name, 3}}, false);
    h.Step();
    EXPECT_EQ(Top(1)[0].value, 7);
    reef::Task<RankingList> odd =
        board->GetResults(LeaderboardRef::CreateWithoutData(name), kCurrentVersion, 0, 5, {});
    h.Step();
    ASSERT_EQ(odd.TryResult()->size(), 1u);
    EXPECT_EQ(odd.TryResult()->front().value, 3);
}

TEST(LocalLeaderboardFile, ScoresOutliveARestart) {
    const auto path = std::filesystem::temp_directory_path() / "tidekeep-leaderboard-restart.db";
    std::filesystem::remove(path);
    auto dir = std::make_shared<Directory>();
    dir->Add("a", "甲");
    dir->signedIn = "a";
    {
        // This harness and board end with the block, so the second board can know the score only
        // from the file.
        reef::testing::Harness h;
        LocalLeaderboard board(h.engine().scheduler(), h.engine().log(), path.string(), dir);
        EXPECT_FALSE(board.InMemory());
        board.UpdateStatistics(dir->users["a"], {{"grade", 42}}, false);
        h.Step();
    }
    reef::testing::Harness h;
    LocalLeaderboard board(h.engine().scheduler(), h.engine().log(), path.string(), dir);
    reef::Task<RankingList> top = board.GetResults(LeaderboardRef::CreateWithoutData("grade"), -1, 0, 5, {});
    h.Step();
    ASSERT_EQ(top.TryResult()->size(), 1u);
    EXPECT_EQ(top.TryResult()->front().value, 42);
    // "-wal" and "-shm" are the side files SQLite keeps next to a database in write-ahead mode.
    // remove returns false for one that does not exist, so the loop needs no check.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST(LocalLeaderboardFile, AnUnreadableFileIsKeptAndTheBoardRunsInMemory) {
    const auto path = std::filesystem::temp_directory_path() / "tidekeep-leaderboard-not-a-db.db";
    { std::ofstream(path, std::ios::binary) << std::string(2048, 'z'); }
    reef::testing::Harness h;
    // No account is looked up here, so the board gets by without a directory.
    LocalLeaderboard board(h.engine().scheduler(), h.engine().log(), path.string(), nullptr);
    EXPECT_TRUE(board.InMemory());
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "leaderboard"));
    // The size is unchanged, so falling back to memory did not replace the file with a new
    // database.
    EXPECT_EQ(std::filesystem::file_size(path), 2048u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tidekeep::leaderboard
