/*
 * Builds a scene of three cards and one component, AdLab, that drives the ad manager and writes
 * down what it hears. Button presses go through AdLab to the manager or to the local network's
 * settings; answers come back by two routes, the shared reward event and the network's own events,
 * and both end in Hear, which adds a line to the recycling list. The builder adds AdLab before the
 * labels and the list exist and fills its references afterwards, so each use of them tests for
 * null. The ad manager has to be made before AdLab starts, because AdLab hooks the network once,
 * in OnStart.
 */
#include "game/scenes/ads_scene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ads/action_call_back.h"
#include "game/ads/ad_manager.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/scenes/ad_manager_assembly.h"
#include "game/scenes/loop_scroll_assembly.h"
#include "game/scenes/ui_kit.h"
#include "services/ad_sdk/local_ad_sdk.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;

// The cards let some of the sea show through (alpha 0.86). Green and red colour the result line
// after a granted and a refused reward.
constexpr Color kCard = Color::Hex(0x0b2d4d, 0.86f);
constexpr Color kInk = Color::Hex(0xe8f6ff);
constexpr Color kMuted = Color::Hex(0x9fc7dd);
constexpr Color kGold = Color::Hex(0xffd75e);
constexpr Color kGreen = Color::Hex(0x63cc7e);
constexpr Color kRed = Color::Hex(0xff7a6b);
// Given both to the row template and to the label inside it, so that the text box covers the whole
// row.
constexpr Vec2 kRowSize{480, 46};

// The bench: asks the ad manager for videos and banners, switches the local network's behaviour, and
// lists what it hears. It listens to the reward event only while enabled, as the start menu does.
class AdLab final : public reef::Component {
  public:
    reef::Ref<reef::Text> videoStatus;
    reef::Ref<reef::Text> result;
    reef::Ref<reef::Text> coins;
    reef::Ref<reef::Text> fillStatus;
    reef::Ref<UILoopScroll> list;
    // Coins per granted reward. The watch button's label spells out 100 by itself, so the two have
    // to be changed together.
    int32_t reward = 100;

    // The list is set up before the network is hooked, since an event heard after that refreshes
    // it.
    void OnStart() override {
        // The callbacks keep a Ref and test it on each call instead of holding a bare this,
        // because the event and the list store them.
        const reef::Ref<AdLab> self(this);
        m_rewardId = ActionCallBack::ActionAdCallBack.Add([self](bool ok, int32_t code) {
            if (self) self->OnReward(ok, code);
        });
        if (list) {
            list->Init([self](reef::Transform& row, int32_t index) {
                if (self) self->FillRow(row, index);
            });
            // Starts with no lines; Hear raises the count as events arrive.
            list->initScroll(0);
        }
        ListenToNetwork();
        ShowFill();
    }
    // The reward event does not belong to this component, so the handler is taken off by the id
    // that Add returned.
    void OnDisable() override { ActionCallBack::ActionAdCallBack.Remove(m_rewardId); }
    // The SDK's object survives scene loads, so without these undo calls its events would keep the
    // handlers of a scene that is gone.
    void OnDestroy() override {
        for (auto& undo : m_unlisten) undo();
        m_unlisten.clear();
    }
    // The status is polled, because it is worked out from the present state of the SDK and the
    // manager and not from one event.
    void OnUpdate() override { ShowVideoStatus(); }

    // Returns nothing about the outcome: the reward arrives later in OnReward, and the steps of
    // the video through the hooks.
    void WatchVideo() {
        if (AdManager* m = AdManager::Instance.Get()) m->ShowRewardVideo();
    }
    // Takes the settings' text form, such as "always" or "fail:2001". It starts no load itself,
    // which is why the logged line speaks of the next one. With another SDK or none, nothing
    // changes.
    void SetFill(const char* fill) {
        if (services::LocalAdSdk* n = network()) {
            n->settings.SetFill(fill);
            Hear(std::string("网络改为 ") + fill + "（下一次加载起生效）");
        }
        ShowFill();
    }
    void TogglePlayFailure() {
        if (services::LocalAdSdk* n = network()) {
            // playFails is read twice on purpose: here the old value picks the opposite setting,
            // and below the new value words the log line. From false, "fail:5001" is set and the
            // line announces failure.
            n->settings.SetPlay(n->settings.playFails ? "ok" : "fail:5001");
            Hear(n->settings.playFails ? "视频将播放失败" : "视频将正常播放");
        }
        ShowFill();
    }
    // `op` is the index of the label in the `ops` array of BuildAds, so the two orders must stay
    // in step. Index 5, remove, is handled by the default branch, as is a number outside the list.
    void Banner(int op) {
        AdManager* m = AdManager::Instance.Get();
        if (!m) return;
        switch (op) {
            case 0:
                m->LoadBanner();
                break;
            case 1:
                m->ShowBanner(0);
                break;
            case 2:
                m->ShowBanner(1);
                break;
            case 3:
                m->HideBanner();
                break;
            case 4:
                m->ReshowBanner();
                break;
            default:
                m->RemoveBanner();
                break;
        }
    }

  private:
    // Null when there is no ad manager, or when its SDK is not the local one. It is looked up at
    // each call and not cached, so callers have to test it each time.
    services::LocalAdSdk* network() const {
        AdManager* m = AdManager::Instance.Get();
        return m ? dynamic_cast<services::LocalAdSdk*>(m->sdk.Get()) : nullptr;
    }

    // Coins grow only on success, while the log line is written either way. From 0 coins, two
    // rewards of 100 and one failure leave 200.
    void OnReward(bool ok, int32_t code) {
        if (ok) m_coins += reward;
        if (result) {
            result->text = ok ? "✓ 奖励到账：金币 +" + std::to_string(reward)
                              : "没有奖励（错误码 " + std::to_string(code) + "）";
            result->color = ok ? kGreen : kRed;
        }
        if (coins) coins->text = "金币 ×" + std::to_string(m_coins);
        Hear(std::string("奖励事件 (") + (ok ? "true" : "false") + ", " + std::to_string(code) + ")");
    }

    // Handlers come in three shapes because the events do: a string alone, a string with an error
    // code, and a string with a flag. The first string is ignored in all of them.
    void ListenToNetwork() {
        services::LocalAdSdk* n = network();
        if (!n) return;
        const reef::Ref<AdLab> self(this);
        // Makes a handler that owns a copy of its line, since the argument is gone once the
        // hooking statement ends.
        auto hear = [self](std::string what) {
            return [self, what](const std::string&) {
                if (self) self->Hear(what);
            };
        };
        // The code is appended as text: with "2001" the line reads "视频加载失败 2001".
        auto hearCode = [self](std::string what) {
            return [self, what](const std::string&, const std::string& code) {
                if (self) self->Hear(what + " " + code);
            };
        };
        // Bound by reference, as Hook keeps the address of each event for the later removal; a
        // local copy would be gone by then.
        services::RewardedVideoEvents& v = n->rewardedVideo();
        m_unlisten.push_back(Hook(v.loaded, hear("视频加载成功")));
        m_unlisten.push_back(Hook(v.loadFailed, hearCode("视频加载失败")));
        m_unlisten.push_back(Hook(v.videoStarted, hear("视频开始播放")));
        m_unlisten.push_back(Hook(v.videoEnded, hear("视频播放完毕")));
        m_unlisten.push_back(Hook(v.videoPlayFailed, hearCode("视频播放失败")));
        m_unlisten.push_back(Hook(v.clicked, hear("视频被点击")));
        m_unlisten.push_back(Hook(v.rewarded, hear("发放奖励")));
        m_unlisten.push_back(Hook(v.closed, [self](const std::string&, bool ok) {
            if (self) self->Hear(ok ? "视频关闭（已看完）" : "视频关闭（未看完）");
        }));
        services::BannerEvents& b = n->banner();
        m_unlisten.push_back(Hook(b.loaded, hear("横幅加载成功")));
        m_unlisten.push_back(Hook(b.loadFailed, hearCode("横幅加载失败")));
        m_unlisten.push_back(Hook(b.impression, hear("横幅展示")));
        m_unlisten.push_back(Hook(b.autoRefreshed, hear("横幅自动刷新")));
        m_unlisten.push_back(Hook(b.autoRefreshFailed, hearCode("横幅刷新失败")));
        m_unlisten.push_back(Hook(b.clicked, hear("横幅被点击")));
        m_unlisten.push_back(Hook(b.closeButtonTapped, hear("横幅被关闭")));
    }
    // Adds the handler and returns the call that removes it. Called only once ListenToNetwork has
    // found a local SDK.
    template <class... Args, class Fn>
    std::function<void()> Hook(reef::Event<Args...>& event, Fn fn) {
        const auto id = event.Add(std::move(fn));
        // The event lives inside the SDK and is captured by reference, so the undo tests this Ref
        // before it touches the event.
        const reef::Ref<reef::Component> sdk(network());
        return [sdk, &event, id] {
            if (sdk) event.Remove(id);
        };
    }
    // The line is stored before the list is tested, so it is kept even when there is no list to
    // show it.
    void Hear(const std::string& what) {
        char stamp[16];
        // 12.34 seconds become "  12.3 秒". The buffer leaves room for a number of eleven
        // characters; snprintf cuts a longer one short.
        std::snprintf(stamp, sizeof stamp, "%6.1f 秒", engine().time().RealNow());
        m_heard.push_back(std::string(stamp) + "  " + what);
        if (!list) return;
        // The list follows the newest line while the player has not scrolled away from the end.
        auto* scroll = list->trans ? list->trans->owner().Get<reef::ScrollRect>() : nullptr;
        // Measured before Refresh, because a new row changes the scroll range. A position of
        // 0.0004 counts as the end and is put back to 0; at 0.3 the player is reading older lines.
        const bool follow = !scroll || list->multi == 0.0f || scroll->verticalScroll() <= 0.001f;
        list->Refresh(static_cast<int32_t>(m_heard.size()), false);
        if (follow && scroll) scroll->SetVerticalScroll(0.0f);
    }
    // Rows are recycled, so the flag is set both ways: a row hidden for an index outside the log
    // must come back when it gets a real one.
    void FillRow(reef::Transform& row, int32_t index) {
        const bool real = index >= 0 && index < static_cast<int32_t>(m_heard.size());
        row.owner().SetActiveFlag(real);
        if (!real) return;
        if (auto* text = row.owner().FindInChildren<reef::Text>())
            text->text = m_heard[static_cast<size_t>(index)];
    }
    void ShowVideoStatus() {
        AdManager* m = AdManager::Instance.Get();
        services::LocalAdSdk* n = network();
        if (!videoStatus || !m || !n) return;
        std::string status;
        // The order of the tests decides: playing goes before ready, and ready before an error
        // code, so a code left from an earlier load does not hide a video that is ready now.
        if (!n->playingPlacement().empty()) {
            status = "视频：播放中";
        } else if (n->IsAutoLoadReady(m->mPlacementId_rewardvideo_all)) {
            status = "视频：已就绪";
        } else if (m->errorCode != 0) {
            status = "视频：加载失败（错误码 " + std::to_string(m->errorCode) + "），稍后重试";
        } else {
            status = "视频：加载中…";
        }
        // Runs each frame, so the label is assigned only when the words differ.
        if (status != videoStatus->text) videoStatus->text = status;
    }
    void ShowFill() {
        services::LocalAdSdk* n = network();
        if (!fillStatus || !n) return;
        fillStatus->text = "网络：" + n->settings.FillText() + (n->settings.playFails ? " · 播放失败" : "");
    }

    reef::Event<bool, int32_t>::Id m_rewardId = 0;
    // One undo per hooked network event, run and emptied in OnDestroy.
    std::vector<std::function<void()>> m_unlisten;
    // Oldest first; a row's index in the list is the position here.
    std::vector<std::string> m_heard;
    int32_t m_coins = 0;
};

// The text also names the object. `y` counts from the card's top edge, so -50 is 50 below it.
reef::Text& Heading(reef::Transform& card, const std::string& text, float y) {
    reef::Text& t = ui::Label(card, text, text, 40, kGold, {{0.5f, 1}, {0.5f, 0.5f}, {0, y}, {480, 56}});
    t.bold = true;
    return t;
}

// `at` is the button's centre, measured from the middle of the card's top edge; the label is also
// the object's name.
void Button(reef::Engine& engine, reef::Transform& card, const std::string& label, Vec2 at, Vec2 size,
            Color tint, std::function<void()> onClick) {
    ui::TextButton(engine, card, label, label, {{0.5f, 1}, {0.5f, 0.5f}, at, size}, tint, std::move(onClick));
}

void BuildAds(reef::Engine& engine) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.Add<reef::Camera>().SetBackgroundColor(Color::Hex(0x0a3552));
    reef::GameObject& sea = engine.CreateObject("Sea");
    auto& picture = sea.Add<reef::SpriteRenderer>();
    picture.SetSprite(&engine.render().sprites().Get("background"));
    picture.SetSize({20.0f, 10.0f});
    picture.SetSortOrder(-100);

    InstantiateAdManagerOnce(engine);

    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Canvas");
    reef::Transform& root = canvas.transform();
    reef::Text& title = ui::Label(root, "Title", "广告测试台", 64, Color::Hex(0xfff4d6),
                                  {{0.5f, 1}, {0.5f, 0.5f}, {0, -70}, {900, 90}});
    title.bold = true;
    title.effect = reef::TextEffect::Outline;
    title.effectColor = Color::Hex(0x06223d, 0.9f);
    reef::Text& subtitle =
        ui::Label(root, "Subtitle", "本地广告网络：激励视频、横幅，和它们会出的每一种错", 28,
                  Color::Hex(0xe8f6ff), {{0.5f, 1}, {0.5f, 0.5f}, {0, -128}, {1200, 40}});
    subtitle.effectColor = Color::Hex(0x06223d, 0.8f);

    reef::GameObject& labObj = engine.CreateObject("Ad lab", &root);
    auto& lab = labObj.Add<AdLab>();
    const reef::Ref<AdLab> me(lab);

    // The rewarded video.
    const Vec2 cardSize{540, 660};
    // The cards stand at x -600, 0 and 600 and are 540 wide, which leaves 60 between neighbours.
    reef::Transform& video = ui::Picture(engine, root, "Video card", "", kCard,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {-600, -95}, cardSize})
                                 .transform();
    Heading(video, "激励视频", -50);
    lab.videoStatus =
        ui::Label(video, "Video status", "", 28, kInk, {{0.5f, 1}, {0.5f, 0.5f}, {0, -110}, {500, 40}});
    reef::Image& watch = ui::Picture(engine, video, "Watch", "pill", Color::Hex(0xf0a43a),
                                     {{0.5f, 1}, {0.5f, 0.5f}, {0, -200}, {440, 104}});
    // Presses have to land on this picture for the button added to it.
    watch.takesPointer = true;
    auto& watchButton = watch.owner().Add<reef::Button>();
    watchButton.onClick.Add([me] {
        if (me) me->WatchVideo();
    });
    reef::Text& watchLabel =
        ui::Label(watch.transform(), "Watch label", "看视频领 100 金币", 40, Color::Hex(0x3a1c00),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 104}});
    watchLabel.bold = true;
    watchLabel.effect = reef::TextEffect::None;
    lab.result = ui::Label(video, "Result", "看完视频才有奖励，中途关闭没有", 28, kMuted,
                           {{0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {500, 40}});
    lab.coins =
        ui::Label(video, "Coins", "金币 ×0", 44, kGold, {{0.5f, 1}, {0.5f, 0.5f}, {0, -350}, {500, 60}});
    lab.fillStatus =
        ui::Label(video, "Fill", "", 26, kMuted, {{0.5f, 1}, {0.5f, 0.5f}, {0, -430}, {500, 36}});
    Button(engine, video, "总是有广告", {-130, -500}, {230, 70}, Color::White(), [me] {
        if (me) me->SetFill("always");
    });
    Button(engine, video, "没有广告", {130, -500}, {230, 70}, Color::White(), [me] {
        if (me) me->SetFill("never");
    });
    Button(engine, video, "加载失败 2001", {-130, -590}, {230, 70}, Color::White(), [me] {
        if (me) me->SetFill("fail:2001");
    });
    // The network's failure events carry the code as text, while the reward event carries an
    // int32_t; this code has no numeric form.
    Button(engine, video, "错误码 abc", {130, -590}, {230, 70}, Color::White(), [me] {
        if (me) me->SetFill("fail:abc");
    });

    // The banner.
    reef::Transform& banner =
        ui::Picture(engine, root, "Banner card", "", kCard, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -95}, cardSize})
            .transform();
    Heading(banner, "横幅广告", -50);
    const char* ops[] = {"加载横幅", "显示在顶部", "显示在底部", "隐藏", "再次显示", "移除"};
    for (int i = 0; i < 6; ++i) {
        // Centres run from -140 to -540 in steps of 80, so buttons 66 high stand 14 apart. `i` is
        // captured by value, so each button keeps its own operation.
        Button(engine, banner, ops[i], {0, -140.0f - 80.0f * static_cast<float>(i)}, {360, 66},
               Color::White(), [me, i] {
                   if (me) me->Banner(i);
               });
    }
    Button(engine, banner, "播放失败：开/关", {0, -610}, {360, 66}, Color::Hex(0xff9c8a), [me] {
        if (me) me->TogglePlayFailure();
    });

    // What the bench heard, in a recycling list.
    reef::Transform& heard = ui::Picture(engine, root, "Events card", "", kCard,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {600, -95}, cardSize})
                                 .transform();
    Heading(heard, "事件记录", -50);
    reef::Template row = LoopScrollItemTemplate("Event row", kRowSize, [](reef::GameObject& view) {
        reef::Text& text = ui::Label(view.transform(), "Text", "", 24, kInk,
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kRowSize}, reef::TextAlignH::Left);
        text.effect = reef::TextEffect::None;
    });
    UILoopScroll& list = BuildLoopScroll(heard, "Events", {{500, 560}, {0, 4}, {10, 10}}, row);
    auto& listRect = *list.owner().Get<reef::RectTransform>();
    // Hung from the card's bottom edge: 14 plus a height of 560 reaches 574 of 660, just below the
    // heading, which ends 78 from the top.
    listRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    listRect.pivot = {0.5f, 0};
    listRect.anchorOffset = {0, 14};
    lab.list = list;
}

}  // namespace

void RegisterAdsScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kAdsScene), BuildAds);
}

}  // namespace tidekeep
