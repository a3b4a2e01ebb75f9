/*
 * Finds, builds and replaces the engine's online services. For and Install both go through Make,
 * which reuses what Find returns or creates an object kept across scene loads. For then fills in
 * the local services if either one is absent, while Install overwrites whatever is there.
 */
#include "game/online/online_services.h"

#include <filesystem>

#include "engine/engine.h"
#include "services/leaderboard/local_leaderboard.h"
#include "services/platform_sdk/local_platform_sdk.h"

namespace tidekeep {
namespace {

// The live services of each engine; a handle reads as empty once its object is gone.
reef::Ref<OnlineServices> g_services;

// Without a data directory the result is empty, not a bare file name that would land in the
// working directory.
std::string DataFile(reef::Engine& engine, const char* name) {
    const std::string& dir = engine.app().DataDirectory();
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / name).string();
}

}  // namespace

OnlineServices* OnlineServices::Find(reef::Engine& engine) {
    OnlineServices* s = g_services.Get();
    // The cached handle serves one engine at a time; a request from another engine searches that
    // engine and replaces it.
    if (s && &s->engine() == &engine) return s;
    s = engine.FindFirst<OnlineServices>(true);
    if (s) g_services = s;
    return s;
}

OnlineServices& OnlineServices::Make(reef::Engine& engine) {
    if (OnlineServices* s = Find(engine)) return *s;
    reef::GameObject& obj = engine.CreateObject(kObjectName);
    engine.KeepAcrossSceneLoads(obj);
    OnlineServices& s = obj.Add<OnlineServices>();
    g_services = &s;
    return s;
}

OnlineServices& OnlineServices::For(reef::Engine& engine) {
    OnlineServices& s = Make(engine);
    // Both are built together because the local board works on the store of the SDK made beside
    // it.
    if (!s.m_sdk || !s.m_board) {
        s.m_config = services::ServiceConfig::Load(engine.app().DataDirectory(), engine.log());
        platform_sdk::LocalPlatformOptions options;
        options.accountsPath = DataFile(engine, "accounts.db");
        auto sdk = std::make_unique<platform_sdk::LocalPlatformSdk>(engine, options);
        s.m_board = std::make_unique<leaderboard::LocalLeaderboard>(
            engine.scheduler(), engine.log(), DataFile(engine, "leaderboard.db"), sdk->store());
        s.m_sdk = std::move(sdk);
    }
    return s;
}

OnlineServices& OnlineServices::Install(reef::Engine& engine, std::unique_ptr<platform_sdk::PlatformSdk> sdk,
                                        std::unique_ptr<leaderboard::Leaderboard> board,
                                        services::ServiceConfig config) {
    OnlineServices& s = Make(engine);
    // The old board is released before the old SDK, whose store it may be using.
    s.m_board = std::move(board);
    s.m_sdk = std::move(sdk);
    s.m_config = std::move(config);
    return s;
}

void OnlineServices::NoteSubmitted(const std::map<std::string, double>& statistics) {
    // A submission without "grade" keeps the earlier score.
    if (auto it = statistics.find("grade"); it != statistics.end()) m_lastSubmittedScore = it->second;
}

void OnlineServices::OnDestroy() {
    // The board goes first, since the local one was given the SDK's store.
    m_board.reset();
    m_sdk.reset();
}

}  // namespace tidekeep
