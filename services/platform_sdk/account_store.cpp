#include "services/platform_sdk/account_store.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/app/log.h"
#include "services/common/sqlite_db.h"

namespace tidekeep::platform_sdk {
namespace {

using services::SqliteDb;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    "  object_id TEXT PRIMARY KEY NOT NULL,"
    "  number INTEGER UNIQUE NOT NULL,"
    "  username TEXT NOT NULL,"
    "  nickname TEXT,"
    "  avatar TEXT,"
    "  birth_year INTEGER,"
    "  created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS session ("
    "  slot INTEGER PRIMARY KEY CHECK (slot = 1),"
    "  object_id TEXT NOT NULL);";

// The nicknames and avatars local accounts are made with, in turn.
constexpr std::array<const char*, 8> kNicknames = {"珊瑚守卫", "海星骑士", "蓝鲸船长", "章鱼法师",
                                                   "珍珠猎手", "灯塔看守", "潮汐信使", "深海旅人"};
constexpr std::array<const char*, 6> kAvatars = {"🐬", "🐙", "🦀", "🐠", "🐳", "🦑"};

// A mix of the bits of x, one to one, so that different numbers give different ids.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int64_t UnixSeconds(WallTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

PlatformUser UserFrom(SqliteDb::Statement& row) {
    // Columns: object_id, username, nickname, avatar.
    PlatformUser u;
    u.objectId = row.Text(0).value_or("");
    u.fields["username"] = row.Text(1).value_or("");
    if (auto n = row.Text(2)) u.fields["nickname"] = *n;
    if (auto a = row.Text(3)) u.fields["avatar"] = *a;
    return u;
}

}  // namespace

AccountStore::AccountStore(reef::Log& log, const std::string& databasePath) {
    try {
        m_db = std::make_unique<SqliteDb>(databasePath);
        m_db->Exec(kSchema);
    } catch (const services::SqliteError& e) {
        log.Error("platform accounts: {}; the file is left as it is and accounts are kept in memory this run",
                  e.what());
        m_db = std::make_unique<SqliteDb>("");
        m_db->Exec(kSchema);
        m_inMemory = true;
    }
    m_inMemory = m_inMemory || databasePath.empty();
    SqliteDb::Statement q(*m_db,
                          "SELECT a.object_id, a.username, a.nickname, a.avatar FROM session s "
                          "JOIN accounts a ON a.object_id = s.object_id WHERE s.slot = 1");
    if (q.Step()) {
        m_current = UserFrom(q);
        q.Run();
    }
}

AccountStore::~AccountStore() = default;

std::string AccountStore::ObjectIdFor(int number, WallTime created) {
    return fmt::format("{:08x}{:016x}", static_cast<uint32_t>(UnixSeconds(created)),
                       Mix(static_cast<uint64_t>(number)));
}

std::optional<PlatformUser> AccountStore::FindByNumber(int number) {
    SqliteDb::Statement q(*m_db,
                          "SELECT object_id, username, nickname, avatar FROM accounts WHERE number = ?1");
    q.Bind(1, int64_t{number});
    if (!q.Step()) return std::nullopt;
    PlatformUser u = UserFrom(q);
    q.Run();
    return u;
}

PlatformUser AccountStore::Create(int number, const std::string& username,
                                  const std::optional<std::string>& nickname,
                                  const std::optional<std::string>& avatar, WallTime now) {
    if (number < 1 || number > kMaxAccountNumber)
        throw std::invalid_argument("a local account number is 1 to " + std::to_string(kMaxAccountNumber));
    if (auto existing = FindByNumber(number)) return *existing;
    SqliteDb::Statement insert(
        *m_db,
        "INSERT INTO accounts (object_id, number, username, nickname, avatar, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, ObjectIdFor(number, now))
        .Bind(2, int64_t{number})
        .Bind(3, username)
        .Bind(6, UnixSeconds(now));
    if (nickname)
        insert.Bind(4, *nickname);
    else
        insert.BindNull(4);
    if (avatar)
        insert.Bind(5, *avatar);
    else
        insert.BindNull(5);
    insert.Run();
    return *FindByNumber(number);
}

PlatformUser AccountStore::SignIn(int number, WallTime now) {
    const size_t i = static_cast<size_t>(number > 0 ? number - 1 : 0);
    const PlatformUser user = Create(number, "player" + std::to_string(number),
                                     std::string(kNicknames[i % kNicknames.size()]) + std::to_string(number),
                                     std::string(kAvatars[i % kAvatars.size()]), now);
    SetSignedIn(user.objectId);
    return user;
}

bool AccountStore::SetSignedIn(const std::string& objectId) {
    std::optional<PlatformUser> user = FindUser(objectId);
    if (!user) return false;
    SqliteDb::Statement(*m_db,
                        "INSERT INTO session (slot, object_id) VALUES (1, ?1) "
                        "ON CONFLICT(slot) DO UPDATE SET object_id = excluded.object_id")
        .Bind(1, objectId)
        .Run();
    m_current = std::move(user);
    return true;
}

void AccountStore::SignOut() {
    SqliteDb::Statement(*m_db, "DELETE FROM session").Run();
    m_current.reset();
}

std::optional<int> AccountStore::BirthYear(const std::string& objectId) {
    SqliteDb::Statement q(*m_db,
                          "SELECT birth_year FROM accounts WHERE object_id = ?1 AND birth_year IS NOT NULL");
    q.Bind(1, objectId);
    if (!q.Step()) return std::nullopt;
    const auto year = static_cast<int>(q.Int(0));
    q.Run();
    return year;
}

void AccountStore::SetBirthYear(const std::string& objectId, int birthYear) {
    SqliteDb::Statement(*m_db, "UPDATE accounts SET birth_year = ?2 WHERE object_id = ?1")
        .Bind(1, objectId)
        .Bind(2, int64_t{birthYear})
        .Run();
}

std::optional<PlatformUser> AccountStore::FindUser(std::string_view objectId) {
    SqliteDb::Statement q(*m_db,
                          "SELECT object_id, username, nickname, avatar FROM accounts WHERE object_id = ?1");
    q.Bind(1, objectId);
    if (!q.Step()) return std::nullopt;
    PlatformUser u = UserFrom(q);
    q.Run();
    return u;
}

}  // namespace tidekeep::platform_sdk
