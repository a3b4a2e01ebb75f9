// A headless engine with the ad manager's template (the local ad SDK behind it) and a recorder of the
// reward event; the process-wide statics (ConfigNumber::IsLogin, AdManager::Instance, the event's
// handlers) start clean for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/action_call_back.h"
#include "game/ads/ad_manager.h"
#include "game/battle/config_number.h"
#include "game/scenes/ad_manager_assembly.h"
#include "services/ad_sdk/ad_video_overlay.h"
#include "services/ad_sdk/local_ad_sdk.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {

/// An account of the right forms (made up for the tests).
inline AdAccount TestAccount() {
    return {"0a1b2c3d4e5f60", services::Secret("00112233445566778899aabbccddeeff"), "1111aaaa2222bb",
            "3333cccc4444dd", "5555eeee6666ff"};
}

/// Quick loads and a two-second video.
inline services::LocalAdSettings QuickNetwork() {
    services::LocalAdSettings s;
    s.initSeconds = 0.2f;
    s.loadSeconds = 1.0f;
    s.retrySeconds = 2.0f;
    s.videoSeconds = 2.0f;
    s.bannerRefreshSeconds = 10.0f;
    return s;
}

struct RewardEvent {
    bool success;
    int32_t code;
    uint64_t frame;
    std::thread::id thread;
    bool operator==(const RewardEvent& o) const { return success == o.success && code == o.code; }
};

class AdFixture : public ::testing::Test {
  protected:
    AdFixture() {
        ConfigNumber::IsLogin = false;
        AdManager::Instance.Reset();
        ActionCallBack::ActionAdCallBack.Clear();
        ActionCallBack::ActionAdCallBack.Add([this](bool ok, int32_t code) {
            events.push_back({ok, code, h.engine().time().Frame(), std::this_thread::get_id()});
        });
    }
    ~AdFixture() override {
        ActionCallBack::ActionAdCallBack.Clear();
        AdManager::Instance.Reset();
        ConfigNumber::IsLogin = false;
    }

    /// Registers "AdMgrGo" and makes the ad manager.
    AdManager& Start(services::LocalAdSettings settings = QuickNetwork(), AdAccount account = TestAccount()) {
        RegisterAdManagerTemplate(h.engine(), account, settings);
        AdManager* m = InstantiateAdManagerOnce(h.engine());
        EXPECT_NE(m, nullptr);
        manager = m;
        network = m->owner().Get<services::LocalAdSdk>();
        return *m;
    }

    /// Steps frames until `done` holds, at most `seconds` of time; returns whether it held.
    template <class Pred>
    bool StepUntil(Pred done, double seconds = 10.0) {
        const int frames = static_cast<int>(seconds / h.dt()) + 1;
        for (int i = 0; i < frames && !done(); ++i) h.Step();
        return done();
    }
    bool WaitForVideo() {
        return StepUntil([this] { return network->IsAutoLoadReady(manager->mPlacementId_rewardvideo_all); });
    }
    /// A click on `button` through the UI (down and up over its middle).
    void Press(const reef::Button& button) {
        h.Tap(button.owner().Get<reef::RectTransform>()->canvasRect().center());
    }
    services::AdVideoOverlay& Overlay() {
        services::AdVideoOverlay* o = network->videoOverlay();
        EXPECT_NE(o, nullptr) << "no video on the screen";
        return *o;
    }

    reef::testing::Harness h;
    AdManager* manager = nullptr;
    services::LocalAdSdk* network = nullptr;
    std::vector<RewardEvent> events;
};

}  // namespace tidekeep::testing
