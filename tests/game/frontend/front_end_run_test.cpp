// The front end played from input logs, as `tidekeep --headless --scene skirmish --seed 7 --data-dir DIR
// --input LOG` plays them, on a data folder of its own: a new player's first launch (both dialogs, the
// platform's identity check, a video for an upgrade, the tutorial, the battle lost at five-fold speed,
// the revive by a video, then the leaderboard showing the lost battle's score), and a second launch
// with the same folder (no dialog, no tutorial, the account restored without a login, the score still
// there). Tick by tick through the battle trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/battle/battle_trace.h"
#include "game/frontend/game_start.h"
#include "game/frontend/loop_scroll_icon.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/online/game_login.h"
#include "game/online/leaderboard_queries.h"
#include "game/online/online_services.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/frontend/menu_fixture.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

using nlohmann::json;

// Screen points are on the 1800 x 900 screen from the bottom left.
constexpr const char* kFirstLaunch = R"(
# The first launch of a new player (seed 7, 60 ticks a second), on the skirmish.
1    pointer 900 450
10   pointer 1090 102 down     # the privacy policy: 同意
11   pointer 1090 102 up
20   pointer 1090 102 down     # the user agreement: 同意
21   pointer 1090 102 up
60   pointer 900 240 down      # the platform's identity check at the first sign-in: 确认 (born 2000)
61   pointer 900 240 up
150  pointer 749 528 down      # 初始能源: 看视频 (loaded 1.5 s after the agreement)
151  pointer 749 528 up
470  pointer 1733 837 down     # the video has played to its end: close it
471  pointer 1733 837 up
500  pointer 1390 560 down     # 开始游戏: the tutorial first
501  pointer 1390 560 up
520  pointer 1440 128 down     # 下一页
521  pointer 1440 128 up
540  pointer 1440 128 down     # 下一页
541  pointer 1440 128 up
560  pointer 1440 128 down     # 我知道了: the battle view
561  pointer 1440 128 up
580  pointer 1500 300
600  key L down                # five-fold speed until the castle falls
3600 pointer 750 300 down      # the game-over screen: 复活, paid by a video
3601 pointer 750 300 up
3920 pointer 1733 837 down     # the video has played to its end: close it, the battle goes on
3921 pointer 1733 837 up
3960 key L up
4000 key R down                # a new battle: the menu again
4001 key R up
4050 pointer 1524 396 down     # 排行榜
4051 pointer 1524 396 up
)";
constexpr uint64_t kFirstTicks = 4100;

constexpr const char* kSecondLaunch = R"(
# The same player's next launch.
1    pointer 900 450
20   pointer 1524 396 down     # 排行榜
21   pointer 1524 396 up
60   pointer 1630 804 down     # its close button
61   pointer 1630 804 up
80   pointer 1390 560 down     # 开始游戏: the battle view at once
81   pointer 1390 560 up
)";
constexpr uint64_t kSecondTicks = 120;

/// A data folder of this process's own, removed at the end.
struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tidekeep-front-end-" + std::to_string(::getpid()));
    DataFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

/// One launch of the game on `folder`: the skirmish played from `log`, its trace line after every tick
/// (index = tick), and what the menu's leaderboard panel shows at the end.
struct Launch {
    std::vector<json> trace;
    std::vector<std::string> podium;  // "name score" of the three places
    std::vector<std::string> ownRow;  // num, nametxt, grade
    std::vector<std::string> firstRow;
    bool loginStarted = false;
    std::string restored;  // the restore's log line

    Launch(const std::string& folder, const char* log, uint64_t ticks) {
        ResetFrontEndStatics();  // a new process
        reef::testing::Harness h{7, 1.0f / 60.0f, folder};
        reef::ScriptedInput script;
        EXPECT_TRUE(script.LoadLog(log).empty());
        h.engine().input().SetSource(&script);
        RegisterGameScenes(h.engine());
        EXPECT_TRUE(h.engine().LoadSceneImmediately("skirmish"));
        trace.assign(1, json());
        for (uint64_t tick = 1; tick <= ticks; ++tick) {
            h.Step();
            trace.push_back(json::parse(BattleTraceLine(h.engine(), tick)));
        }
        h.engine().input().SetSource(nullptr);
        GameStart& menu = *GameStart::Instance;
        for (size_t j = 0; j < 3; ++j)
            podium.push_back(menu.rankNameTxts[j]->text + " " + menu.rankGradeTxts[j]->text);
        auto row = [](reef::Transform& r) {
            std::vector<std::string> texts;
            for (const char* child : {"num", "nametxt", "grade"})
                texts.push_back(r.Find(child)->owner().Get<reef::Text>()->text);
            return texts;
        };
        ownRow = row(*menu._transform);
        for (const reef::Ref<LoopScrollIcon>& icon : menu._uiLoopScroll->scroll_icon_table)
            if (icon->_index == 0 && icon->owner().activeFlag()) firstRow = row(icon->transform());
        loginStarted = h.log().Contains("开始登录");
        for (const reef::LogLine& line : h.log().Lines()) {
            if (!line.text.starts_with("platform account: ")) continue;
            restored = line.text;  // the launch's own restore, not a reload's
            break;
        }
        ResetFrontEndStatics();
    }

    /// The first tick whose line `holds`, from `from` on; 0 for none.
    size_t First(const std::function<bool(const json&)>& holds, size_t from = 1) const {
        for (size_t t = from; t < trace.size(); ++t)
            if (holds(trace[t])) return t;
        return 0;
    }
};

class FrontEndRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<DataFolder>();
        first = std::make_unique<Launch>(folder->path.string(), kFirstLaunch, kFirstTicks);
        second = std::make_unique<Launch>(folder->path.string(), kSecondLaunch, kSecondTicks);
    }
    static void TearDownTestSuite() {
        second.reset();
        first.reset();
        folder.reset();
    }
    static inline std::unique_ptr<DataFolder> folder;
    static inline std::unique_ptr<Launch> first, second;
};

// (One process makes the two launches for all the tests, so that they are few.)
TEST_F(FrontEndRun, TheFirstLaunchAcceptsBothDialogsSignsInBuysAnUpgradeAndGoesThroughTheTutorial) {
    const auto& t = first->trace;
    EXPECT_EQ(t[9]["dialog"], "privacy");
    EXPECT_EQ(t[11]["dialog"], "agreement");
    EXPECT_TRUE(t[21]["dialog"].is_null());
    EXPECT_TRUE(std::filesystem::exists(folder->path / "settings.db"));

    // It signs in through the identity check.
    EXPECT_TRUE(first->loginStarted) << "no account on a new device: the login starts by itself";
    EXPECT_EQ(first->restored, "platform account: none");
    EXPECT_EQ(first->trace[100]["account"], true);
    EXPECT_EQ(first->trace[100]["compliance"], 500) << "an adult, once the identity check is confirmed";

    // A video buys the start-energy upgrade while the battle stands still.
    const size_t shown = first->First([](const json& j) { return !j["ad"].is_null(); });
    EXPECT_EQ(shown, 151u) << "the press's frame";
    EXPECT_EQ(t[300]["paused"], json({"video"}));
    EXPECT_EQ(t[300]["time"], t[200]["time"]) << "no game time passes under the video";
    EXPECT_EQ(t[470]["startAddGold"], 0);
    EXPECT_EQ(t[471]["startAddGold"], 100) << "rewarded when the watched video closes";
    EXPECT_EQ(t[471]["paused"], json::array());

    // The first start goes through the three tutorial pages.
    EXPECT_EQ(t[500]["tutorialPage"], 0);
    EXPECT_EQ(t[501]["tutorialPage"], 1);
    EXPECT_EQ(t[521]["tutorialPage"], 2);
    EXPECT_EQ(t[541]["tutorialPage"], 3);
    EXPECT_EQ(t[560]["menuShown"], true);
    EXPECT_EQ(t[561]["menuShown"], false);
    EXPECT_EQ(t[561]["tutorialPage"], 0);
}

TEST_F(FrontEndRun, ItsBattleIsLostSubmittedRevivedByAVideoAndShownOnTheLeaderboard) {
    const auto& t = first->trace;
    const size_t lost = first->First([](const json& j) { return j["over"] == true; });
    ASSERT_GT(lost, 600u);
    ASSERT_LT(lost, 3600u);
    ASSERT_TRUE(t[lost]["lastSubmittedScore"].is_number()) << "the score goes up at the loss";
    EXPECT_GT(t[lost]["lastSubmittedScore"].get<double>(), 0.0);
    EXPECT_EQ(t[3599]["gameOverShown"], true);
    EXPECT_EQ(t[3601]["paused"], json({"video"}));
    EXPECT_EQ(t[3920]["over"], true) << "not before the video closes";
    EXPECT_EQ(t[3921]["over"], false);
    EXPECT_EQ(t[3921]["revived"], true);
    EXPECT_EQ(t[3950]["timeScale"], 5.0) << "the battle goes on at the speed L asks";

    // After the reload the leaderboard shows that score.
    EXPECT_EQ(t[4002]["menuShown"], true) << "the reload shows the menu again";
    EXPECT_EQ(t[4002]["startAddGold"], 100) << "the R key keeps the modifiers";
    EXPECT_EQ(t[kFirstTicks]["rankShown"], true);
    const std::string score = online::ValueText(t[kFirstTicks]["lastSubmittedScore"].get<double>());
    ASSERT_EQ(first->ownRow.size(), 3u);
    EXPECT_EQ(first->ownRow[0], "1");
    EXPECT_EQ(first->ownRow[2], score);
    EXPECT_EQ(first->podium[0], first->ownRow[1] + " " + score);
    EXPECT_EQ(first->podium[1], "暂无 0");
    EXPECT_EQ(first->firstRow, first->ownRow);
}

TEST_F(FrontEndRun, ASecondLaunchShowsNoDialogNoTutorialAndRestoresTheAccount) {
    const auto& t = second->trace;
    for (size_t tick = 1; tick < t.size(); ++tick) {
        ASSERT_TRUE(t[tick]["dialog"].is_null()) << tick;
        ASSERT_EQ(t[tick]["tutorialPage"], 0) << tick;
    }
    EXPECT_FALSE(second->loginStarted) << "the account of the first launch is restored, no login";
    EXPECT_NE(second->restored.find(first->ownRow[1]), std::string::npos) << second->restored;
    EXPECT_EQ(t[2]["account"], true);
    EXPECT_EQ(t[80]["menuShown"], true);
    EXPECT_EQ(t[81]["menuShown"], false) << "the start button opens the battle view at once";
    EXPECT_EQ(t[81]["startAddGold"], 0) << "the modifiers lived for the first process only";
    EXPECT_EQ(t[30]["rankShown"], true);
    EXPECT_EQ(second->podium[0], first->podium[0]) << "the board kept the first launch's score";
}

}  // namespace
}  // namespace tidekeep::testing
