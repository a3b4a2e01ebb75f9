/*
 * Builds the leaderboard panel's two queries and its row texts. Both queries make a board
 * reference for the user class and pass the service's task straight back, so the caller awaits it
 * and receives its errors.
 */
#include "game/online/leaderboard_queries.h"

#include <fmt/format.h>

#include "game/online/game_login.h"
#include "game/online/online_services.h"

namespace tidekeep::online {

reef::Task<leaderboard::RankingList> TopEntries(reef::Engine& engine, const std::string& rankName, int limit,
                                                const std::optional<std::vector<std::string>>& selectKeys) {
    const auto board =
        leaderboard::LeaderboardRef::CreateWithoutData(rankName, std::string(platform_sdk::kUserClass));
    return OnlineServices::For(engine).board().GetResults(board, leaderboard::kCurrentVersion, 0, limit,
                                                          selectKeys.value_or(kDefaultTopKeys));
}

reef::Task<leaderboard::RankingList> OwnEntry(reef::Engine& engine, const std::string& rankName) {
    const auto board =
        leaderboard::LeaderboardRef::CreateWithoutData(rankName, std::string(platform_sdk::kUserClass));
    // Without a login instance the query still goes out, carrying an empty account.
    const GameLogin* login = GameLogin::Instance.Get();
    const std::optional<platform_sdk::PlatformUser> none;
    return OnlineServices::For(engine).board().GetAroundResults(
        login ? login->_PlatformUser() : none, board, leaderboard::kCurrentVersion, 0, 1, kOwnEntryKeys);
}

std::string NicknameOf(const platform_sdk::PlatformUser& user) {
    // An empty nickname counts as missing too.
    std::optional<std::string> nickname = user.Get("nickname");
    return nickname && !nickname->empty() ? *nickname : std::string(kAnonymous);
}

std::string ValueText(double value) {
    // Keeps up to 15 significant digits, so 0.1 + 0.2 reads "0.3"; from 1e15 upwards the text
    // turns to exponent form, "1E+15".
    return fmt::format("{:.15G}", value);
}

}  // namespace tidekeep::online
