// The game platform's SDK, as the game sees it: core start-up, the account service, the minors'
// play-time compliance service, the social feed and the announcement board. The game talks only to these
// interfaces; the local SDK (local_platform_sdk.h) stands in for the platform's, and a networked one can
// take its place.
//
// Every callback and every answer reaches the game on the main thread (account answers through
// reef::Task in frame step 6; the compliance and feed callbacks the same way).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/task.h"
#include "services/common/service_config.h"
#include "services/platform_sdk/platform_user.h"

namespace tidekeep::platform_sdk {

/// The service region.
enum class Region { MainlandChina, Global };

/// The announcement board's configuration.
struct BoardConfig {
    /// Which announcements apply: "platform" (the platform's brand) and "location" ("CN").
    std::map<std::string, std::string> dimensions;
    /// The template whose announcement the board shows.
    std::string templateName;
    /// The https address of the announcement service.
    std::string serverUrl;
};

/// What the SDK core is started with.
struct SdkConfig {
    /// The game's client identifier: 18 lowercase letters and digits.
    std::string clientId;
    /// The game's client token: 40 letters and digits. A secret: never logged or shown.
    services::Secret clientToken;
    /// The https address of the game's cloud API endpoint.
    std::string serverUrl;
    Region region = Region::MainlandChina;
    BoardConfig board;
};

/// The platform login's profile of the player (name, avatar and the platform's open id).
struct LoginProfile {
    std::string name;
    std::string avatar;
    std::string openId;
};

/// A result or status callback: a numeric code and a message.
using CodeHandler = std::function<void(int code, const std::string& message)>;

class AccountService {
  public:
    virtual ~AccountService() = default;
    /// The account signed in now, or none.
    virtual reef::Task<std::optional<PlatformUser>> CurrentUser() = 0;
    /// Signs in with the platform account, asking for `permissions` beyond the basic profile (usually
    /// none). Fails when the player cancels or the platform cannot be reached.
    virtual reef::Task<PlatformUser> LoginWithPlatform(std::vector<std::string> permissions) = 0;
    /// Signs the current account out.
    virtual reef::Task<> Logout() = 0;
    /// Whether an account is signed in now, as the service last knew (no call to the platform).
    virtual bool SignedIn() const = 0;
    /// The object id that names `user` at the platform.
    static const std::string& ObjectId(const PlatformUser& user) { return user.objectId; }
};

/// The age-compliance service's codes.
namespace compliance {
/// Play may begin.
inline constexpr int kPlayAllowed = 500;
/// A minor, outside the hours minors may play.
inline constexpr int kOutsideAllowedHours = 1030;
/// A minor whose allowed hour ran out during play.
inline constexpr int kPlayTimeRanOut = 1050;
/// The player closed the identity check without completing it.
inline constexpr int kIdentityCheckClosed = 9002;
}  // namespace compliance

/// What the game fills in for the compliance service.
struct ComplianceConfig {
    std::string gameIdentifier;
    /// Use the platform's own login for the identity of the player.
    bool usePlatformLogin = true;
    /// Show a control to switch accounts on the service's panels.
    bool showSwitchAccount = false;
};

class ComplianceService {
  public:
    virtual ~ComplianceService() = default;
    /// Sets the service up; `onResult` hears every result code from then on.
    virtual void Init(const ComplianceConfig& config, CodeHandler onResult) = 0;
    /// Starts the checks for the account `objectId` (its identity, then its play time).
    virtual void Startup(const std::string& objectId) = 0;
    /// The player enters the game: play time counts from now.
    virtual void EnterGame() = 0;
};

enum class Orientation { Portrait, Landscape };

class SocialFeed {
  public:
    virtual ~SocialFeed() = default;
    /// `onStatus` hears the feed's status codes from then on (it replaces an earlier callback).
    virtual void SetStatusCallback(CodeHandler onStatus) = 0;
    /// Asks for the feed's new notifications; the answer comes through the status callback.
    virtual void FetchNotifications() = 0;
    /// Opens the feed's view.
    virtual void Open(Orientation orientation) = 0;
    /// Closes the feed's view, telling the player `title` and `text` as it goes.
    virtual void Close(const std::string& title, const std::string& text) = 0;
};

class AnnouncementBoard {
  public:
    virtual ~AnnouncementBoard() = default;
    /// Opens the board with the configured template's announcement.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

class PlatformSdk {
  public:
    virtual ~PlatformSdk() = default;
    /// Configures and starts the SDK. A configuration that is not of the right form leaves it stopped:
    /// the account calls then fail, saying so.
    virtual void Init(const SdkConfig& config) = 0;
    virtual bool Initialised() const = 0;
    virtual AccountService& accounts() = 0;
    virtual ComplianceService& compliance() = 0;
    virtual SocialFeed& feed() = 0;
    virtual AnnouncementBoard& board() = 0;
};

}  // namespace tidekeep::platform_sdk
