// The "platform" bench as a player uses it: signed in at launch, scores submitted and ranked, a minor's
// sign-in outside the hours shown in the message line, the board opened.
#include "game/scenes/platform_scene.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/game/online/online_fixture.h"

namespace tidekeep::testing {
namespace {

class PlatformScene : public OnlineFixture {
  protected:
    void Load() {
        UseLocal();
        Set("PlatformBirthYear", 1995);
        Set("PlatformLoginMillis", 0);
        RegisterPlatformScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kPlatformScene));
        h.Step(6);  // the restore, the login, the age check's result, the bench's refresh
    }
    void Click(const std::string& name) {
        reef::GameObject* g = h.world().Find(name);
        ASSERT_NE(g, nullptr) << name;
        g->Get<reef::Button>()->onClick.Raise();
        h.Step(6);  // the call, its answer, what follows from it, and the labels
    }
    std::string TextOf(const std::string& name) { return h.world().Find(name)->Get<reef::Text>()->text; }
};

TEST_F(PlatformScene, SignsInAtLaunchAndRanksTheSubmittedScores) {
    Load();
    EXPECT_EQ(TextOf("Account"), "已登录：珊瑚守卫1");
    EXPECT_EQ(TextOf("Compliance"), "防沉迷结果：500");
    EXPECT_EQ(TextOf("Own"), "我的排名：未上榜");
    Click("提交分数");
    Click("提交分数");
    EXPECT_NE(TextOf("Ranks").find("1.  珊瑚守卫1   274"), std::string::npos) << TextOf("Ranks");
    EXPECT_EQ(TextOf("Own"), "我的排名：1 · 274");
}

TEST_F(PlatformScene, AMinorSigningInOutsideTheHoursSeesTheMessage) {
    Load();
    Click("未成年 2012");
    Click("登录");
    EXPECT_EQ(TextOf("Compliance"), "防沉迷结果：1030");
    EXPECT_EQ(TextOf("Message"), "未成年当前时间无法游戏!");
}

TEST_F(PlatformScene, TheBoardOpensFromTheBench) {
    Load();
    Click("公告");
    EXPECT_TRUE(OnlineServices::For(h.engine()).sdk().board().IsOpen());
}

}  // namespace
}  // namespace tidekeep::testing
