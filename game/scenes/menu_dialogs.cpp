// The privacy-policy and user-agreement dialogs (their texts in a view that scrolls when they are longer
// than it), the message popup, and the full-screen blocker under each of them.
#include <cmath>
#include <stdexcept>
#include <string>

#include "assets/embedded_assets.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep::menu {
namespace {

using reef::Vec2;

// A dialog's layout (pixels).
constexpr Vec2 kDialogSize{1240, 820};
// Measured from the panel's top edge, unlike the text view and the hint: the panel is 820 high, so
// the title's centre lies 410 - 62 = 348 above the panel's centre.
constexpr float kDialogTitleY = -62;
constexpr float kDialogTitleSize = 54;
/// The text's view: its size and centre (from the panel's centre), the text's size and side margin.
constexpr Vec2 kTextView{1140, 520};
// The view spans 288 down to -232 around the panel's centre. The title's 80-pixel box ends at 308,
// so a taller or higher view soon runs into it.
constexpr float kTextViewY = 28;
constexpr float kBodySize = 36;
constexpr float kBodyMargin = 24;
// From the panel's centre. The hint's 48-pixel box covers -244 to -292, between the view's bottom
// at -232 and the buttons' tops at -300; moving any of the three needs the others checked.
constexpr float kHintY = -268;
constexpr Vec2 kDialogButton{300, 96};
constexpr float kDialogButtonsY = 62;  // from the panel's bottom edge
// Half the distance between the two buttons' centres: 380 apart and 300 wide, they leave a gap of
// 80.
constexpr float kDialogButtonsX = 190;

// The popup's layout.
constexpr Vec2 kPopupSize{1000, 380};
constexpr float kPopupTextSize = 46;

/// The width of a code point in font sizes, on the generous side: Chinese and full-width signs one,
/// Latin letters, digits and ASCII signs 0.62, a blank 0.3.
float Ems(char32_t c) {
    if (c == U' ') return 0.3f;
    if (c < 0x80) return 0.62f;
    return 1.0f;
}

/// The code point starting at text[i] and its length in bytes (a malformed byte counts as one wide sign).
char32_t Decode(std::string_view text, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xE5 shifted right by 4 is 0xE, so three bytes. A
    // stray continuation byte matches no pattern and gets 1.
    length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls back to one byte, which keeps the loop below
    // from reading past the end.
    if (i + length > text.size()) length = 1;
    if (length == 1) return b < 0x80 ? b : 0xFFFD;
    // The mask strips the length bits from the lead byte, then each further byte adds six bits.
    // For E5 90 8C: 0x5, then 0x150, then 0x540C, which is 同.
    char32_t c = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

/// The text with every line in 【】 drawn in gold.
std::string WithGoldHeadings(std::string_view text) {
    std::string out;
    size_t start = 0;
    // With <=, a text that ends in a line break still gets its last, empty line, and an empty text
    // passes through once.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Only the start of the line is tested, so a heading with a blank before it stays in the
        // normal colour.
        if (line.starts_with("【")) {
            out += "<color=#FFD75E>" + std::string(line) + "</color>";
        } else {
            out += line;
        }
        // Leaving before the line break is added keeps the number of breaks equal to the input's,
        // so the height estimated from the raw text still fits the coloured one.
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

// Adds up the widths of each line's signs and rounds up to whole rows. Pass the text without
// colour tags, since they would be counted as visible signs; `width` must be above zero because it
// divides.
float EstimatedTextHeight(std::string_view text, float fontSize, float width) {
    // A line never quite fills the box: breaks fall between signs, never before closing punctuation.
    const float usable = width * 0.94f;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        float ems = 0.0f;
        for (size_t i = start; i < end;) {
            size_t length = 1;
            ems += Ems(Decode(text, i, length));
            // Decode reports at least one byte, so the loop moves on even over malformed text.
            i += length;
        }
        // An empty line still takes one row. At size 36 and width 1092 the usable width is about
        // 1026: 28 Chinese characters (1008) make one row, 29 (1044) make two.
        lines += std::max(1, static_cast<int>(std::ceil(ems * fontSize / usable)));
        if (end == text.size()) break;
        start = end + 1;
    }
    return static_cast<float>(lines) * fontSize * 1.5f;
}

// The dialogs and the popup hang their panels under the returned object, so switching it off hides
// panel and dim together.
reef::GameObject& Blocker(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                          reef::Color color) {
    reef::Image& dim =
        ui::Picture(engine, parent, name, "", color, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1800, 900}});
    dim.takesPointer = true;
    return dim.owner();
}

reef::GameObject& PillButton(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                             const std::string& label, reef::Vec2 anchor, reef::Vec2 at, reef::Vec2 size,
                             reef::Color tint, std::function<void()> onClick) {
    reef::Image& pill = ui::Picture(engine, parent, name, "pill", tint, {anchor, {0.5f, 0.5f}, at, size});
    pill.takesPointer = true;
    pill.owner().Add<reef::Button>().onClick.Add(std::move(onClick));
    // The label scales with the button's height: a pill 100 high gets text of size 42.
    reef::Text& text = ui::Label(pill.transform(), name + " label", label, size.y * 0.42f, kOnBright,
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    text.bold = true;
    text.effect = reef::TextEffect::None;
    return pill.owner();
}

Dialog BuildDialog(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                   const std::string& title, std::string_view textPath, std::function<void()> onSure,
                   std::function<void()> onCancel) {
    const std::optional<std::string_view> body = assets::Find(textPath);
    // Checked before any object is created, so a wrong path leaves no half-built dialog behind.
    if (!body)
        throw std::logic_error("the dialog \"" + name + "\" has no text: no asset " + std::string(textPath));

    reef::GameObject& root = Blocker(engine, parent, name, kDim);
    reef::Transform& panel = ui::Picture(engine, root.transform(), name + " panel", "panel", kPanel,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kDialogSize})
                                 .transform();
    reef::Text& heading = ui::Label(panel, "Title", title, kDialogTitleSize, kGold,
                                    {{0.5f, 1}, {0.5f, 0.5f}, {0, kDialogTitleY}, {1100, 80}});
    heading.bold = true;

    // The text in a scroll view: dragged or turned with the wheel when it is taller than the view.
    reef::RectTransform& view =
        ui::Node(panel, "TextView", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, kTextViewY}, kTextView});
    // The backing fills the whole view and takes the pointer, so a press between the lines also
    // lands on the object that holds the ScrollRect.
    auto& viewBack = view.owner().Add<reef::Image>();
    viewBack.color = reef::Color::Hex(0x082238, 0.85f);
    viewBack.takesPointer = true;
    const float textWidth = kTextView.x - 2 * kBodyMargin;
    // The added margin is spare room under the last line; the content's height below adds a second
    // one for the gap above the first line.
    const float textHeight = EstimatedTextHeight(*body, kBodySize, textWidth) + kBodyMargin;
    reef::RectTransform& content = reef::CreateUiObject(view.transform(), "TextContent");
    // Stretched along the view's top edge with its pivot at the top, the content takes the view's
    // width and grows downwards, so the text opens at its beginning.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.pivot = {0.5f, 1.0f};
    content.anchorOffset = {};
    content.extraSize = {0.0f, textHeight + kBodyMargin};
    reef::Text& text = ui::RichLabel(content.transform(), "Text", WithGoldHeadings(*body), kBodySize, kInk,
                                     {{0.5f, 1}, {0.5f, 1}, {0, -kBodyMargin}, {textWidth, textHeight}},
                                     reef::TextAlignH::Left);
    text.alignV = reef::TextAlignV::Top;
    text.effect = reef::TextEffect::None;
    auto& scroll = view.owner().Add<reef::ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = reef::ScrollRect::MovementType::Clamped;
    // The same sum as the content's height, so the hint appears just when there is something to
    // scroll: 8 rows need 432 + 48 = 480 and fit into 520, 9 rows need 534.
    if (textHeight + kBodyMargin > kTextView.y)
        ui::Label(panel, "ScrollHint", "上下滑动阅读全文", kSmallText, kMuted,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, kHintY}, {600, 48}});

    reef::Button& cancel =
        ui::TextButton(engine, panel, name + " cancel", "不同意",
                       {{0.5f, 0}, {0.5f, 0.5f}, {-kDialogButtonsX, kDialogButtonsY}, kDialogButton}, kGrey,
                       std::move(onCancel));
    reef::Button& sure =
        ui::TextButton(engine, panel, name + " sure", "同意",
                       {{0.5f, 0}, {0.5f, 0.5f}, {kDialogButtonsX, kDialogButtonsY}, kDialogButton}, kGreen,
                       std::move(onSure));
    root.SetActiveFlag(false);
    return {&root, &sure.owner(), &cancel.owner()};
}

// The text starts empty and the popup gets no button of its own, so whoever shows it must set the
// text and also hide it again; until then its dim blocks the menu.
Popup BuildPopup(reef::Engine& engine, reef::Transform& parent) {
    reef::GameObject& root = Blocker(engine, parent, "Pop", kDim);
    reef::Transform& panel = ui::Picture(engine, root.transform(), "Pop panel", "panel", kPanel,
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPopupSize})
                                 .transform();
    ui::Picture(engine, panel, "Pop icon", "warning", reef::Color::White(),
                {{0.5f, 1}, {0.5f, 0.5f}, {0, -92}, {110, 110}});
    // The box spans 40 to 200 above the panel's bottom, clear of the icon, which starts at 233. At
    // size 46 it has room for two rows, about 138 pixels by the estimate above, but not for three.
    reef::Text& tips = ui::RichLabel(panel, "Tips", "", kPopupTextSize, kInk,
                                     {{0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {920, 160}});
    tips.bold = true;
    root.SetActiveFlag(false);
    return {&root, &tips};
}

}  // namespace tidekeep::menu
