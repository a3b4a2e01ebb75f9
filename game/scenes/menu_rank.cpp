// The leaderboard panel: the podium of the best three on the left, the list of the best 50 in a
// recycling scroll list on the right with the player's own row under it, and the loading indicator over
// both while the leaderboard is read.
#include <string>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "game/frontend/ui_loop_scroll.h"
#include "game/scenes/loop_scroll_assembly.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep::menu {
namespace {

using reef::Color;
using reef::Vec2;

// The panel's layout (pixels; x from the panel's left edge, y from its top edge unless said).
constexpr Vec2 kPanelSize{1600, 840};
constexpr float kTitleY = -62;
constexpr float kTitleSize = 56;
/// The list: its left edge, its top, its size; a row's size and the gap between rows.
constexpr float kListX = 740;
constexpr float kListTop = -190;
constexpr Vec2 kListSize{800, 476};
constexpr Vec2 kRowSize{800, 68};
constexpr float kRowGap = 4;
constexpr float kRowText = 36;
/// The row's columns: position, name, score (left edges and widths).
struct Column {
    float x, width;
};
constexpr Column kNumColumn{16, 150};
constexpr Column kNameColumn{180, 380};
constexpr Column kGradeColumn{560, 220};
/// The own row, under the list.
constexpr float kOwnRowTop = -722;
constexpr Vec2 kOwnRowSize{800, 84};
/// The podium: the three places' centres (x) and the tops of their pedestals (y from the panel's
/// bottom), best first, and their colours.
struct Place {
    float x;
    float pedestal;
    const char* medal;
    Color color;
};
constexpr Place kPodium[] = {{380, 400, "crown", Color::Hex(0xE8B923)},
                             {170, 320, "star", Color::Hex(0xB9C7D6)},
                             {590, 260, "star", Color::Hex(0xC98A4B)}};
constexpr float kPedestalWidth = 190;
constexpr float kPodiumBottom = 70;
constexpr Vec2 kPodiumName{206, 92};

constexpr Color kStripe = Color::Hex(0x1D5C8A, 0.55f);
constexpr Color kOwnRow = Color::Hex(0x2A6FA3, 0.9f);

/// A row's three texts: "num" and "grade" rich, "nametxt" plain.
void RowTexts(reef::Transform& row, Color numColor, Color nameColor) {
    auto place = [](const Column& c) {
        return ui::Place{{0, 0.5f}, {0, 0.5f}, {c.x, 0}, {c.width, kRowSize.y}};
    };
    reef::Text& num =
        ui::RichLabel(row, "num", "", kRowText, numColor, place(kNumColumn), reef::TextAlignH::Left);
    reef::Text& name =
        ui::Label(row, "nametxt", "", kRowText, nameColor, place(kNameColumn), reef::TextAlignH::Left);
    reef::Text& grade =
        ui::RichLabel(row, "grade", "", kRowText, kGold, place(kGradeColumn), reef::TextAlignH::Right);
    for (reef::Text* t : {&num, &name, &grade}) t->effect = reef::TextEffect::None;
    num.bold = true;
    grade.bold = true;
}

reef::Template RowTemplate() {
    return LoopScrollItemTemplate("RankRow", kRowSize, [](reef::GameObject& view) {
        // The stripe: SetIcon switches it on for every second row.
        auto& stripe = view.Add<reef::Image>();
        stripe.color = kStripe;
        stripe.takesPointer = false;
        stripe.SetEnabled(false);
        RowTexts(view.transform(), kInk, kInk);
    });
}

}  // namespace

RankPanel BuildRankPanel(reef::Engine& engine, reef::Transform& parent, std::function<void()> onClose) {
    RankPanel out;
    reef::GameObject& root = Blocker(engine, parent, "rankGoj", kDim);
    reef::Transform& panel = ui::Picture(engine, root.transform(), "Rank panel", "panel", kPanel,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize})
                                 .transform();
    ui::Picture(engine, panel, "Trophy", "trophy", Color::White(),
                {{0.5f, 1}, {0.5f, 0.5f}, {-150, kTitleY}, {84, 84}});
    reef::Text& title = ui::Label(panel, "Title", "排行榜", kTitleSize, kGold,
                                  {{0.5f, 1}, {0.5f, 0.5f}, {40, kTitleY}, {300, 80}});
    title.bold = true;
    reef::Image& close = ui::Picture(engine, panel, "Close", "close_button", Color::White(),
                                     {{1, 1}, {0.5f, 0.5f}, {-70, -66}, {88, 88}});
    close.takesPointer = true;
    close.owner().Add<reef::Button>().onClick.Add(std::move(onClose));
    out.close = &close.owner();

    // The podium.
    for (size_t j = 0; j < 3; ++j) {
        const Place& p = kPodium[j];
        const std::string n = std::to_string(j + 1);
        const float h = p.pedestal - kPodiumBottom;
        ui::Picture(engine, panel, "Pedestal" + n, "", p.color,
                    {{0, 0}, {0.5f, 0}, {p.x, kPodiumBottom}, {kPedestalWidth, h}});
        reef::Text& place = ui::Label(panel, "Place" + n, n, 72, kOnBright,
                                      {{0, 0}, {0.5f, 1}, {p.x, p.pedestal - 16}, {kPedestalWidth, 90}});
        place.bold = true;
        place.effect = reef::TextEffect::None;
        out.podiumGrades[j] = &ui::RichLabel(panel, "PodiumGrade" + n, "0", 40, kGold,
                                             {{0, 0}, {0.5f, 0}, {p.x, p.pedestal + 8}, {kPodiumName.x, 54}});
        out.podiumGrades[j]->bold = true;
        out.podiumNames[j] = &ui::Label(panel, "PodiumName" + n, "暂无", 34, kInk,
                                        {{0, 0}, {0.5f, 0}, {p.x, p.pedestal + 62}, kPodiumName});
        out.podiumNames[j]->alignV = reef::TextAlignV::Bottom;
        ui::Picture(engine, panel, "Medal" + n, p.medal, Color::White(),
                    {{0, 0}, {0.5f, 0}, {p.x, p.pedestal + 160}, {j == 0 ? Vec2{96, 96} : Vec2{72, 72}}});
    }

    // The list's heading and the list.
    reef::RectTransform& heading =
        ui::Node(panel, "ListHeading", {{0, 1}, {0, 0}, {kListX, kListTop + 6}, {kListSize.x, 56}});
    for (auto [text, column, align] : {std::tuple{"名次", kNumColumn, reef::TextAlignH::Left},
                                       std::tuple{"玩家", kNameColumn, reef::TextAlignH::Left},
                                       std::tuple{"分数", kGradeColumn, reef::TextAlignH::Right}})
        ui::Label(heading.transform(), text, text, kSmallText, kMuted,
                  {{0, 0.5f}, {0, 0.5f}, {column.x, 0}, {column.width, 56}}, align)
            .effect = reef::TextEffect::None;
    UILoopScroll& list = BuildLoopScroll(panel, "RankList", {kListSize, {0, kRowGap}, {0, 0}}, RowTemplate(),
                                         Color::Hex(0x082238, 0.85f));
    auto& listRect = *list.owner().Get<reef::RectTransform>();
    listRect.SetAnchors({0, 1}, {0, 1});
    listRect.pivot = {0, 1};
    listRect.anchorOffset = {kListX, kListTop};
    out.list = list;

    // The player's own row.
    reef::Image& own = ui::Picture(engine, panel, "MineRow", "", kOwnRow,
                                   {{0, 1}, {0, 1}, {kListX, kOwnRowTop}, kOwnRowSize});
    RowTexts(own.transform(), kGold, Color::White());
    ui::Label(panel, "MineLabel", "我的排名", kSmallText, kMuted,
              {{0, 1}, {0, 0}, {kListX, kOwnRowTop + 4}, {400, 48}}, reef::TextAlignH::Left)
        .effect = reef::TextEffect::None;
    out.ownRow = &own.transform();

    // The loading indicator, over the list and the own row.
    reef::Image& loading = ui::Picture(
        engine, panel, "rankImg", "panel", Color::Hex(0x0C3050, 0.9f),
        {{0, 1}, {0, 1}, {kListX, kListTop}, {kListSize.x, -kOwnRowTop - kListTop + kOwnRowSize.y}});
    loading.takesPointer = true;
    ui::Picture(engine, loading.transform(), "Hourglass", "hourglass", Color::White(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {110, 110}});
    ui::Label(loading.transform(), "LoadingText", "正在读取排行榜…", 40, kInk,
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {700, 60}});
    loading.owner().SetActiveFlag(false);
    out.loading = &loading.owner();

    root.SetActiveFlag(false);
    out.root = &root;
    return out;
}

}  // namespace tidekeep::menu
