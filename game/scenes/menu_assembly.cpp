#include "game/scenes/menu_assembly.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/pause_panel.h"
#include "game/frontend/game_start.h"
#include "game/frontend/menu_bubbles.h"
#include "game/frontend/show_canvases.h"
#include "game/online/game_login.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep {
namespace {

using menu::kGold;
using menu::kInk;
using menu::kMuted;
using menu::kPanel;
using reef::Color;
using reef::Vec2;

// ================================================================================================
// Where the menu's pieces stand and how they look (pixels of the 1800 x 900 screen).
// ================================================================================================

/// Canvas orders: the battle view's bonus over the head-up display (0), the menu over the game-over
/// screen (10); the ad network's video and the platform's panels draw over everything (1000).
constexpr int kBattleViewOrder = 1;
constexpr int kMenuOrder = 20;

/// The menu's backdrop over the battle: dark at the top and the bottom, the sea showing in between.
constexpr Color kBackdrop = Color::Hex(0x031A30, 0.62f);
constexpr float kTitleSize = 112;
constexpr float kTitleY = -92;
constexpr float kSubtitleY = -178;

/// The upgrades' panel (left) and the buttons' panel (right), by their centres.
constexpr Vec2 kLeftPanelAt{-430, -92};
constexpr Vec2 kLeftPanelSize{860, 640};
constexpr Vec2 kRightPanelAt{490, -92};
constexpr Vec2 kRightPanelSize{640, 640};

/// One upgrade: its picture, the hint under its label and the reward index its button asks for.
struct Upgrade {
    const char* icon;
    const char* hint;
};
constexpr Upgrade kUpgrades[] = {{"coin", "开局金币 +100"},
                                 {"heart", "城堡生命 +5"},
                                 {"lightning", "单位出手更快"},
                                 {"converter", "每次采集金币 +1"}};
constexpr float kUpgradeTop = -150;  // the first row's centre, from the panel's top
constexpr float kUpgradeStep = 128;
constexpr float kUpgradeLabelSize = 40;
constexpr Vec2 kVideoButton{230, 90};

/// The right panel's buttons: the start button, then two columns of four, then quit.
constexpr Vec2 kStartButton{500, 130};
constexpr float kStartButtonY = -118;
constexpr Vec2 kSmallButton{240, 92};
constexpr float kSmallButtonsTop = -282;
constexpr float kSmallButtonsStep = 116;

/// The battle view's gold bonus: under the purse at the top left.
constexpr ui::Place kGoldButton{{0, 1}, {0, 1}, {24, -168}, {390, 92}};
constexpr float kGoldLabelSize = 38;

/// The bubbles behind the menu: how many and how big (pixels).
constexpr int kBubbles = 26;
constexpr float kBubbleSmall = 18;
constexpr float kBubbleLarge = 54;

/// A button's action: the menu's operation `op`, while the menu is there.
std::function<void()> Call(const reef::Ref<GameStart>& menu, void (GameStart::*op)()) {
    return [menu, op] {
        if (menu) (menu.Get()->*op)();
    };
}

reef::Button& Button(reef::Engine& engine, reef::Transform& parent, const std::string& label,
                     const ui::Place& place, Color tint, std::function<void()> onClick) {
    return ui::TextButton(engine, parent, label, label, place, tint, std::move(onClick));
}

/// The menu's background effect: bubbles rising behind the panels.
reef::GameObject& BuildBubbles(reef::Engine& engine, reef::Transform& parent) {
    reef::RectTransform& field =
        ui::Node(parent, "startEffect", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1800, 900}});
    MenuBubbles& bubbles = field.owner().Add<MenuBubbles>();
    for (int i = 0; i < kBubbles; ++i) {
        const float t = static_cast<float>((i * 7) % kBubbles) / static_cast<float>(kBubbles - 1);
        const float size = kBubbleSmall + (kBubbleLarge - kBubbleSmall) * t;
        reef::Image& b = ui::Picture(engine, field.transform(), "Bubble" + std::to_string(i + 1), "bubble",
                                     Color::White().WithAlpha(0.35f + 0.4f * t),
                                     {{0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size}});
        bubbles.bubbles.emplace_back(b.owner().Get<reef::RectTransform>());
    }
    return field.owner();
}

/// The upgrades' panel: four rows of picture, label, hint and video button.
reef::GameObject& BuildUpgrades(reef::Engine& engine, reef::Transform& parent, GameStart& menu,
                                MenuRefs& out) {
    reef::Image& panel = ui::Picture(engine, parent, "LeftBg", "panel", kPanel,
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, kLeftPanelAt, kLeftPanelSize});
    reef::Transform& p = panel.transform();
    reef::Text& heading =
        ui::Label(p, "Heading", "出征强化", 48, kGold, {{0.5f, 1}, {0.5f, 0.5f}, {0, -56}, {700, 70}});
    heading.bold = true;
    const reef::Ref<GameStart> m(menu);
    for (int32_t i = 0; i < 4; ++i) {
        const Upgrade& u = kUpgrades[i];
        const std::string n = std::to_string(i + 1);
        const float y = kUpgradeTop - kUpgradeStep * static_cast<float>(i);
        ui::Picture(engine, p, "Upgrade" + n + " icon", u.icon, Color::White(),
                    {{0, 1}, {0.5f, 0.5f}, {80, y}, {84, 84}});
        reef::Text& label =
            ui::RichLabel(p, "TxtNameLength" + n, "", kUpgradeLabelSize, kInk,
                          {{0, 1}, {0, 0.5f}, {140, y + 20}, {460, 56}}, reef::TextAlignH::Left);
        label.bold = true;
        menu.TxtNameLength.emplace_back(&label);
        ui::Label(p, "Upgrade" + n + " hint", u.hint, menu::kSmallText, kMuted,
                  {{0, 1}, {0, 0.5f}, {140, y - 28}, {460, 44}}, reef::TextAlignH::Left);
        out.upgradeButtons.emplace_back(&menu::PillButton(engine, p, "Upgrade" + n + " video", "看视频",
                                                          {1, 1}, {-36 - kVideoButton.x / 2, y}, kVideoButton,
                                                          menu::kOrange, [m, i] {
                                                              if (m) m->LookVideo(i);
                                                          }));
    }
    return panel.owner();
}

/// The buttons' panel: start, the tutorial, the leaderboard, the two texts, quit.
reef::GameObject& BuildButtons(reef::Engine& engine, reef::Transform& parent, GameStart& menu,
                               MenuRefs& out) {
    reef::Image& panel = ui::Picture(engine, parent, "RightBg", "panel", kPanel,
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, kRightPanelAt, kRightPanelSize});
    reef::Transform& p = panel.transform();
    const reef::Ref<GameStart> m(menu);
    auto call = [m](void (GameStart::*op)()) { return Call(m, op); };
    out.startButton = &menu::PillButton(engine, p, "开始游戏", "开始游戏", {0.5f, 1}, {0, kStartButtonY},
                                        kStartButton, menu::kBrightGreen, call(&GameStart::OnClickStart));
    struct Small {
        const char* label;
        void (GameStart::*op)();
        reef::Ref<reef::GameObject> MenuRefs::*ref;
    };
    const Small smalls[] = {{"新手教程", &GameStart::ShowXinShou, &MenuRefs::tutorialButton},
                            {"排行榜", &GameStart::OpenRank, &MenuRefs::rankButton},
                            {"隐私政策", &GameStart::showYingSi, &MenuRefs::privacyButton},
                            {"用户协议", &GameStart::ShowYongHu, &MenuRefs::agreementButton}};
    for (size_t k = 0; k < std::size(smalls); ++k) {
        const float x = (k % 2 == 0 ? -1.0f : 1.0f) * (kSmallButton.x / 2 + 14);
        const float y = kSmallButtonsTop - kSmallButtonsStep * static_cast<float>(k / 2);
        out.*smalls[k].ref =
            &Button(engine, p, smalls[k].label, {{0.5f, 1}, {0.5f, 0.5f}, {x, y}, kSmallButton}, menu::kBlue,
                    call(smalls[k].op))
                 .owner();
    }
    out.quitButton =
        &Button(engine, p, "退出游戏",
                {{0.5f, 1}, {0.5f, 0.5f}, {0, kSmallButtonsTop - 2 * kSmallButtonsStep}, kSmallButton},
                menu::kGrey, call(&GameStart::Quit))
             .owner();
    return panel.owner();
}

/// The battle view's gold bonus (reward 4): a button with a film picture and the label "增加100 (n/3)".
reef::Canvas& BuildGoldBonus(reef::Engine& engine, GameStart& menu, MenuRefs& out) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "BattleView", kBattleViewOrder);
    const reef::Ref<GameStart> m(menu);
    reef::Button& button = ui::TextButton(engine, canvas.transform(), "GoldBonus", "", kGoldButton,
                                          Color::Hex(0x123F66, 0.95f), [m] {
                                              if (m) m->LookVideo(GameStart::kGoldNow);
                                          });
    reef::Transform& b = button.transform();
    ui::Picture(engine, b, "Film", "clapper", Color::White(), {{0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {60, 60}});
    reef::Text& label = ui::RichLabel(b, "_addText", "", kGoldLabelSize, Color::White(),
                                      {{0, 0.5f}, {0, 0.5f}, {90, 0}, {290, 80}}, reef::TextAlignH::Left);
    label.bold = true;
    menu._addText = &label;
    out.goldButton = &button.owner();
    return canvas;
}

}  // namespace

MenuRefs BuildMenu(reef::Engine& engine, const BattleRefs& battle) {
    MenuRefs out;
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Menu", kMenuOrder);
    reef::Transform& root = canvas.transform();
    GameStart& menu = canvas.owner().Add<GameStart>();
    out.menu = &menu;
    const reef::Ref<GameStart> m(menu);
    auto call = [m](void (GameStart::*op)()) { return Call(m, op); };

    // The menu overlay: its backdrop takes the pointer, so that nothing of the battle under it is pressed.
    reef::GameObject& startUi = menu::Blocker(engine, root, "StartUI", kBackdrop);
    reef::Transform& s = startUi.transform();
    menu.startEffect = &BuildBubbles(engine, s);
    reef::Text& title = ui::Label(s, "Title", "深海守城", kTitleSize, kGold,
                                  {{0.5f, 1}, {0.5f, 0.5f}, {0, kTitleY}, {900, 140}});
    title.bold = true;
    title.effect = reef::TextEffect::Outline;
    title.effectColor = Color::Hex(0x06223D, 0.95f);
    ui::Label(s, "Subtitle", "守住海底城堡，击退生化鱼群", 40, kInk,
              {{0.5f, 1}, {0.5f, 0.5f}, {0, kSubtitleY}, {900, 56}});
    menu.LeftBg = &BuildUpgrades(engine, s, menu, out);
    menu.RightBg = &BuildButtons(engine, s, menu, out);
    menu.StartUI = &startUi;

    // The tutorial pages, over the menu's panels.
    const menu::TutorialPage one = menu::BuildTutorialPage(engine, s, 1, call(&GameStart::SeeJiaoChengTwo));
    const menu::TutorialPage two = menu::BuildTutorialPage(engine, s, 2, call(&GameStart::SeeJiaoChengThree));
    const menu::TutorialPage three = menu::BuildTutorialPage(engine, s, 3, call(&GameStart::SeeInGame));
    menu.JiaoChengOne = one.page;
    menu.JiaoChengTwo = two.page;
    menu.JiaoChengThree = three.page;
    out.nextOne = one.button;
    out.nextTwo = two.button;
    out.lastPage = three.button;

    // The leaderboard, the two dialogs and the popup, over everything of the menu.
    const menu::RankPanel rank = menu::BuildRankPanel(engine, root, call(&GameStart::HideRank));
    menu.rankGoj = rank.root;
    menu.rankImg = rank.loading;
    menu._uiLoopScroll = rank.list;
    menu._transform = rank.ownRow;
    menu.rankNameTxts.assign(rank.podiumNames.begin(), rank.podiumNames.end());
    menu.rankGradeTxts.assign(rank.podiumGrades.begin(), rank.podiumGrades.end());
    out.rankClose = rank.close;

    const menu::Dialog privacy =
        menu::BuildDialog(engine, root, "YingSi", "《深海守城》隐私政策", "texts/privacy_policy.txt",
                          call(&GameStart::ClickYingSiClickSure), call(&GameStart::ClickYingSiClickCancel));
    const menu::Dialog agreement =
        menu::BuildDialog(engine, root, "Yonghu", "《深海守城》用户协议", "texts/user_agreement.txt",
                          call(&GameStart::ClickYongHuClickSure), call(&GameStart::ClickYongHuClickCancel));
    menu.YingSi = privacy.root;
    menu.Yonghu = agreement.root;
    out.privacySure = privacy.sure;
    out.privacyCancel = privacy.cancel;
    out.agreementSure = agreement.sure;
    out.agreementCancel = agreement.cancel;

    const menu::Popup popup = menu::BuildPopup(engine, root);
    menu.pop = popup.root;
    menu._tips = popup.text;

    // The battle view: the head-up display and the gold bonus show when the menu opens it. Under the menu
    // they are only not drawn: the cards, the tooltip and the wave banner go on as in the battle.
    reef::GameObject& battleView = engine.CreateObject("BattleView");
    battleView.SetActiveFlag(false);
    battleView.Add<ShowCanvases>().canvases = {battle.hud, &BuildGoldBonus(engine, menu, out)};
    menu.SHow = {&battleView};

    // The pause panel stays shut under the menu, which has its own buttons.
    if (PausePanel* pause = battle.controls.pause.Get()) pause->shutWhileShown = &startUi;

    // The game-over screen's revive is paid for by a rewarded video.
    if (auto* revive = battle.reviveButton ? battle.reviveButton->Get<reef::Button>() : nullptr) {
        revive->onClick.Clear();
        revive->onClick.Add([m] {
            if (m) m->LookVideo(GameStart::kRevive);
        });
    }

    // The platform login: it signs in at launch, so that every lost battle's score goes up.
    GameLogin& login = engine.CreateObject("GameLogin").Add<GameLogin>();
    login.Type = 2;
    out.login = &login;
    return out;
}

void ShowInBattleView(const MenuRefs& menu, reef::GameObject& obj) {
    GameStart* m = menu.menu.Get();
    if (!m) return;
    obj.SetActiveFlag(false);
    m->SHow.emplace_back(&obj);
}

}  // namespace tidekeep
