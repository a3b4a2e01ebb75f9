// The local age-compliance service. At an account's first start-up it asks who plays: an identity check,
// a panel where the player gives a birth year (kept with the account; the setting PlatformBirthYear, when
// set, stands for every account's answer instead, for testing). Then it applies the minors' rules on the
// injected wall clock: 500 when play may begin, 1030 for a minor outside the allowed hours; once the
// player has entered the game, 1050 when a minor's allowed hour runs out. Closing the identity check
// without completing it reports 9002. Results reach the game on the main thread at frame step 6.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/platform_sdk/minors_play_rules.h"
#include "services/platform_sdk/platform_sdk.h"
#include "services/platform_sdk/sdk_panel.h"

namespace reef {
class Engine;
}

namespace tidekeep::platform_sdk {

class AccountStore;

class LocalComplianceService final : public ComplianceService {
  public:
    /// The birth year the identity check shows first.
    static constexpr int kFirstShownBirthYear = 2000;
    /// How often play time is checked once the player is in the game (seconds of real time).
    static constexpr double kCheckEverySeconds = 1.0;

    LocalComplianceService(reef::Engine& engine, std::shared_ptr<AccountStore> accounts,
                           std::shared_ptr<const WallClock> clock, MinorsPlayRules rules);
    ~LocalComplianceService() override;

    void Init(const ComplianceConfig& config, CodeHandler onResult) override;
    void Startup(const std::string& objectId) override;
    void EnterGame() override;

    /// The identity check's panel while it is open.
    const panel::Panel& identityPanel() const;
    /// The birth year the identity check shows now (its − and + buttons change it).
    int shownBirthYear() const;
    /// Completes the identity check with the shown year, as its confirm button does.
    void ConfirmIdentity();
    /// Closes the identity check without completing it, as its close button does.
    void CloseIdentityCheck();

  private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace tidekeep::platform_sdk
