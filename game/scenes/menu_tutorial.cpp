// The three tutorial pages: each a panel with a heading, a few lines with pictures from the game's art,
// the page number and a button.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep::menu {
namespace {

using reef::Vec2;
using ui::Place;

/// One picture of a line: a sprite of the art catalogue at an offset from the line's picture spot, of a
/// size (pixels).
struct Picture {
    const char* sprite;
    Vec2 offset;
    Vec2 size;
};

/// One line of a page: up to three pictures and the text beside them.
struct Line {
    std::vector<Picture> pictures;
    const char* text;
};

struct PageText {
    const char* heading;
    std::vector<Line> lines;
    const char* button;
};

/// What the three pages say: buying units and harvesting; the fire cursor; waves, the castle and the
/// princess.
const PageText& Page(int number) {
    static const PageText kPages[] = {
        {"第一步：布置防线",
         {{{{"card", {-14, 0}, {76, 96}}, {"converter", {-14, 4}, {64, 64}}},
           "把下方的卡片拖到海底，花金币放下单位（也可以先点卡片，再点要放的地方）"},
          {{{"gem", {10, -12}, {84, 84}}, {"converter", {-22, 16}, {70, 70}}},
           "把转换装置放在宝石上，它会不停地采集金币和能源"},
          {{{"mana", {-24, 0}, {70, 70}}, {"coin", {28, 0}, {70, 70}}},
           "拿到第一份能源，战斗就开始，鱼群随后来袭"}},
         "下一页"},
        {"第二步：火焰光标",
         {{{{"fire", {0, 0}, {92, 92}}}, "把光标停在火堆里一会儿，光标就会着火（需要有能源）"},
          {{{"fire", {-36, -6}, {56, 56}}, {"fire", {0, -6}, {56, 56}}, {"fire", {36, -6}, {56, 56}}},
           "着火时按住并拖动，身后留下一道火墙，烧伤经过的鱼"},
          {{{"fish_2", {-8, -8}, {76, 76}}, {"sparkle", {30, 26}, {48, 48}}},
           "没着火时在鱼身上按下，把它甩飞，落地就没命了"},
          {{{"bomb_lit", {0, 0}, {92, 92}}}, "着火时按下炸弹点燃引信，炸开周围的鱼群"}},
         "下一页"},
        {"第三步：守住城堡",
         {{{{"wave", {-26, -8}, {70, 70}}, {"fish_1", {24, 14}, {60, 60}}},
           "鱼群一波接一波地游来，一波比一波多"},
          {{{"castle_0", {-6, 0}, {112, 104}}, {"heart", {36, -30}, {44, 44}}},
           "鱼撞上城堡就会扣生命；生命归零，战斗失败"},
          {{{"princess", {0, 0}, {92, 92}}}, "公主倒下也会失败，别让鱼群靠近她"},
          {{{"clapper", {0, 0}, {84, 84}}}, "失败后可以看一段视频复活一次；开战前看视频还能强化"}},
         "我知道了"},
    };
    return kPages[number - 1];
}

// The page's layout (pixels).
constexpr Vec2 kPageSize{1500, 800};
constexpr float kHeadingY = -70;
/// The lines share the room between the heading and the page's foot, each in the middle of its share.
constexpr float kLinesTop = -150;
constexpr float kLinesBottom = -660;
constexpr Vec2 kPictureSpot{150, 112};
constexpr float kPictureX = 170;  // the centre of a line's pictures, from the panel's left edge
constexpr float kTextX = 290;     // the text's left edge, from the panel's left edge
constexpr float kTextWidth = 1120;
constexpr float kHeadingSize = 56;
constexpr float kLineTextSize = 38;

}  // namespace

TutorialPage BuildTutorialPage(reef::Engine& engine, reef::Transform& parent, int number,
                               std::function<void()> onButton) {
    const PageText& text = Page(number);
    const std::string name = "JiaoCheng" + std::to_string(number);
    reef::GameObject& page = Blocker(engine, parent, name, kDim);

    reef::Image& panel = ui::Picture(engine, page.transform(), name + " panel", "panel", kPanel,
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPageSize});
    reef::Transform& p = panel.transform();
    reef::Text& heading = ui::Label(p, "Heading", text.heading, kHeadingSize, kGold,
                                    {{0.5f, 1}, {0.5f, 0.5f}, {0, kHeadingY}, {1200, 80}});
    heading.bold = true;

    const float step = (kLinesTop - kLinesBottom) / static_cast<float>(text.lines.size());
    float y = kLinesTop - step / 2;
    int lineNumber = 0;
    for (const Line& line : text.lines) {
        const std::string lineName = "Line" + std::to_string(++lineNumber);
        ui::Picture(engine, p, lineName + " spot", "", kPanelEdge.WithAlpha(0.55f),
                    {{0, 1}, {0.5f, 0.5f}, {kPictureX, y}, kPictureSpot});
        int n = 0;
        for (const Picture& pic : line.pictures)
            ui::Picture(engine, p, lineName + " picture " + std::to_string(++n), pic.sprite,
                        reef::Color::White(),
                        {{0, 1}, {0.5f, 0.5f}, {kPictureX + pic.offset.x, y + pic.offset.y}, pic.size});
        reef::Text& t =
            ui::Label(p, lineName + " text", line.text, kLineTextSize, kInk,
                      {{0, 1}, {0, 0.5f}, {kTextX, y}, {kTextWidth, 120}}, reef::TextAlignH::Left);
        (void)t;
        y -= step;
    }

    ui::Label(p, "PageNumber", std::to_string(number) + " / 3", 36, kMuted,
              {{0, 0}, {0, 0.5f}, {60, 70}, {200, 60}}, reef::TextAlignH::Left);
    reef::GameObject& button = PillButton(engine, p, name + " button", text.button, {1, 0}, {-210, 78},
                                          {320, 100}, kBrightGreen, std::move(onButton));
    page.SetActiveFlag(false);
    return {&page, &button};
}

}  // namespace tidekeep::menu
