// The pieces of the start menu that menu_assembly.cpp puts together: the palette, the tutorial pages,
// the dialogs with their scrolling texts, the message popup and the leaderboard panel. Every size is in
// pixels of the 1800 x 900 screen; no text is smaller than 32 pixels, so that it stays readable on a
// phone that shows the screen at 800 x 400.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace reef {
class Engine;
class GameObject;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep {

class UILoopScroll;

namespace menu {

// The menu's palette.
inline constexpr reef::Color kInk = reef::Color::Hex(0xEAF7FF);
inline constexpr reef::Color kMuted = reef::Color::Hex(0xA9CFE4);
inline constexpr reef::Color kGold = reef::Color::Hex(0xFFD75E);
inline constexpr reef::Color kPanel = reef::Color::Hex(0x0C3050, 0.94f);
inline constexpr reef::Color kPanelEdge = reef::Color::Hex(0x1D5C8A, 0.95f);
inline constexpr reef::Color kDim = reef::Color::Hex(0x021426, 0.86f);
inline constexpr reef::Color kGreen = reef::Color::Hex(0x2FBF71);
inline constexpr reef::Color kBlue = reef::Color::Hex(0x3A7BD5);
inline constexpr reef::Color kGrey = reef::Color::Hex(0x5F7186);
inline constexpr reef::Color kOrange = reef::Color::Hex(0xF0A43A);
inline constexpr reef::Color kBrightGreen = reef::Color::Hex(0x4FD98A);
/// The label on a bright button.
inline constexpr reef::Color kOnBright = reef::Color::Hex(0x2A1600);
/// The smallest text of the menu.
inline constexpr float kSmallText = 32.0f;

/// A full-screen dim that takes the pointer, so that nothing under it can be pressed.
reef::GameObject& Blocker(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                          reef::Color color);

/// A bright capsule button with a dark label: the menu's main actions (start, watch a video).
reef::GameObject& PillButton(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                             const std::string& label, reef::Vec2 anchor, reef::Vec2 at, reef::Vec2 size,
                             reef::Color tint, std::function<void()> onClick);

/// A tutorial page and its button.
struct TutorialPage {
    reef::Ref<reef::GameObject> page;
    reef::Ref<reef::GameObject> button;
};
/// Tutorial page `number` (1 to 3), hidden; its button runs `onButton`.
TutorialPage BuildTutorialPage(reef::Engine& engine, reef::Transform& parent, int number,
                               std::function<void()> onButton);

/// A dialog and its two buttons.
struct Dialog {
    reef::Ref<reef::GameObject> root;
    reef::Ref<reef::GameObject> sure;
    reef::Ref<reef::GameObject> cancel;
};
/// A dialog (hidden) titled `title` showing the embedded text at `textPath` in a view that scrolls when
/// the text is longer than it, with "同意" (`onSure`) and "不同意" (`onCancel`).
Dialog BuildDialog(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                   const std::string& title, std::string_view textPath, std::function<void()> onSure,
                   std::function<void()> onCancel);

/// The message popup (hidden) and its text.
struct Popup {
    reef::Ref<reef::GameObject> root;
    reef::Ref<reef::Text> text;
};
Popup BuildPopup(reef::Engine& engine, reef::Transform& parent);

/// The leaderboard panel (hidden) and what GameStart fills.
struct RankPanel {
    reef::Ref<reef::GameObject> root;
    reef::Ref<reef::GameObject> loading;
    reef::Ref<UILoopScroll> list;
    reef::Ref<reef::Transform> ownRow;
    std::array<reef::Ref<reef::Text>, 3> podiumNames;
    std::array<reef::Ref<reef::Text>, 3> podiumGrades;
    reef::Ref<reef::GameObject> close;
};
/// The panel; its close button runs `onClose`.
RankPanel BuildRankPanel(reef::Engine& engine, reef::Transform& parent, std::function<void()> onClose);

/// How tall `text` lays out at `fontSize` in a box `width` pixels wide: an estimate that errs on the
/// tall side (Chinese characters one font size wide, Latin letters and digits a little more than half),
/// with the font's line height of about 1.45 font sizes.
float EstimatedTextHeight(std::string_view text, float fontSize, float width);

}  // namespace menu
}  // namespace tidekeep
