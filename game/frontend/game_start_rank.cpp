// GameStart's leaderboard panel: the refresh of the whole panel (the loading indicator, the top 50 in
// the recycling list, the podium, the player's own row) and the rows' item callback.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/game_start.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/online/game_login.h"
#include "game/online/leaderboard_queries.h"

namespace tidekeep {
namespace {

/// The statistic the panel shows.
constexpr const char* kGradeBoard = "grade";
/// Rows the panel asks for.
constexpr int kTopRows = 50;
/// The podium's places.
constexpr size_t kPodium = 3;

/// The text of the child `name` of a row (the assembly has made sure it is there).
reef::Text* RowText(reef::Transform& row, const char* name) {
    reef::Transform* child = row.Find(name);
    return child ? child->owner().Get<reef::Text>() : nullptr;
}

void SetRowText(reef::Transform& row, const char* name, const std::string& text) {
    if (reef::Text* t = RowText(row, name)) t->text = text;
}

}  // namespace

void GameStart::OpenRank() {
    Switch(rankGoj, true);
    GetGrade(kGradeBoard);
}

void GameStart::HideRank() {
    Switch(rankGoj, false);
}

reef::Task<leaderboard::RankingList> GameStart::GetGrade(
    const std::string& rankName, int limit, const std::optional<std::vector<std::string>>& selectKeys) {
    return online::TopEntries(engine(), rankName, limit, selectKeys);
}

reef::Task<leaderboard::RankingList> GameStart::GetRoundGrade(const std::string& rankName) {
    return online::OwnEntry(engine(), rankName);
}

reef::Task<> GameStart::GetGrade(std::string rankName) {
    Switch(rankImg, true);
    Type2RankList = GetGrade(rankName, kTopRows, online::kMenuTopKeys);
    const leaderboard::RankingList top = co_await Type2RankList;
    Type2MineRankList = GetRoundGrade(rankName);
    const leaderboard::RankingList mine = co_await Type2MineRankList;

    _uiLoopScroll->Refresh(static_cast<int32_t>(top.size()), true);

    for (size_t j = 0; j < kPodium; ++j) {
        const bool filled = j < top.size();
        rankNameTxts[j]->text = filled ? online::NicknameOf(top[j].user) : "暂无";
        rankGradeTxts[j]->text = filled ? online::ValueText(top[j].value) : "0";
    }

    reef::Transform& own = *_transform;
    if (mine.empty()) {
        SetRowText(own, "num", "未上榜");
        SetRowText(own, "grade", "0");
        const GameLogin* login = GameLogin::Instance.Get();
        const auto* user = login && login->_PlatformUser() ? &*login->_PlatformUser() : nullptr;
        SetRowText(own, "nametxt", user ? online::NicknameOf(*user) : std::string(online::kAnonymous));
    } else {
        const leaderboard::RankingEntry& entry = mine.front();
        SetRowText(own, "num", std::to_string(entry.rank + 1));
        SetRowText(own, "grade", online::ValueText(entry.value));
        SetRowText(own, "nametxt", online::NicknameOf(entry.user));
    }

    Switch(rankImg, false);
}

void GameStart::SetIcon(reef::Transform& trans, int32_t index) {
    // While the top entries are being read (a second refresh), or after a failed read, the row stays as
    // it is: the list may ask for rows at any time and must never wait.
    const leaderboard::RankingList* top = Type2RankList.TryResult();
    if (!top) return;
    if (index < 0 || index >= static_cast<int32_t>(top->size())) {
        // A view beyond the last entry (the list fills every view of its pool) shows nothing.
        trans.owner().SetActiveFlag(false);
        return;
    }
    trans.owner().SetActiveFlag(true);
    if (auto* stripe = trans.owner().Get<reef::Image>()) stripe->SetEnabled(index % 2 == 1);
    const leaderboard::RankingEntry& entry = (*top)[static_cast<size_t>(index)];
    SetRowText(trans, "num", std::to_string(index + 1));
    SetRowText(trans, "grade", online::ValueText(entry.value));
    SetRowText(trans, "nametxt", online::NicknameOf(entry.user));
}

}  // namespace tidekeep
