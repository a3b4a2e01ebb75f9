// The local account service: the account store's signed-in account, a login that takes a moment, and a
// log-out. What a login does is set by settings, so that a player and the tests can try every path:
//   PlatformLoginMillis   how long a login takes, 0 to 60000 ms (default 600)
//   PlatformLoginOutcome  0 signs in (default), 1 the player cancels, 2 the platform cannot be reached
//   PlatformLoginAccount  which local account signs in, 1 to 9999 (default 1)
// A setting out of range is reported and its default used. Answers reach the game on the main thread
// at frame step 6; a login's answer comes in the frame its moment is over.
#pragma once

#include <functional>
#include <memory>

#include "services/platform_sdk/platform_sdk.h"
#include "services/platform_sdk/wall_clock.h"

namespace reef {
class Engine;
}

namespace tidekeep::platform_sdk {

class AccountStore;

/// A login the player cancelled.
class LoginCancelled : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
/// A login or account call the platform could not serve.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LocalAccountService final : public AccountService {
  public:
    static constexpr int kDefaultLoginMillis = 600;
    static constexpr int kMaxLoginMillis = 60000;

    LocalAccountService(reef::Engine& engine, std::shared_ptr<AccountStore> accounts,
                        std::shared_ptr<const WallClock> clock, std::function<bool()> initialised);

    reef::Task<std::optional<PlatformUser>> CurrentUser() override;
    reef::Task<PlatformUser> LoginWithPlatform(std::vector<std::string> permissions) override;
    reef::Task<> Logout() override;
    bool SignedIn() const override;

  private:
    int Setting(const char* key, int fallback, int low, int high) const;

    reef::Engine& m_engine;
    std::shared_ptr<AccountStore> m_accounts;
    std::shared_ptr<const WallClock> m_clock;
    std::function<bool()> m_initialised;
};

}  // namespace tidekeep::platform_sdk
