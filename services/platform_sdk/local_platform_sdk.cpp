#include "services/platform_sdk/local_platform_sdk.h"

#include "engine/engine.h"

namespace tidekeep::platform_sdk {
namespace {

std::shared_ptr<const WallClock> OrSystem(std::shared_ptr<const WallClock> clock) {
    return clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

MinorsPlayRules RulesFor(reef::Engine& engine, const std::shared_ptr<const HolidayCalendar>& holidays) {
    if (holidays) return MinorsPlayRules(*holidays);
    std::vector<std::string> errors;
    HolidayCalendar shipped = HolidayCalendar::Shipped(&errors);
    for (const std::string& e : errors) engine.log().Error("holiday calendar: {}", e);
    return MinorsPlayRules(std::move(shipped));
}

bool IsHttps(const std::string& url) {
    return url.starts_with("https://") && url.size() > 8 && url.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

LocalPlatformSdk::LocalPlatformSdk(reef::Engine& engine, LocalPlatformOptions options)
    : m_engine(engine),
      m_store(std::make_shared<AccountStore>(engine.log(), options.accountsPath)),
      m_clock(OrSystem(options.clock)),
      m_accountService(engine, m_store, m_clock, [this] { return m_initialised; }),
      m_compliance(engine, m_store, m_clock, RulesFor(engine, options.holidays)),
      m_feed(engine, [this] { return m_initialised; }),
      m_board(engine, [this] { return m_initialised; }) {}

LocalPlatformSdk::~LocalPlatformSdk() = default;

std::string LocalPlatformSdk::CheckConfig(const SdkConfig& config) {
    if (!services::IsAlphanumeric(config.clientId, 18, true))
        return "the client id must be 18 lowercase letters and digits";
    if (!config.clientToken.empty() && !services::IsAlphanumeric(config.clientToken.Reveal(), 40, false))
        return "the client token must be 40 letters and digits";
    if (!IsHttps(config.serverUrl)) return "the server address must be an https address";
    if (!config.board.serverUrl.empty() && !IsHttps(config.board.serverUrl))
        return "the announcement service's address must be an https address";
    return {};
}

void LocalPlatformSdk::Init(const SdkConfig& config) {
    if (std::string why = CheckConfig(config); !why.empty()) {
        m_engine.log().Error("platform SDK: {}; the platform's services stay off", why);
        return;
    }
    if (config.clientToken.empty())
        m_engine.log().Info(
            "platform SDK: no client token is configured (clientToken); the local platform "
            "works without one");
    m_board.Configure(config.board);
    m_initialised = true;
    m_engine.log().Info("platform SDK: started for client {} ({})", config.clientId,
                        config.region == Region::MainlandChina ? "mainland China" : "global");
}

}  // namespace tidekeep::platform_sdk
