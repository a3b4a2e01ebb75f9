// A local platform SDK on a headless engine with a wall clock the test sets, and helpers to read and
// press what its panels show.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/platform_sdk/local_platform_sdk.h"
#include "tests/support/harness.h"

namespace tidekeep::platform_sdk::testing {

/// A code heard by a callback, with the frame and whether it came inside a frame.
struct Heard {
    int code;
    std::string message;
    uint64_t frame;
    bool inTick;
};

/// The object named `name` under `root`, or null.
inline reef::GameObject* FindNamed(reef::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (reef::Transform* child : root.transform().children())
        if (reef::GameObject* found = FindNamed(child->owner(), name)) return found;
    return nullptr;
}

/// The text of the label `name` on `panel`, or "(none)".
inline std::string PanelText(const panel::Panel& panel, const std::string& name) {
    if (!panel.root) return "(closed)";
    reef::GameObject* obj = FindNamed(*panel.root, name);
    reef::Text* text = obj ? obj->Get<reef::Text>() : nullptr;
    return text ? text->text : "(none)";
}

/// Clicks the button `name` on `panel` (its listeners run as a click would run them).
inline void Press(const panel::Panel& panel, const std::string& name) {
    ASSERT_TRUE(panel.root) << "the panel is closed";
    reef::GameObject* obj = FindNamed(*panel.root, name);
    ASSERT_NE(obj, nullptr) << name;
    obj->Get<reef::Button>()->onClick.Raise();
}

/// A China time on a given day (UTC+8).
inline WallTime China(std::chrono::year_month_day day, int hour, int minute, int second = 0) {
    return ChinaTime::At(day, hour * 3600 + minute * 60 + second);
}

class SdkFixture : public ::testing::Test {
  protected:
    explicit SdkFixture(std::string dataDirectory = "") : h(1, 0.1f, std::move(dataDirectory)) {}

    void SetUp() override { Make(); }

    /// (Re)makes the SDK, as a restart would.
    void Make(std::string accountsPath = "") {
        sdk.reset();
        LocalPlatformOptions options;
        options.accountsPath = std::move(accountsPath);
        options.clock = clock;
        sdk = std::make_unique<LocalPlatformSdk>(h.engine(), options);
    }
    static SdkConfig GoodConfig() {
        SdkConfig c;
        c.clientId = "abcdefghij01234567";
        c.serverUrl = "https://cloud.example";
        c.board.templateName = "测试公告";
        c.board.dimensions = {{"platform", "TideKeepLocal"}, {"location", "CN"}};
        c.board.serverUrl = "https://board.example";
        return c;
    }
    void StartCompliance() {
        sdk->Init(GoodConfig());
        sdk->compliance().Init(
            {"abcdefghij01234567", true, false}, [this](int code, const std::string& message) {
                heard.push_back({code, message, h.engine().time().Frame(), h.engine().InTick()});
            });
    }
    void Set(const char* key, int value) { h.engine().settings().WriteInt(key, value); }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const Heard& x : heard) out.push_back(x.code);
        return out;
    }

    reef::testing::Harness h;
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>();
    std::unique_ptr<LocalPlatformSdk> sdk;
    std::vector<Heard> heard;
};

}  // namespace tidekeep::platform_sdk::testing
