// The local platform's accounts: an SQLite file in the data folder with every account that has signed in
// on this device (its "_User" fields and, once the identity check has given it, the birth year) and the
// account signed in now, which is how the signed-in state survives a restart.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/platform_sdk/platform_user.h"
#include "services/platform_sdk/wall_clock.h"

namespace reef {
class Log;
}

namespace tidekeep::services {
class SqliteDb;
}

namespace tidekeep::platform_sdk {

class AccountStore final : public UserDirectory {
  public:
    /// Account numbers run from 1 to this.
    static constexpr int kMaxAccountNumber = 9999;

    /// The accounts kept in `databasePath` (empty: in memory only). A file that cannot be opened is left
    /// as it is; the accounts then live in memory for this run and `log` says so.
    AccountStore(reef::Log& log, const std::string& databasePath);
    ~AccountStore() override;

    /// The local account `number` (made with its username, nickname and avatar the first time), now
    /// signed in. Throws std::invalid_argument for a number outside 1..kMaxAccountNumber, and the
    /// database's error if it cannot be written.
    PlatformUser SignIn(int number, WallTime now);
    /// Makes account `number` with exactly these fields, or returns the one that exists (tests, tools).
    PlatformUser Create(int number, const std::string& username, const std::optional<std::string>& nickname,
                        const std::optional<std::string>& avatar, WallTime now);
    /// Makes `objectId` the signed-in account. False when there is no such account.
    bool SetSignedIn(const std::string& objectId);
    /// Signs the current account out (nothing when none is).
    void SignOut();
    /// The account signed in now.
    std::optional<PlatformUser> Current() const { return m_current; }

    /// The birth year the identity check gave for `objectId`, if any.
    std::optional<int> BirthYear(const std::string& objectId);
    /// Records the identity check's birth year for `objectId`.
    void SetBirthYear(const std::string& objectId, int birthYear);

    std::optional<PlatformUser> FindUser(std::string_view objectId) override;
    bool IsSignedIn(std::string_view objectId) override {
        return m_current && m_current->objectId == objectId;
    }

    bool InMemory() const { return m_inMemory; }
    /// The object id of local account `number` made at `created`: 24 hexadecimal digits.
    static std::string ObjectIdFor(int number, WallTime created);

  private:
    std::optional<PlatformUser> FindByNumber(int number);

    std::unique_ptr<services::SqliteDb> m_db;
    std::optional<PlatformUser> m_current;
    bool m_inMemory = false;
};

}  // namespace tidekeep::platform_sdk
