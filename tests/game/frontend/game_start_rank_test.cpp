// The start menu's leaderboard panel: the queries it makes, the podium, the striped list of up to 50
// rows, the own row ("未上榜" without an entry, the rank beyond the list), "匿名玩家" for a missing
// nickname, the loading indicator that stays without an account or after a failed query, and two
// refreshes in a row, over a leaderboard of the test's own that answers when the test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/battle/battle_trace.h"
#include "game/frontend/loop_scroll_icon.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/online/leaderboard_queries.h"
#include "tests/game/frontend/menu_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

using leaderboard::RankingEntry;
using leaderboard::RankingList;
using platform_sdk::PlatformUser;

/// A leaderboard that answers from its lists, a set time after each call, and writes down every query.
class FakeLeaderboard final : public leaderboard::Leaderboard {
  public:
    // The engine supplies the scheduler that delivers the answers and the real clock that dates
    // them, so it has to outlive this object.
    explicit FakeLeaderboard(reef::Engine& engine) : m_engine(engine) {}

    // The queries are built by position in braces, so the order of these fields matters to both
    // calls that record one.
    struct Query {
        std::string what;  // "top" or "around"
        int limit;
        std::vector<std::string> keys;
        // Stays false for a "top" query, since that call is given no account; for "around" it
        // tells whether the caller passed one.
        bool withAccount;
    };
    /// Every entry of the board, best first.
    RankingList entries;
    /// The signed-in account's entry, if it has one.
    std::optional<RankingEntry> own;
    /// Seconds of real time before an answer comes (0: the next frame).
    double delay = 0.0;
    // Read when a top query is made, so setting it does not change an answer already under way.
    // The "around" query ignores it.
    bool failTop = false;
    std::vector<Query> queries;

    // Submitted scores are accepted and dropped: nothing is added to `entries` or `queries`, so a
    // test's board changes by its own hand alone.
    reef::Task<> UpdateStatistics(const std::optional<PlatformUser>&, std::map<std::string, double>,
                                  bool) override {
        reef::TaskCompletion<> answer(m_engine.scheduler());
        answer.Succeed();
        return answer.task();
    }
    reef::Task<RankingList> GetResults(const leaderboard::LeaderboardRef&, int, int, int limit,
                                       std::vector<std::string> keys) override {
        // Recorded before the outcome is chosen, so a query that fails counts as well.
        queries.push_back({"top", limit, keys, false});
        // The due time is fixed here, at the moment of the question: asked at 0.3 s with a delay
        // of 0.5, the answer is due at 0.8 s.
        reef::TaskCompletion<RankingList> answer(m_engine.scheduler(), m_engine.time().RealNow() + delay);
        if (failTop) {
            answer.Fail("the board could not be read");
        } else {
            // The answer is a copy of the entries as they stand at the call, so a test may replace
            // `entries` while it is pending. It is cut to the limit: 60 entries asked for with a
            // limit of 50 give 50, and 3 entries give 3.
            answer.Succeed(
                RankingList(entries.begin(), entries.begin() + std::min<size_t>(entries.size(), limit)));
        }
        return answer.task();
    }
    reef::Task<RankingList> GetAroundResults(const std::optional<PlatformUser>& user,
                                             const leaderboard::LeaderboardRef&, int, int, int limit,
                                             std::vector<std::string> keys) override {
        queries.push_back({"around", limit, keys, user.has_value()});
        reef::TaskCompletion<RankingList> answer(m_engine.scheduler(), m_engine.time().RealNow() + delay);
        // No account is a failure, while an account without an entry is a success with an empty
        // list. The panel shows the two differently: it keeps loading in the first case and says
        // "未上榜" in the second.
        if (!user) {
            answer.Fail(std::make_exception_ptr(leaderboard::LeaderboardError("no account given")));
        } else {
            // `own` is independent of `entries` and the limit is not applied, so a test can give
            // the account a rank that the board's list does not reach.
            answer.Succeed(own ? RankingList{*own} : RankingList{});
        }
        return answer.task();
    }

  private:
    reef::Engine& m_engine;
};

/// `n` entries, best first: "玩家1" with 1000, "玩家2" with 990, ...; the accounts whose position is in
/// `anonymous` (from 0) have no nickname.
RankingList Entries(int n, std::vector<int> anonymous = {}) {
    RankingList list;
    for (int i = 0; i < n; ++i) {
        PlatformUser u{"account-" + std::to_string(i + 1), {{"username", "user" + std::to_string(i + 1)}}};
        // Without a nickname the field is left out altogether rather than set to an empty text;
        // the username stays. Positions {0, 3} leave "玩家1" and "玩家4" without theirs.
        if (std::find(anonymous.begin(), anonymous.end(), i) == anonymous.end())
            u.fields["nickname"] = "玩家" + std::to_string(i + 1);
        // The rank counts from 0 like the position, so the panel has to add one. Position 49 gets
        // 1000 - 490 = 510.
        list.push_back({i, u, 1000.0 - 10.0 * i});
    }
    return list;
}

// The tests install the board with UseBoard before Launch, then open the panel and read its texts
// back through the helpers. Board contents may be changed between openings, as each query reads
// them anew.
class RankPanel : public MenuFixture {
  protected:
    // InstallPlatform takes ownership of the board. The raw pointer is taken before the move,
    // which empties `board`, and it is how the tests reach the board afterwards.
    FakeLeaderboard& UseBoard() {
        auto board = std::make_unique<FakeLeaderboard>(h.engine());
        fake = board.get();
        InstallPlatform(std::move(board));
        return *fake;
    }
    /// Opens the panel with its button and lets the answers come.
    void Open(double seconds = 0.1) {
        Press(ui().rankButton);
        // The refresh asks its second question after the first is answered, so the time given must
        // cover both answers in a row.
        h.StepSeconds(seconds);
    }
    std::string Text(reef::Transform& row, const char* child) {
        reef::Transform* t = row.Find(child);
        // A child that is not found gives a text naming it, so a comparison fails with a readable
        // message instead of a null dereference.
        return t ? t->owner().Get<reef::Text>()->text : "<no " + std::string(child) + ">";
    }
    std::string Own(const char* child) { return Text(*menu()._transform, child); }
    UILoopScroll& list() { return *menu()._uiLoopScroll; }
    /// The item view showing data index `index`, or null.
    reef::GameObject* RowShowing(int32_t index) {
        // Matches on the index alone, so the view returned may be inactive; a test that needs it
        // visible checks that itself.
        for (const reef::Ref<LoopScrollIcon>& icon : list().scroll_icon_table)
            if (icon && icon->_index == index) return &icon->owner();
        return nullptr;
    }
    std::string Podium(size_t j) {
        return menu().rankNameTxts[j]->text + " " + menu().rankGradeTxts[j]->text;
    }

    // Null until UseBoard is called; the board itself belongs to the installed platform.
    FakeLeaderboard* fake = nullptr;
};

TEST_F(RankPanel, TheRefreshAsksForTheBestFiftyThenTheOwnEntry) {
    UseBoard().entries = Entries(3);
    Launch();
    Open();
    ASSERT_EQ(fake->queries.size(), 2u);
    EXPECT_EQ(fake->queries[0].what, "top");
    EXPECT_EQ(fake->queries[0].limit, 50);
    EXPECT_EQ(fake->queries[0].keys, (std::vector<std::string>{"username", "nickname", "grade"}));
    EXPECT_EQ(fake->queries[1].what, "around");
    EXPECT_EQ(fake->queries[1].limit, 1);
    EXPECT_EQ(fake->queries[1].keys, (std::vector<std::string>{"username", "nickname"}));
    EXPECT_TRUE(fake->queries[1].withAccount);
    EXPECT_TRUE(Shown(menu().rankGoj));
    // The loading indicator goes off once both answers are in.
    EXPECT_FALSE(Shown(menu().rankImg));
    EXPECT_EQ(nlohmann::json::parse(BattleTraceLine(h.engine(), 1))["rankShown"], true);

    // GetGrade without keys asks for the default ones.
    menu().GetGrade("grade", 10, std::nullopt);
    // There is no step between the call and this check, so the query has to reach the board during
    // GetGrade itself.
    EXPECT_EQ(fake->queries.back().keys, (std::vector<std::string>{"username", "avatar", "nickname"}));
    EXPECT_EQ(fake->queries.back().limit, 10);
}

struct PodiumCase {
    const char* name;
    int entries;
    const char* first;
    const char* second;
    const char* third;
};

class PodiumPlaces : public RankPanel, public ::testing::WithParamInterface<PodiumCase> {};

TEST_P(PodiumPlaces, PlacesBeyondTheEntriesShowNoneYetAndZero) {
    const PodiumCase& c = GetParam();
    UseBoard().entries = Entries(c.entries);
    Launch();
    Open();
    EXPECT_EQ(Podium(0), c.first);
    EXPECT_EQ(Podium(1), c.second);
    EXPECT_EQ(Podium(2), c.third);
    EXPECT_EQ(list().allCount, c.entries);
}

// From no entry to three, the cases cover each number of filled places on the podium.
INSTANTIATE_TEST_SUITE_P(Cases, PodiumPlaces,
                         ::testing::Values(PodiumCase{"None", 0, "暂无 0", "暂无 0", "暂无 0"},
                                           PodiumCase{"One", 1, "玩家1 1000", "暂无 0", "暂无 0"},
                                           PodiumCase{"Two", 2, "玩家1 1000", "玩家2 990", "暂无 0"},
                                           PodiumCase{"Three", 3, "玩家1 1000", "玩家2 990", "玩家3 980"}),
                         CaseName());

TEST_F(RankPanel, SixtyEntriesShowExactlyFiftyRows) {
    UseBoard().entries = Entries(60);
    Launch();
    Open();
    EXPECT_EQ(list().allCount, 50);
    EXPECT_EQ(list().allheight, 50);
    // Scrolled to the end, the last row is the 50th and nothing shows after it.
    auto& scroll = *list().trans->owner().Get<reef::ScrollRect>();
    // Position 0 is the end of the list. It is set again after each frame for as long as it reads
    // above 0, and the bound of 20 keeps a list that never settles from hanging the test.
    for (int i = 0; i < 20 && scroll.verticalScroll() > 0.0f; ++i) {
        scroll.SetVerticalScroll(0.0f);
        h.Step();
    }
    reef::GameObject* last = RowShowing(49);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->activeInTree());
    EXPECT_EQ(Text(last->transform(), "num"), "50");
    EXPECT_EQ(Text(last->transform(), "nametxt"), "玩家50");
    EXPECT_EQ(Text(last->transform(), "grade"), "510");
    for (const reef::Ref<LoopScrollIcon>& icon : list().scroll_icon_table) {
        // The item views can hold an index past the data; those are the ones that must be switched
        // off.
        if (icon->_index < 50) continue;
        EXPECT_FALSE(icon->owner().activeFlag()) << "a view past the 50th row shows nothing";
    }
}

TEST_F(RankPanel, TheRowsAreStripedAndNumberedByPosition) {
    RankingList entries = Entries(12);
    // Entry 4 now shares rank 3 with entry 3, so a row numbered by rank would show 4 where its
    // position gives 5.
    entries[4].rank = 3;  // an equal score: the rows still count 1, 2, 3, ...
    UseBoard().entries = entries;
    Launch();
    Open();
    for (const reef::Ref<LoopScrollIcon>& icon : list().scroll_icon_table) {
        const int32_t i = icon->_index;
        if (i >= 12) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(icon->owner().Get<reef::Image>()->enabled(), i % 2 == 1) << "row 1 off, row 2 on, ...";
        EXPECT_EQ(Text(icon->transform(), "num"), std::to_string(i + 1));
    }
    // The loop above would also pass if no view showed an entry. These two rows make sure that
    // both the plain and the striped state were really checked.
    ASSERT_NE(RowShowing(0), nullptr);
    ASSERT_NE(RowShowing(1), nullptr);
}

// `own` is left empty, so the "around" query succeeds with no entry, and the name in the own row
// has to come from the signed-in account.
TEST_F(RankPanel, ASignedInPlayerWithoutAnEntryIsNotOnTheBoard) {
    UseBoard().entries = Entries(5);
    Launch();
    Open();
    const GameLogin& login = *GameLogin::Instance;
    // Asserted, not just expected, because the account is dereferenced below.
    ASSERT_TRUE(login._PlatformUser());
    EXPECT_EQ(Own("num"), "未上榜");
    EXPECT_EQ(Own("grade"), "0");
    EXPECT_EQ(Own("nametxt"), online::NicknameOf(*login._PlatformUser()));
}

TEST_F(RankPanel, TheOwnRowShowsItsRankFarBeyondTheList) {
    FakeLeaderboard& board = UseBoard();
    board.entries = Entries(60);
    // Rank 76 counts from 0 and shows as 77. It lies past both the 50 rows asked for and the
    // board's 60 entries, so the row can be filled from the "around" answer alone.
    board.own = RankingEntry{76, PlatformUser{"me", {{"nickname", "海底小将"}}}, 123.0};
    Launch();
    Open();
    EXPECT_EQ(Own("num"), "77");
    EXPECT_EQ(Own("grade"), "123");
    EXPECT_EQ(Own("nametxt"), "海底小将");
}

TEST_F(RankPanel, AMissingNicknameShowsAnAnonymousPlayer) {
    FakeLeaderboard& board = UseBoard();
    board.entries = Entries(4, {0, 3});
    // The own entry repeats the one at position 3, which has no nickname, so the list row and the
    // own row must both fall back to the same name, with rank 3 shown as 4.
    board.own = RankingEntry{3, board.entries[3].user, board.entries[3].value};
    Launch();
    Open();
    EXPECT_EQ(Podium(0), "匿名玩家 1000");
    EXPECT_EQ(Podium(1), "玩家2 990");
    ASSERT_NE(RowShowing(3), nullptr);
    EXPECT_EQ(Text(RowShowing(3)->transform(), "nametxt"), "匿名玩家");
    EXPECT_EQ(Own("nametxt"), "匿名玩家");
    EXPECT_EQ(Own("num"), "4");
}

TEST_F(RankPanel, WithoutAnAccountThePanelStaysOnItsLoadingIndicator) {
    UseBoard().entries = Entries(5);
    // Set before Launch, as the login that it makes fail runs in the steps right after.
    Set("PlatformLoginOutcome", 1);  // the player cancels the login
    Launch();
    h.Step(3);
    ASSERT_FALSE(GameLogin::Instance->_PlatformUser());
    // Two seconds are far more than the answers need, so an indicator still on means that the
    // refresh stopped, not that it is waiting.
    Open(2.0);
    EXPECT_TRUE(Shown(menu().rankImg));
    EXPECT_EQ(list().allCount, 0) << "the list has no rows before a refresh gets through";
    // The top list did arrive with five entries, yet the podium is still blank: the panel is not
    // written until the own entry has come too.
    EXPECT_EQ(Podium(0), "暂无 0");
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "no account given"));
    EXPECT_TRUE(menu().Type2RankList.Succeeded()) << "the top list came; the own entry did not";
    EXPECT_TRUE(menu().Type2MineRankList.Failed());
}

TEST_F(RankPanel, AFailedQueryLeavesTheIndicatorOnAndThePanelAsItWas) {
    FakeLeaderboard& board = UseBoard();
    board.entries = Entries(3);
    Launch();
    Open();
    ASSERT_EQ(Podium(0), "玩家1 1000");
    // The new list differs in its first name, so the checks below would notice if any of it
    // reached the panel.
    board.entries = Entries(3, {0});
    board.failTop = true;
    Press(ui().rankClose);
    EXPECT_FALSE(Shown(menu().rankGoj));
    Open();
    EXPECT_TRUE(Shown(menu().rankImg));
    EXPECT_EQ(Podium(0), "玩家1 1000") << "the podium keeps its texts";
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "the board could not be read"));
    // The list may ask for rows while the query has failed: they stay as they are.
    list().Refresh(3, true);
    ASSERT_NE(RowShowing(0), nullptr);
    EXPECT_EQ(Text(RowShowing(0)->transform(), "nametxt"), "玩家1");
}

TEST_F(RankPanel, OfTwoRefreshesInARowTheLastToFinishDecides) {
    FakeLeaderboard& board = UseBoard();
    // The first refresh asks at 0 s and 0.5 s and ends at 1.0 s; the second asks at 0.3 s and 0.8
    // s and ends at 1.3 s. The checks fall at 0.3 s, 1.1 s and 1.4 s.
    board.delay = 0.5;  // each answer half a second after its question
    board.entries = Entries(3);
    Launch();
    menu().OpenRank();
    h.StepSeconds(0.3);
    board.entries = Entries(8, {0});
    menu().OpenRank();
    EXPECT_EQ(fake->queries.size(), 2u) << "each refresh asks for the top list first, one after the other";
    h.StepSeconds(0.8);
    EXPECT_EQ(fake->queries.size(), 4u);
    // By now the second refresh has its top list of eight as well, so the first must show the
    // three entries that it read itself, not the latest answer.
    EXPECT_EQ(Podium(0), "玩家1 1000") << "the first refresh, done first, wrote what it read";
    EXPECT_EQ(list().allCount, 3);
    h.StepSeconds(0.3);
    EXPECT_FALSE(Shown(menu().rankImg));
    EXPECT_EQ(Podium(0), "匿名玩家 1000") << "the second, last to finish, decides";
    EXPECT_EQ(list().allCount, 8);
    ASSERT_NE(RowShowing(7), nullptr);
    EXPECT_EQ(Text(RowShowing(7)->transform(), "nametxt"), "玩家8");
    EXPECT_EQ(Text(RowShowing(0)->transform(), "nametxt"), "匿名玩家");
}

TEST_F(RankPanel, TheCloseButtonOnlyHidesThePanel) {
    UseBoard().entries = Entries(6);
    Launch();
    Open();
    // Counted before the press, so that a query set off by closing would show up as a difference.
    const size_t queries = fake->queries.size();
    Press(ui().rankClose);
    EXPECT_FALSE(Shown(menu().rankGoj));
    EXPECT_EQ(fake->queries.size(), queries);
    EXPECT_EQ(list().allCount, 6);
    EXPECT_EQ(Podium(0), "玩家1 1000");
}

}  // namespace
}  // namespace tidekeep::testing
