// What the start menu's leaderboard panel asks of the leaderboard (GameStart's GetGrade, GetRoundGrade
// and SetIcon build on these): the top entries, the signed-in account's own entry, the user keys each
// query asks for, and how a row writes an account's nickname and a score.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/task.h"
#include "services/leaderboard/leaderboard.h"

namespace reef {
class Engine;
}

namespace tidekeep::online {

/// The user keys of the top entries as the menu asks for them.
inline const std::vector<std::string> kMenuTopKeys = {"username", "nickname", "grade"};
/// The user keys of the top entries when the caller passes none.
inline const std::vector<std::string> kDefaultTopKeys = {"username", "avatar", "nickname"};
/// The user keys of the own entry.
inline const std::vector<std::string> kOwnEntryKeys = {"username", "nickname"};
/// What a row shows for an account without a nickname.
inline constexpr const char* kAnonymous = "匿名玩家";

/// The best `limit` entries of the statistic `rankName`, best first (`selectKeys` none: the default
/// keys). A service error fails the task.
reef::Task<leaderboard::RankingList> TopEntries(reef::Engine& engine, const std::string& rankName, int limit,
                                                const std::optional<std::vector<std::string>>& selectKeys);
/// The entry of GameLogin.Instance's account on `rankName` (one entry, or none); fails without an account.
reef::Task<leaderboard::RankingList> OwnEntry(reef::Engine& engine, const std::string& rankName);

/// The account's "nickname", or "匿名玩家" when it has none.
std::string NicknameOf(const platform_sdk::PlatformUser& user);
/// A value's general decimal text: whole numbers without a decimal point (37 stays "37", 37.5 "37.5").
std::string ValueText(double value);

}  // namespace tidekeep::online
