// The "ads" bench as a player uses it: a video watched for the coins, the network switched to no ads,
// the events listed in the recycling list, and a reload that keeps the one ad manager.
#include "game/scenes/ads_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/frontend/loop_scroll_icon.h"
#include "game/frontend/ui_loop_scroll.h"
#include "tests/game/ads/ad_fixture.h"

namespace tidekeep::testing {
namespace {

class AdsScene : public AdFixture {
  protected:
    void Load() {
        RegisterAdManagerTemplate(h.engine(), TestAccount(), QuickNetwork());
        RegisterAdsScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kAdsScene));
        manager = AdManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        network = manager->owner().Get<services::LocalAdSdk>();
        h.Step();
    }
    reef::Button& ButtonNamed(const std::string& name) {
        reef::GameObject* g = h.world().Find(name);
        EXPECT_NE(g, nullptr) << name;
        return *g->Get<reef::Button>();
    }
    std::string TextOf(const std::string& name) { return h.world().Find(name)->Get<reef::Text>()->text; }
    /// The texts of the list's rows that are shown, top first.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        auto* list = h.world().FindFirst<UILoopScroll>();
        for (const auto& icon : list->scroll_icon_table) {
            if (!icon->owner().activeInTree()) continue;
            out.push_back(icon->owner().FindInChildren<reef::Text>()->text);
        }
        return out;
    }
};

TEST_F(AdsScene, AWatchedVideoPaysTheCoinsAndEveryEventIsListed) {
    Load();
    ASSERT_TRUE(WaitForVideo());
    h.Step();  // the status line follows in the next frame
    EXPECT_EQ(TextOf("Video status"), "视频：已就绪");
    Press(ButtonNamed("Watch"));
    ASSERT_TRUE(StepUntil([this] { return network->videoOverlay() && Overlay().finished(); }));
    h.Step();
    Press(*Overlay().closeButton);
    EXPECT_EQ(TextOf("Coins"), "金币 ×100");
    EXPECT_NE(TextOf("Result").find("奖励到账"), std::string::npos);
    const std::vector<std::string> rows = Rows();
    // The ad manager listened first: its reward event comes before the bench hears the close.
    const char* expected[] = {"视频加载成功", "视频开始播放",       "视频播放完毕",
                              "发放奖励",     "奖励事件 (true, 0)", "视频关闭（已看完）"};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NE(rows[i].find(expected[i]), std::string::npos) << rows[i];
}

TEST_F(AdsScene, WithNoAdsAShowPaysNothingAndSaysTheCode) {
    Load();
    Press(ButtonNamed("没有广告"));
    ASSERT_TRUE(StepUntil([this] { return manager->errorCode == 3001; }));
    Press(ButtonNamed("Watch"));
    EXPECT_EQ(TextOf("Result"), "没有奖励（错误码 3001）");
    EXPECT_EQ(TextOf("Coins"), "金币 ×0");
}

TEST_F(AdsScene, AReloadKeepsTheOneAdManagerAndTheBenchListensAgain) {
    Load();
    AdManager* first = manager;
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kAdsScene));
    h.Step();
    EXPECT_EQ(AdManager::Instance.Get(), first);
    EXPECT_EQ(h.world().FindAll<AdManager>().size(), 1u);
    EXPECT_EQ(ActionCallBack::ActionAdCallBack.size(), 2u) << "the fixture's recorder and the new bench";
    Press(ButtonNamed("Watch"));
    EXPECT_NE(TextOf("Result").find("没有奖励"), std::string::npos) << "nothing loaded yet";
    ASSERT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace tidekeep::testing
