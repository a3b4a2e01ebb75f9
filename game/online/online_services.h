// OnlineServices: where the game finds its platform SDK and its cloud leaderboard. It lives on an object
// of its own that survives scene loads (the platform's SDK outlives the game's scenes, as the signed-in
// state does) and is made the first time the game asks for it, with the local services on the data
// folder: accounts in accounts.db, scores in leaderboard.db (in memory when there is no data folder).
// Tests put their own services in its place with Install. The services' configuration is read once,
// here (see services/common/service_config.h).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "services/common/service_config.h"
#include "services/leaderboard/leaderboard.h"
#include "services/platform_sdk/platform_sdk.h"

namespace reef {
class Engine;
}

namespace tidekeep {

class OnlineServices final : public reef::Component {
  public:
    /// The name of the object it lives on.
    static constexpr const char* kObjectName = "OnlineServices";

    /// The engine's online services, made with the local ones if there are none yet.
    static OnlineServices& For(reef::Engine& engine);
    /// The engine's online services if they have been made, else null (the trace asks without making).
    static OnlineServices* Find(reef::Engine& engine);
    /// Puts `sdk`, `board` and `config` in place of the engine's services (made if needed): tests, and a
    /// networked backend later.
    static OnlineServices& Install(reef::Engine& engine, std::unique_ptr<platform_sdk::PlatformSdk> sdk,
                                   std::unique_ptr<leaderboard::Leaderboard> board,
                                   services::ServiceConfig config = {});

    platform_sdk::PlatformSdk& sdk() { return *m_sdk; }
    leaderboard::Leaderboard& board() { return *m_board; }
    const services::ServiceConfig& config() const { return m_config; }

    /// The "grade" of the last submission the leaderboard took, if any (the trace's lastSubmittedScore).
    std::optional<double> lastSubmittedScore() const { return m_lastSubmittedScore; }
    /// Notes a submission the leaderboard took.
    void NoteSubmitted(const std::map<std::string, double>& statistics);

    /// Lets the services go while the engine still runs (their panels close with them).
    void OnDestroy() override;

  private:
    static OnlineServices& Make(reef::Engine& engine);

    std::unique_ptr<platform_sdk::PlatformSdk> m_sdk;
    std::unique_ptr<leaderboard::Leaderboard> m_board;
    services::ServiceConfig m_config;
    std::optional<double> m_lastSubmittedScore;
};

}  // namespace tidekeep
