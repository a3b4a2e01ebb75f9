// The cloud leaderboard, as the game sees it: statistics per account, results in rank order, and the
// results around an account. The game talks only to this interface; the local service
// (local_leaderboard.h) stands in for the platform's, and a networked one can take its place.
//
// Every operation answers through a reef::Task, on the main thread in frame step 6; a bad argument or a
// refused call fails the task with a LeaderboardError that says why.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/task.h"
#include "services/platform_sdk/platform_user.h"

namespace tidekeep::leaderboard {

/// Why the leaderboard refused a call.
class LeaderboardError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One row of a result: its rank (0 for the best), the member's account record (only the user keys
/// asked for) and its value.
struct RankingEntry {
    int rank = 0;
    platform_sdk::PlatformUser user;
    double value = 0.0;
};
using RankingList = std::vector<RankingEntry>;

/// Names a leaderboard without fetching it: its statistic and the class of its members.
struct LeaderboardRef {
    std::string statisticName;
    std::string memberType{platform_sdk::kUserClass};

    static LeaderboardRef CreateWithoutData(std::string statisticName,
                                            std::string memberType = std::string(platform_sdk::kUserClass)) {
        return {std::move(statisticName), std::move(memberType)};
    }
};

/// The version that reads the current values.
inline constexpr int kCurrentVersion = -1;

class Leaderboard {
  public:
    virtual ~Leaderboard() = default;

    /// Sets the statistics of `user` (name to value). With `overwrite` false a statistic keeps the better
    /// of its stored value and the new one (higher is better); with true the new value replaces it. Fails
    /// without an account, for an account that is not signed in, for an empty map, an empty name or a
    /// value that is not finite; nothing is stored then.
    virtual reef::Task<> UpdateStatistics(const std::optional<platform_sdk::PlatformUser>& user,
                                          std::map<std::string, double> statistics, bool overwrite) = 0;

    /// The entries of `board` in rank order (best first; of equal values the earlier one first), from
    /// rank `skip` on, at most `limit` of them, each user with only `selectUserKeys` filled in. `version`
    /// is kCurrentVersion (0 names it too). Fails for a negative skip, a limit outside 1..1000 or an
    /// unknown version.
    virtual reef::Task<RankingList> GetResults(const LeaderboardRef& board, int version, int skip, int limit,
                                               std::vector<std::string> selectUserKeys) = 0;

    /// The entry of `user` on `board` first (with its rank), then the entries ranked after it, at most
    /// `limit` in all after skipping `skip`; empty when the account has no entry. Fails without an account
    /// and for the arguments GetResults refuses.
    virtual reef::Task<RankingList> GetAroundResults(const std::optional<platform_sdk::PlatformUser>& user,
                                                     const LeaderboardRef& board, int version, int skip,
                                                     int limit, std::vector<std::string> selectUserKeys) = 0;
};

}  // namespace tidekeep::leaderboard
