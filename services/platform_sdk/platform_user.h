// The platform's account record: one object of its cloud backend's class "_User", with an object id that
// names the account and text fields read by key ("username", "nickname", "avatar").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tidekeep::platform_sdk {

/// The backend's class of user accounts.
inline constexpr std::string_view kUserClass = "_User";

struct PlatformUser {
    /// Identifies the account (the platform's object id).
    std::string objectId;
    /// The record's fields by key; a key the record lacks is absent.
    std::map<std::string, std::string, std::less<>> fields;

    /// The field `key`, or nothing.
    std::optional<std::string> Get(std::string_view key) const {
        auto it = fields.find(key);
        if (it == fields.end()) return std::nullopt;
        return it->second;
    }
    bool operator==(const PlatformUser&) const = default;
};

/// Where the backend's other services look accounts up (the leaderboard fills its entries from it and
/// checks that a submission comes from a signed-in account).
class UserDirectory {
  public:
    virtual ~UserDirectory() = default;
    /// The account `objectId` with all its fields, or nothing when there is no such account.
    virtual std::optional<PlatformUser> FindUser(std::string_view objectId) = 0;
    /// Whether `objectId` is the account signed in now.
    virtual bool IsSignedIn(std::string_view objectId) = 0;
};

}  // namespace tidekeep::platform_sdk
