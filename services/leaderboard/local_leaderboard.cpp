/*
 * Keeps one row per statistic and account in SQLite and derives ranks from the sort order at query
 * time, so no rank is ever stored. Each public call checks its arguments first, then does its
 * database work immediately and puts the result or the failure in a task. Updates go through Store
 * in a single transaction; both reads end in Query, which pages through the ordered rows and has
 * Member fill in the account fields. The seq column joins the two sides: Store hands out rising
 * numbers, and the reads use them to order equal values.
 */
#include "services/leaderboard/local_leaderboard.h"

#include <cmath>

#include "engine/app/log.h"
#include "services/common/sqlite_db.h"

namespace tidekeep::leaderboard {
namespace {

using platform_sdk::PlatformUser;
using services::SqliteDb;

// Runs at every start, so each statement must tolerate existing tables. The primary key allows one
// value per account and statistic, and the index has the same column order as Query's sort, so a
// page can be read without sorting the whole board.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS statistics ("
    "  name TEXT NOT NULL,"
    "  object_id TEXT NOT NULL,"
    "  value REAL NOT NULL,"
    "  seq INTEGER NOT NULL,"  // when the value was reached: of equal values the lower ranks first
    "  PRIMARY KEY (name, object_id));"
    "CREATE INDEX IF NOT EXISTS statistics_by_rank ON statistics (name, value DESC, seq);";

// The checks every query makes; an empty text means the arguments are good.
std::string CheckQuery(const LeaderboardRef& board, int version, int skip, int limit) {
    if (board.memberType != platform_sdk::kUserClass)
        return "unknown member type \"" + board.memberType + "\" (the leaderboard ranks \"_User\" accounts)";
    if (board.statisticName.empty() || board.statisticName.size() > LocalLeaderboard::kMaxNameBytes)
        return "a statistic name must have 1 to 64 bytes";
    // Both -1 and 0 name the current values, so the version has no further effect once this check
    // passes.
    if (version != kCurrentVersion && version != 0)
        return "version " + std::to_string(version) + " is not kept (only the current one, -1)";
    if (skip < 0) return "skip must not be negative";
    if (limit < 1 || limit > LocalLeaderboard::kMaxLimit) return "limit must be 1 to 1000";
    return {};
}

// Delivers a refusal through the task, so callers handle bad arguments and database failures in
// the same way instead of catching an exception at the call.
template <class T>
reef::Task<T> Refuse(reef::Scheduler& scheduler, const std::string& why) {
    reef::TaskCompletion<T> answer(scheduler);
    answer.Fail(std::make_exception_ptr(LeaderboardError(why)));
    return answer.task();
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(reef::Scheduler& scheduler, reef::Log& log,
                                   const std::string& databasePath,
                                   std::shared_ptr<platform_sdk::UserDirectory> users)
    : m_scheduler(scheduler), m_users(std::move(users)) {
    // The schema is inside the try as well: a file that opens but cannot take the tables also
    // leads to the in-memory fallback. An error while setting up that fallback is not caught and
    // leaves the constructor.
    try {
        m_db = std::make_unique<SqliteDb>(databasePath);
        m_db->Exec(kSchema);
    } catch (const services::SqliteError& e) {
        log.Error("leaderboard: {}; the file is left as it is and this run's scores are kept in memory only",
                  e.what());
        // Assigning the new connection destroys the old one, if there was one, and so closes the
        // file.
        m_db = std::make_unique<SqliteDb>("");
        m_db->Exec(kSchema);
        m_inMemory = true;
    }
    // An empty path is a normal in-memory board, which sets the flag without logging an error.
    m_inMemory = m_inMemory || databasePath.empty();
}

// Defined here because the header only forward-declares SqliteDb, and unique_ptr needs the
// complete type to delete it.
LocalLeaderboard::~LocalLeaderboard() = default;

reef::Task<> LocalLeaderboard::UpdateStatistics(const std::optional<PlatformUser>& user,
                                                std::map<std::string, double> statistics, bool overwrite) {
    if (!user) return Refuse<void>(m_scheduler, "no account given: statistics belong to an account");
    // Without a user directory nobody counts as signed in, so every update is refused.
    if (!m_users || !m_users->IsSignedIn(user->objectId))
        return Refuse<void>(m_scheduler, "account " + user->objectId + " is not signed in");
    if (statistics.empty()) return Refuse<void>(m_scheduler, "no statistics to update");
    // All entries are checked before Store runs, so one bad name or value keeps the whole map from
    // being stored.
    for (const auto& [name, value] : statistics) {
        if (name.empty() || name.size() > kMaxNameBytes)
            return Refuse<void>(m_scheduler, "a statistic name must have 1 to 64 bytes");
        // NaN has no place in a rank order, and SQLite would turn it into NULL, which the value
        // column forbids.
        if (!std::isfinite(value))
            return Refuse<void>(m_scheduler, "statistic \"" + name + "\" is not a finite number");
    }
    reef::TaskCompletion<> answer(m_scheduler);
    try {
        Store(*user, statistics, overwrite);
        answer.Succeed();
    } catch (const std::exception& e) {
        answer.Fail(std::make_exception_ptr(
            LeaderboardError(std::string("the scores were not stored: ") + e.what())));
    }
    return answer.task();
}

// Writes all the statistics or none: an exception on the way out destroys the transaction, which
// rolls back.
void LocalLeaderboard::Store(const PlatformUser& user, const std::map<std::string, double>& statistics,
                             bool overwrite) {
    // Declared before the statements so that it is destroyed after them. Its write lock also keeps
    // another process from taking the same seq numbers.
    SqliteDb::Transaction tx(*m_db);
    // The counter covers the whole table, not one statistic. With a highest seq of 7, the first
    // value written gets 8 and the next 9; an empty table starts at 1.
    SqliteDb::Statement next(*m_db, "SELECT COALESCE(MAX(seq), 0) + 1 FROM statistics");
    next.Step();
    int64_t seq = next.Int(0);
    next.Run();
    for (const auto& [name, value] : statistics) {
        SqliteDb::Statement old(*m_db, "SELECT value FROM statistics WHERE name = ?1 AND object_id = ?2");
        old.Bind(1, name).Bind(2, user.objectId);
        // A false Step has already reset the lookup, so the insert can follow directly.
        if (!old.Step()) {
            SqliteDb::Statement(
                *m_db, "INSERT INTO statistics (name, object_id, value, seq) VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, name)
                .Bind(2, user.objectId)
                .Bind(3, value)
                .Bind(4, seq++)
                .Run();
            continue;
        }
        // Read before Run, which steps past the row and resets the statement.
        const double stored = old.Real(0);
        old.Run();
        // Like a sorted set's "greater only": an equal value keeps the earlier time, and with it its rank.
        if (!overwrite && !(value > stored)) continue;
        // With overwrite, even an unchanged value gets a new seq. An account that submits 50 again
        // over a stored 50 therefore falls behind the others at 50.
        SqliteDb::Statement(*m_db,
                            "UPDATE statistics SET value = ?3, seq = ?4 WHERE name = ?1 AND object_id = ?2")
            .Bind(1, name)
            .Bind(2, user.objectId)
            .Bind(3, value)
            .Bind(4, seq++)
            .Run();
    }
    tx.Commit();
}

reef::Task<RankingList> LocalLeaderboard::GetResults(const LeaderboardRef& board, int version, int skip,
                                                     int limit, std::vector<std::string> selectUserKeys) {
    if (std::string why = CheckQuery(board, version, skip, limit); !why.empty())
        return Refuse<RankingList>(m_scheduler, why);
    reef::TaskCompletion<RankingList> answer(m_scheduler);
    try {
        // Query finishes before Succeed is called, so a read error reaches the catch with the task
        // still unanswered.
        answer.Succeed(Query(board, skip, limit, selectUserKeys));
    } catch (const std::exception& e) {
        answer.Fail(std::make_exception_ptr(
            LeaderboardError(std::string("the results cannot be read: ") + e.what())));
    }
    return answer.task();
}

// Finds the account's rank by counting the rows ahead of it, then reads a page from there as
// GetResults does.
reef::Task<RankingList> LocalLeaderboard::GetAroundResults(const std::optional<PlatformUser>& user,
                                                           const LeaderboardRef& board, int version, int skip,
                                                           int limit,
                                                           std::vector<std::string> selectUserKeys) {
    if (!user)
        return Refuse<RankingList>(m_scheduler, "no account given: results around an account need one");
    if (std::string why = CheckQuery(board, version, skip, limit); !why.empty())
        return Refuse<RankingList>(m_scheduler, why);
    reef::TaskCompletion<RankingList> answer(m_scheduler);
    try {
        SqliteDb::Statement own(*m_db,
                                "SELECT value, seq FROM statistics WHERE name = ?1 AND object_id = ?2");
        own.Bind(1, board.statisticName).Bind(2, user->objectId);
        if (!own.Step()) {
            // Having no entry is a normal answer, an empty list, and not a failure.
            answer.Succeed(RankingList{});
        } else {
            const double value = own.Real(0);
            const int64_t seq = own.Int(1);
            own.Run();
            // The condition must match Query's ordering, or the page would not start at this
            // account. Take values 90, 80 and 80 with seq 1, 2 and 5: for the last one, the 90 is
            // ahead by value and the other 80 by its lower seq, so the count is 2, which is its
            // zero-based rank.
            SqliteDb::Statement ahead(*m_db,
                                      "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND "
                                      "(value > ?2 OR (value = ?2 AND seq < ?3))");
            ahead.Bind(1, board.statisticName).Bind(2, value).Bind(3, seq);
            ahead.Step();
            const int64_t rank = ahead.Int(0);
            ahead.Run();
            // The skip counts from the account's own row: rank 2 with skip 1 starts at offset 3,
            // leaving the account itself out.
            answer.Succeed(Query(board, static_cast<int>(rank) + skip, limit, selectUserKeys));
        }
    } catch (const std::exception& e) {
        answer.Fail(std::make_exception_ptr(
            LeaderboardError(std::string("the results cannot be read: ") + e.what())));
    }
    return answer.task();
}

// Expects a limit and offset that the caller has checked. An offset past the last row gives an
// empty list.
RankingList LocalLeaderboard::Query(const LeaderboardRef& board, int offset, int limit,
                                    const std::vector<std::string>& keys) {
    SqliteDb::Statement q(*m_db,
                          "SELECT object_id, value FROM statistics WHERE name = ?1 "
                          "ORDER BY value DESC, seq ASC LIMIT ?2 OFFSET ?3");
    q.Bind(1, board.statisticName).Bind(2, int64_t{limit}).Bind(3, int64_t{offset});
    RankingList out;
    while (q.Step()) {
        RankingEntry e;
        // The size is taken before the entry is added, so at offset 20 the third row gets rank 22.
        // Equal values still get different ranks.
        e.rank = offset + static_cast<int>(out.size());
        e.user = Member(q.Text(0).value_or(""), keys);
        e.value = q.Real(1);
        out.push_back(std::move(e));
    }
    return out;
}

// An account the directory does not know keeps its row with only the object id, so a missing user
// leaves no gap in the ranks.
PlatformUser LocalLeaderboard::Member(const std::string& objectId, const std::vector<std::string>& keys) {
    PlatformUser member;
    member.objectId = objectId;
    std::optional<PlatformUser> full = m_users ? m_users->FindUser(objectId) : std::nullopt;
    if (!full) return member;
    // A requested key the account lacks is left out of the fields instead of being stored empty.
    for (const std::string& key : keys)
        if (auto v = full->Get(key)) member.fields[key] = *v;
    return member;
}

}  // namespace tidekeep::leaderboard
