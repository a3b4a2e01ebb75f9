// The local platform SDK: every service the game uses, working offline on this device. Accounts live in
// an SQLite file in the data folder (accounts.db), the compliance service applies the minors' rules on
// an injected wall clock and the shipped holiday calendar, and the feed and the announcement board are
// panels of the platform's own. Nothing works before Init with a configuration of the right form.
#pragma once

#include <memory>
#include <string>

#include "services/platform_sdk/account_store.h"
#include "services/platform_sdk/local_account_service.h"
#include "services/platform_sdk/local_announcement_board.h"
#include "services/platform_sdk/local_compliance_service.h"
#include "services/platform_sdk/local_social_feed.h"
#include "services/platform_sdk/platform_sdk.h"

namespace reef {
class Engine;
}

namespace tidekeep::platform_sdk {

struct LocalPlatformOptions {
    /// The accounts file; empty keeps the accounts in memory.
    std::string accountsPath;
    /// The wall clock of the compliance rules; null: the machine's.
    std::shared_ptr<const WallClock> clock;
    /// The public holidays; null: the calendar shipped with the game.
    std::shared_ptr<const HolidayCalendar> holidays;
};

class LocalPlatformSdk final : public PlatformSdk {
  public:
    LocalPlatformSdk(reef::Engine& engine, LocalPlatformOptions options);
    ~LocalPlatformSdk() override;

    void Init(const SdkConfig& config) override;
    bool Initialised() const override { return m_initialised; }
    AccountService& accounts() override { return m_accountService; }
    ComplianceService& compliance() override { return m_compliance; }
    SocialFeed& feed() override { return m_feed; }
    AnnouncementBoard& board() override { return m_board; }

    /// The local types, for tests and tools.
    LocalComplianceService& localCompliance() { return m_compliance; }
    LocalSocialFeed& localFeed() { return m_feed; }
    LocalAnnouncementBoard& localBoard() { return m_board; }
    /// The account store, which the local leaderboard reads accounts from.
    const std::shared_ptr<AccountStore>& store() const { return m_store; }
    /// What is wrong with `config`, or empty when it is of the right form (the token's value is never
    /// part of the text).
    static std::string CheckConfig(const SdkConfig& config);

  private:
    reef::Engine& m_engine;
    std::shared_ptr<AccountStore> m_store;
    std::shared_ptr<const WallClock> m_clock;
    bool m_initialised = false;
    LocalAccountService m_accountService;
    LocalComplianceService m_compliance;
    LocalSocialFeed m_feed;
    LocalAnnouncementBoard m_board;
};

}  // namespace tidekeep::platform_sdk
