// The platform login's tests: a spy SDK that writes down every call the game makes (and answers the
// account calls as the test says), a message popup that records what it was asked to show, and a fixture
// that builds a scene of GameLogin components over either the spy or the local SDK with a set clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "game/online/content_popup.h"
#include "game/online/game_login.h"
#include "game/online/online_services.h"
#include "services/leaderboard/local_leaderboard.h"
#include "services/platform_sdk/local_platform_sdk.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {

using platform_sdk::PlatformUser;

/// Every call of the game, by name, in order; account calls answered with `current`.
class SpyPlatformSdk final : public platform_sdk::PlatformSdk,
                             platform_sdk::AccountService,
                             platform_sdk::ComplianceService,
                             platform_sdk::SocialFeed,
                             platform_sdk::AnnouncementBoard {
  public:
    explicit SpyPlatformSdk(reef::Engine& engine) : m_engine(engine) {}

    std::vector<std::string> calls;
    platform_sdk::SdkConfig config;
    platform_sdk::ComplianceConfig complianceConfig;
    platform_sdk::CodeHandler onResult;
    platform_sdk::CodeHandler onStatus;
    std::optional<PlatformUser> current;

    void Init(const platform_sdk::SdkConfig& c) override {
        calls.push_back("Init");
        config = c;
    }
    bool Initialised() const override { return true; }
    platform_sdk::AccountService& accounts() override { return *this; }
    platform_sdk::ComplianceService& compliance() override { return *this; }
    platform_sdk::SocialFeed& feed() override { return *this; }
    platform_sdk::AnnouncementBoard& board() override { return *this; }

    reef::Task<std::optional<PlatformUser>> CurrentUser() override {
        calls.push_back("CurrentUser");
        reef::TaskCompletion<std::optional<PlatformUser>> answer(m_engine.scheduler());
        answer.Succeed(current);
        return answer.task();
    }
    reef::Task<PlatformUser> LoginWithPlatform(std::vector<std::string> permissions) override {
        calls.push_back("LoginWithPlatform" + std::to_string(permissions.size()));
        reef::TaskCompletion<PlatformUser> answer(m_engine.scheduler());
        answer.Succeed(PlatformUser{"spy-login", {{"nickname", "探子"}}});
        return answer.task();
    }
    reef::Task<> Logout() override {
        calls.push_back("Logout");
        reef::TaskCompletion<> answer(m_engine.scheduler());
        answer.Succeed();
        return answer.task();
    }
    bool SignedIn() const override { return current.has_value(); }

    void Init(const platform_sdk::ComplianceConfig& c, platform_sdk::CodeHandler handler) override {
        calls.push_back("ComplianceInit");
        complianceConfig = c;
        onResult = std::move(handler);
    }
    void Startup(const std::string& objectId) override { calls.push_back("Startup " + objectId); }
    void EnterGame() override { calls.push_back("EnterGame"); }

    void SetStatusCallback(platform_sdk::CodeHandler handler) override {
        calls.push_back("SetStatusCallback");
        onStatus = std::move(handler);
    }
    void FetchNotifications() override { calls.push_back("FetchNotifications"); }
    void Open(platform_sdk::Orientation o) override {
        calls.push_back(o == platform_sdk::Orientation::Landscape ? "OpenLandscape" : "OpenPortrait");
    }
    void Close(const std::string& title, const std::string& text) override {
        calls.push_back("Close " + title + " " + text);
    }
    void Open() override { calls.push_back("OpenBoard"); }
    void Close() override { calls.push_back("CloseBoard"); }
    bool IsOpen() const override { return false; }

  private:
    reef::Engine& m_engine;
};

/// The start menu's message popup, as far as the login needs it.
struct PopupProbe final : reef::Component, IContentPopup {
    std::vector<std::string> shown;
    void ShowContent(const std::string& content) override { shown.push_back(content); }
    void OnCreate() override { IContentPopup::Instance = this; }
};

/// A temporary data folder, removed at the end.
struct TempDataDir {
    std::filesystem::path path;
    explicit TempDataDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("tidekeep-online-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
};

class OnlineFixture : public ::testing::Test {
  protected:
    explicit OnlineFixture(std::string dataDirectory = "") : h(3, 0.1f, std::move(dataDirectory)) {}
    ~OnlineFixture() override {
        GameLogin::Instance = nullptr;
        IContentPopup::Instance = nullptr;
    }

    /// The spy in place of the platform SDK (with a local leaderboard on the spy's answers).
    SpyPlatformSdk& UseSpy() {
        auto spy = std::make_unique<SpyPlatformSdk>(h.engine());
        SpyPlatformSdk& s = *spy;
        OnlineServices::Install(h.engine(), std::move(spy),
                                std::make_unique<leaderboard::LocalLeaderboard>(
                                    h.engine().scheduler(), h.engine().log(), "", nullptr));
        return s;
    }
    /// The local SDK and leaderboard on the data folder, with the wall clock `clock`.
    platform_sdk::LocalPlatformSdk& UseLocal() {
        platform_sdk::LocalPlatformOptions options;
        const std::string& dir = h.engine().app().DataDirectory();
        options.accountsPath = dir.empty() ? "" : (std::filesystem::path(dir) / "accounts.db").string();
        options.clock = clock;
        auto sdk = std::make_unique<platform_sdk::LocalPlatformSdk>(h.engine(), options);
        platform_sdk::LocalPlatformSdk& s = *sdk;
        auto board = std::make_unique<leaderboard::LocalLeaderboard>(h.engine().scheduler(), h.engine().log(),
                                                                     "", sdk->store());
        OnlineServices::Install(h.engine(), std::move(sdk), std::move(board));
        return s;
    }
    /// Builds a scene of GameLogins of these types (and the popup probe), created in this order.
    std::vector<reef::Ref<GameLogin>> Build(std::vector<int32_t> types) {
        std::vector<reef::Ref<GameLogin>> made;
        h.engine().RegisterScene("online", [&](reef::Engine& e) {
            popup = &e.CreateObject("Menu").Add<PopupProbe>();
            for (size_t i = 0; i < types.size(); ++i) {
                GameLogin& login = e.CreateObject("Login" + std::to_string(i)).Add<GameLogin>();
                login.Type = types[i];
                made.push_back(&login);
            }
        });
        EXPECT_TRUE(h.engine().LoadSceneImmediately("online"));
        return made;
    }
    GameLogin& login() { return *GameLogin::Instance; }
    void Set(const char* key, int value) { h.engine().settings().WriteInt(key, value); }

    reef::testing::Harness h;
    std::shared_ptr<platform_sdk::ManualWallClock> clock = std::make_shared<platform_sdk::ManualWallClock>(
        platform_sdk::ChinaTime::At(std::chrono::year{2026} / 11 / 13, 15 * 3600));  // a Friday afternoon
    reef::Ref<PopupProbe> popup;
};

}  // namespace tidekeep::testing
