// The start menu's tests: the battle with its front end (the menu and the platform login), the ad
// manager's template over the local ad network with quick loads and a two-second video, and the local
// platform with an adult whose login answers at once (or a leaderboard of the test's own). Every
// process-wide static the menu touches starts clean and is left clean.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/storage/settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/action_call_back.h"
#include "game/ads/ad_manager.h"
#include "game/battle/config_number.h"
#include "game/frontend/game_start.h"
#include "game/online/content_popup.h"
#include "game/online/game_login.h"
#include "game/online/online_services.h"
#include "services/ad_sdk/ad_video_overlay.h"
#include "services/ad_sdk/local_ad_sdk.h"
#include "services/leaderboard/local_leaderboard.h"
#include "services/platform_sdk/local_platform_sdk.h"
#include "tests/game/ads/ad_fixture.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep::testing {

/// Every static of the process the menu, the ad manager and the login touch, back to a new process's.
inline void ResetFrontEndStatics() {
    ConfigNumber::ResetModifiers();
    ConfigNumber::IsLogin = false;
    AdManager::Instance.Reset();
    ActionCallBack::ActionAdCallBack.Clear();
    GameStart::Instance.Reset();
    GameLogin::Instance = nullptr;
    IContentPopup::Instance = nullptr;
}

class MenuFixture : public BattleFixture {
  protected:
    MenuFixture() {
        ResetFrontEndStatics();
        tuning.frontEnd = true;
        RegisterAdManagerTemplate(h.engine(), TestAccount(), QuickNetwork());
        Set("PlatformBirthYear", 1990);
        Set("PlatformLoginMillis", 0);
    }
    ~MenuFixture() override { ResetFrontEndStatics(); }

    /// The local platform (an adult on a Friday afternoon) and a leaderboard: `board`, or the local one.
    void InstallPlatform(std::unique_ptr<leaderboard::Leaderboard> board = nullptr) {
        platform_sdk::LocalPlatformOptions options;
        options.clock = std::make_shared<platform_sdk::ManualWallClock>(
            platform_sdk::ChinaTime::At(std::chrono::year{2026} / 11 / 13, 15 * 3600));
        auto sdk = std::make_unique<platform_sdk::LocalPlatformSdk>(h.engine(), options);
        if (!board)
            board = std::make_unique<leaderboard::LocalLeaderboard>(h.engine().scheduler(), h.engine().log(),
                                                                    "", sdk->store());
        OnlineServices::Install(h.engine(), std::move(sdk), std::move(board));
    }

    /// Loads the battle with its menu and runs its first frame. `oldUser`: both dialogs were accepted on
    /// an earlier launch; `tutorialSeen`: the first tutorial was finished then.
    void Launch(bool oldUser = true, bool tutorialSeen = false) {
        if (!OnlineServices::Find(h.engine())) InstallPlatform();
        if (oldUser) Set("OldUser", 1);
        if (tutorialSeen) Set("JiaoCheng", 1);
        Build();
        h.Step();
    }

    GameStart& menu() { return *GameStart::Instance; }
    const MenuRefs& ui() const { return refs.menu; }
    void Set(const char* key, int value) { h.engine().settings().WriteInt(key, value); }
    bool Stored(const char* key) { return h.engine().settings().Contains(key); }
    static bool Shown(const reef::Ref<reef::GameObject>& obj) { return obj && obj->activeInTree(); }

    /// A click through the UI on `obj` (down and up over its middle), as a player makes it.
    void Press(const reef::Ref<reef::GameObject>& obj) {
        ASSERT_TRUE(obj) << "no such button";
        h.Tap(obj->Get<reef::RectTransform>()->canvasRect().center());
    }

    services::LocalAdSdk* network() {
        AdManager* m = AdManager::Instance.Get();
        return m ? m->owner().Get<services::LocalAdSdk>() : nullptr;
    }
    services::AdVideoOverlay* overlay() { return network() ? network()->videoOverlay() : nullptr; }
    /// Steps until a rewarded video is loaded (at most ten seconds).
    bool WaitForVideo() {
        for (int i = 0; i < 600; ++i) {
            if (network() && network()->IsAutoLoadReady(AdManager::Instance->mPlacementId_rewardvideo_all))
                return true;
            h.Step();
        }
        return false;
    }
    /// Plays the video on the screen to its end (or not) and closes it with its close button.
    void FinishVideo(bool toTheEnd = true) {
        ASSERT_NE(overlay(), nullptr) << "no video on the screen";
        for (int i = 0; toTheEnd && i < 600 && !overlay()->finished(); ++i) h.Step();
        ASSERT_TRUE(!toTheEnd || overlay()->finished());
        reef::Ref<reef::GameObject> close(&overlay()->closeButton->owner());
        Press(close);
        ASSERT_EQ(overlay(), nullptr) << "the video is still on the screen";
    }
    /// Waits for a video, asks the menu for reward `index` through `button` (or LookVideo when there is
    /// none), and watches it to the end.
    void Earn(int32_t index, const reef::Ref<reef::GameObject>& button = {}) {
        ASSERT_TRUE(WaitForVideo());
        if (button) {
            Press(button);
        } else {
            menu().LookVideo(index);
        }
        FinishVideo(true);
    }
    std::string Label(int i) { return menu().TxtNameLength[static_cast<size_t>(i)]->text; }
    /// Live objects named "AdMgrGo".
    int AdManagers() { return Count("AdMgrGo"); }
    size_t LogCount(const std::string& text) { return h.log().Count(text); }
};

}  // namespace tidekeep::testing
