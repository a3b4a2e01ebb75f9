// The cloud leaderboard as a local service: every statistic's values per account in an SQLite file in
// the data folder, sorted like a sorted-set leaderboard (higher first; of equal values the one reached
// earlier first). Accounts and their fields come from the platform's user directory; only the account
// signed in now may submit. Answers reach the game on the main thread at the next frame step 6.
#pragma once

#include <memory>
#include <string>

#include "services/leaderboard/leaderboard.h"

namespace reef {
class Log;
class Scheduler;
}  // namespace reef

namespace tidekeep::services {
class SqliteDb;
}

namespace tidekeep::leaderboard {

class LocalLeaderboard : public Leaderboard {
  public:
    /// The largest `limit` a query may ask for.
    static constexpr int kMaxLimit = 1000;
    /// The longest statistic name, in bytes.
    static constexpr size_t kMaxNameBytes = 64;

    /// A leaderboard kept in `databasePath` (empty: in memory only). A file that cannot be opened is left
    /// as it is; the leaderboard then lives in memory for this run and `log` says so.
    LocalLeaderboard(reef::Scheduler& scheduler, reef::Log& log, const std::string& databasePath,
                     std::shared_ptr<platform_sdk::UserDirectory> users);
    ~LocalLeaderboard() override;

    reef::Task<> UpdateStatistics(const std::optional<platform_sdk::PlatformUser>& user,
                                  std::map<std::string, double> statistics, bool overwrite) override;
    reef::Task<RankingList> GetResults(const LeaderboardRef& board, int version, int skip, int limit,
                                       std::vector<std::string> selectUserKeys) override;
    reef::Task<RankingList> GetAroundResults(const std::optional<platform_sdk::PlatformUser>& user,
                                             const LeaderboardRef& board, int version, int skip, int limit,
                                             std::vector<std::string> selectUserKeys) override;

    /// True when the leaderboard could not use its file and lives in memory.
    bool InMemory() const { return m_inMemory; }

  private:
    void Store(const platform_sdk::PlatformUser& user, const std::map<std::string, double>& statistics,
               bool overwrite);
    RankingList Query(const LeaderboardRef& board, int offset, int limit,
                      const std::vector<std::string>& keys);
    platform_sdk::PlatformUser Member(const std::string& objectId, const std::vector<std::string>& keys);

    reef::Scheduler& m_scheduler;
    std::shared_ptr<platform_sdk::UserDirectory> m_users;
    std::unique_ptr<services::SqliteDb> m_db;
    bool m_inMemory = false;
};

}  // namespace tidekeep::leaderboard
