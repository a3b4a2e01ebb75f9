/*
 * Builds a bench scene for trying out the platform services by hand. The scene builder makes the
 * login component and the lab component, then three cards whose buttons call one or the other and
 * whose labels the lab fills in. Account, compliance and settings text is polled every update,
 * while the leaderboard is read by coroutines: at start, when the sign-in state changes, after a
 * submitted score and on request. The login outcome and birth year travel through the engine's
 * settings, where the buttons write them and the lab's update reads them back.
 */
#include "game/scenes/platform_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/content_popup.h"
#include "game/online/game_login.h"
#include "game/online/leaderboard_queries.h"
#include "game/online/online_services.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;

constexpr Color kCard = Color::Hex(0x0b2d4d, 0.86f);
constexpr Color kInk = Color::Hex(0xe8f6ff);
constexpr Color kMuted = Color::Hex(0x9fc7dd);
constexpr Color kGold = Color::Hex(0xffd75e);
// The rows of the leaderboard the bench shows.
constexpr int kShownRanks = 8;

// The bench: shows the account, the last age-compliance code and the leaderboard, and stands in for the
// start menu's message popup.
class PlatformLab final : public reef::Component, public IContentPopup {
  public:
    // The labels are made after this component, so BuildPlatform sets these one by one; SetText
    // and ShowContent pass over a label that is not set.
    reef::Ref<reef::Text> account;
    reef::Ref<reef::Text> compliance;
    reef::Ref<reef::Text> settingsLine;
    reef::Ref<reef::Text> ranks;
    reef::Ref<reef::Text> own;
    reef::Ref<reef::Text> message;

    void OnCreate() override { IContentPopup::Instance = this; }
    void ShowContent(const std::string& content) override {
        if (message) message->text = content;
    }
    void OnUpdate() override {
        const GameLogin* login = GameLogin::Instance.Get();
        OnlineServices* online = OnlineServices::Find(engine());
        if (!login || !online) return;
        const bool signedIn = online->sdk().accounts().SignedIn();
        // Only a change of state reads the leaderboard again, not every frame. The remembered
        // state starts as false, so a player already signed in at the first update counts as a
        // change too.
        if (signedIn != m_signedIn) {
            m_signedIn = signedIn;
            Refresh();
        }
        const auto& user = login->_PlatformUser();
        // The prefix follows the sign-in state but the name follows the user held by the login, so
        // a user still held after signing out is shown as the last account.
        SetText(account, (signedIn ? "已登录：" : "未登录 · 上次的账号：") +
                             (user ? online::NicknameOf(*user) : std::string("无")));
        SetText(compliance, login->lastComplianceCode()
                                ? "防沉迷结果：" + std::to_string(*login->lastComplianceCode())
                                : "防沉迷结果：尚无");
        const reef::Settings& s = engine().settings();
        const char* outcomes[] = {"成功", "取消", "失败"};
        const int outcome = s.ReadInt("PlatformLoginOutcome", 0);
        // A stored outcome outside 0 to 2 would index past the array, so it reads as 0: both 3 and
        // -1 show the first word. The birth year is asked for with Contains first, because a
        // missing year has a text of its own.
        SetText(settingsLine,
                std::string("下次登录：") + outcomes[outcome >= 0 && outcome <= 2 ? outcome : 0] +
                    " · 出生年份：" +
                    (s.Contains("PlatformBirthYear") ? std::to_string(s.ReadInt("PlatformBirthYear"))
                                                     : std::string("实名认证时填写")));
    }

    void SubmitScore() {
        if (GameLogin* login = GameLogin::Instance.Get()) {
            // Scores climb by 137 with each press (137, 274, 411), so each one sent from this lab
            // is higher than the last.
            m_nextScore += 137;
            Submit(*login, m_nextScore);
        }
    }
    /// Reads the best entries and the own entry again.
    reef::Task<> Refresh() {
        const leaderboard::RankingList top =
            co_await online::TopEntries(engine(), "grade", kShownRanks, online::kMenuTopKeys);
        std::string lines;
        // Ranks count from zero in the entries and from one on screen: rank 0 is printed as "1.".
        for (const leaderboard::RankingEntry& e : top)
            lines += std::to_string(e.rank + 1) + ".  " + online::NicknameOf(e.user) + "   " +
                     online::ValueText(e.value) + "\n";
        SetText(ranks, lines.empty() ? "暂无" : lines);
        // The own entry is read apart from the list, so a failure here leaves the ranks already
        // written in place. An empty answer means the player is not ranked; an exception is shown
        // as not signed in.
        try {
            const leaderboard::RankingList mine = co_await online::OwnEntry(engine(), "grade");
            SetText(own, mine.empty() ? "我的排名：未上榜"
                                      : "我的排名：" + std::to_string(mine.front().rank + 1) + " · " +
                                            online::ValueText(mine.front().value));
        } catch (const std::exception&) {
            SetText(own, "我的排名：未登录");
        }
    }
    void OpenBoard() { OnlineServices::For(engine()).sdk().board().Open(); }
    void OnStart() override { Refresh(); }
    void SetSetting(const char* key, int value) { engine().settings().WriteInt(key, value); }
    void ClearSetting(const char* key) { engine().settings().Erase(key); }

  private:
    // Waits for the score to be sent before reading the board again; a read started alongside it
    // could miss the new entry.
    reef::Task<> Submit(GameLogin& login, double score) {
        co_await login.SendGrade("grade", score);
        Refresh();
    }
    // Compares first because OnUpdate calls this every frame, mostly with text that has not
    // changed.
    static void SetText(const reef::Ref<reef::Text>& label, const std::string& text) {
        if (label && label->text != text) label->text = text;
    }
    double m_nextScore = 0;
    bool m_signedIn = false;
};

// Makes one 540 by 660 panel, centred `x` from the middle of the canvas, and returns it as the
// parent for its content. With the cards at -600, 0 and 600, a gap of 60 stays between neighbours.
reef::Transform& Card(reef::Engine& engine, reef::Transform& root, const std::string& name, float x,
                      const std::string& heading) {
    reef::Transform& card =
        ui::Picture(engine, root, name, "", kCard, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -95}, {540, 660}})
            .transform();
    reef::Text& t = ui::Label(card, name + " heading", heading, 40, kGold,
                              {{0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {480, 56}});
    t.bold = true;
    return card;
}

// An empty label for the lab to fill; `y` runs from the card's top edge to the middle of the line,
// so lower lines have more negative values.
reef::Text& Line(reef::Transform& card, const std::string& name, float y, float size, Color color) {
    return ui::Label(card, name, "", size, color, {{0.5f, 1}, {0.5f, 0.5f}, {0, y}, {500, 44}});
}

void Button(reef::Engine& engine, reef::Transform& card, const std::string& label, Vec2 at, Vec2 size,
            std::function<void()> onClick) {
    ui::TextButton(engine, card, label, label, {{0.5f, 1}, {0.5f, 0.5f}, at, size}, Color::White(),
                   std::move(onClick));
}

void BuildPlatform(reef::Engine& engine) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.Add<reef::Camera>().SetBackgroundColor(Color::Hex(0x0a3552));
    reef::GameObject& sea = engine.CreateObject("Sea");
    auto& picture = sea.Add<reef::SpriteRenderer>();
    picture.SetSprite(&engine.render().sprites().Get("background"));
    picture.SetSize({20.0f, 10.0f});
    picture.SetSortOrder(-100);

    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Canvas");
    reef::Transform& root = canvas.transform();
    reef::Text& title = ui::Label(root, "Title", "平台服务测试台", 64, Color::Hex(0xfff4d6),
                                  {{0.5f, 1}, {0.5f, 0.5f}, {0, -70}, {900, 90}});
    title.bold = true;
    title.effect = reef::TextEffect::Outline;
    title.effectColor = Color::Hex(0x06223d, 0.9f);
    ui::Label(root, "Subtitle", "本地平台：登录、实名认证与防沉迷、动态、公告、排行榜", 28, kInk,
              {{0.5f, 1}, {0.5f, 0.5f}, {0, -128}, {1200, 40}});

    GameLogin& login = engine.CreateObject("GameLogin").Add<GameLogin>();
    login.Type = 2;
    // Click handlers capture this Ref by value and test it before each call, so a click does
    // nothing once the component is gone.
    const reef::Ref<GameLogin> gl(login);

    PlatformLab& lab = engine.CreateObject("Platform lab", &root).Add<PlatformLab>();
    const reef::Ref<PlatformLab> me(lab);

    // The account and the age check.
    reef::Transform& acc = Card(engine, root, "Account card", -600, "账号与防沉迷");
    lab.account = Line(acc, "Account", -110, 28, kInk);
    lab.compliance = Line(acc, "Compliance", -155, 28, kInk);
    lab.settingsLine = Line(acc, "Settings", -200, 24, kMuted);
    Button(engine, acc, "登录", {-130, -270}, {230, 70}, [gl] {
        if (gl) gl->ClickLoginAsync();
    });
    Button(engine, acc, "登出", {130, -270}, {230, 70}, [gl] {
        if (gl) gl->OutLogin();
    });
    Button(engine, acc, "登录状态", {-130, -355}, {230, 70}, [gl] {
        if (gl) gl->GetLoginInfo();
    });
    Button(engine, acc, "进入游戏", {130, -355}, {230, 70}, [gl] {
        if (gl) gl->AntiAddictionEnterGame();
    });
    const char* outcomes[] = {"登录成功", "登录取消", "登录失败"};
    // The index is both the value stored and the position: x comes to -170, 0 and 170. The order
    // must match the `outcomes` array in PlatformLab::OnUpdate, which turns the number back into a
    // word.
    for (int i = 0; i < 3; ++i)
        Button(engine, acc, outcomes[i], {-170.0f + 170.0f * static_cast<float>(i), -450}, {160, 64},
               [me, i] {
                   if (me) me->SetSetting("PlatformLoginOutcome", i);
               });
    Button(engine, acc, "未成年 2012", {-170, -535}, {160, 64}, [me] {
        if (me) me->SetSetting("PlatformBirthYear", 2012);
    });
    Button(engine, acc, "成年 1995", {0, -535}, {160, 64}, [me] {
        if (me) me->SetSetting("PlatformBirthYear", 1995);
    });
    // Erases the key instead of storing a value, since the settings line tells "no year" by the
    // key's absence.
    Button(engine, acc, "实名认证", {170, -535}, {160, 64}, [me] {
        if (me) me->ClearSetting("PlatformBirthYear");
    });
    lab.message = Line(acc, "Message", -610, 30, Color::Hex(0xff9c8a));

    // The feed and the board.
    reef::Transform& feed = Card(engine, root, "Feed card", 0, "动态与公告");
    Button(engine, feed, "打开动态（横屏）", {0, -150}, {400, 76}, [gl] {
        if (gl) gl->OpenDongTaiView();
    });
    // The game closes the feed itself (when a match is found): here three seconds after opening it.
    Button(engine, feed, "打开动态，3秒后关闭", {0, -245}, {400, 76}, [gl, me] {
        // Both are needed: the login opens the feed and the lab runs the timer. The delayed call
        // tests the login again, as it may have gone within the three seconds.
        if (!gl || !me) return;
        gl->OpenDongTaiView();
        me->CallAfter(
            [gl] {
                if (gl) gl->CloseDongTaiView();
            },
            3.0f);
    });
    Button(engine, feed, "公告", {0, -340}, {400, 76}, [me] {
        if (me) me->OpenBoard();
    });
    ui::Label(feed, "Feed note", "动态的状态码写在日志里：\n动态发布状态 code:…", 26, kMuted,
              {{0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {480, 100}});

    // The leaderboard.
    reef::Transform& board = Card(engine, root, "Board card", 600, "排行榜 grade");
    // The pivot is the top edge, unlike the labels made by Line, and the text is aligned to the
    // top, so a short list starts under the heading and grows downwards.
    lab.ranks = ui::Label(board, "Ranks", "", 28, kInk, {{0.5f, 1}, {0.5f, 1}, {0, -100}, {460, 360}},
                          reef::TextAlignH::Left);
    lab.ranks->alignV = reef::TextAlignV::Top;
    lab.own = Line(board, "Own", -480, 30, kGold);
    Button(engine, board, "提交分数", {-120, -580}, {220, 70}, [me] {
        if (me) me->SubmitScore();
    });
    Button(engine, board, "刷新", {120, -580}, {220, 70}, [me] {
        if (me) me->Refresh();
    });
}

}  // namespace

// Hands over the builder under the scene's name; no object of the scene is made here.
void RegisterPlatformScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kPlatformScene), BuildPlatform);
}

}  // namespace tidekeep
