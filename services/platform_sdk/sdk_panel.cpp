/*
 * Builds panels from the engine's UI objects: a canvas holding a veil and a card, with header,
 * labels, buttons and blocks placed on the card by offsets from its centre. Callers open a panel,
 * add their contents to its card, and close it by destroying the canvas object. The panel handle
 * holds references, not ownership, so it can be asked about after the object is gone.
 */
#include "services/platform_sdk/sdk_panel.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tidekeep::platform_sdk::panel {
namespace {

reef::RectTransform& Place(reef::Transform& parent, const std::string& name, reef::Vec2 offset,
                           reef::Vec2 size) {
    reef::RectTransform& rt = reef::CreateUiObject(parent, name);
    rt.anchorOffset = offset;
    rt.extraSize = size;
    return rt;
}

reef::Image& Rect(reef::Transform& parent, const std::string& name, reef::Vec2 offset, reef::Vec2 size,
                  reef::Color color, bool takesPointer) {
    reef::Image& image = Place(parent, name, offset, size).owner().Add<reef::Image>();
    image.color = color;
    image.takesPointer = takesPointer;
    return image;
}

}  // namespace

Panel Open(reef::Engine& engine, const std::string& name, const std::string& title, reef::Vec2 size,
           std::function<void()> onClose) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), name, kSortOrder);
    engine.KeepAcrossSceneLoads(canvas.owner());
    reef::Transform& root = canvas.transform();
    Rect(root, "Veil", {0, 0}, {1800, 900}, kVeil, true);
    reef::Image& card = Rect(root, "Card", {0, 0}, size, kCard, true);
    reef::Transform& c = card.transform();
    // Offsets grow upwards from the centre: a card 760 high has its top at 380, and the header
    // bar, centred at 376, covers 372 to 380.
    const float top = size.y / 2;
    Block(c, "Header", {0, top - 4}, {size.x, 8}, kAccent);
    reef::Text& heading = Label(c, "Title", title, 40, {0, top - 60}, {size.x - 200, 64});
    heading.bold = true;
    Block(c, "HeaderRule", {0, top - 104}, {size.x - 60, 2}, kLine);
    // The button just runs `onClose`; the panel stays open unless that handler calls Close.
    if (onClose) Button(c, "Close", "×", {size.x / 2 - 52, top - 58}, {68, 68}, kCard, std::move(onClose));
    return {&canvas.owner(), &c};
}

// The veil, the card and its contents hang under the canvas object, so destroying that one removes
// them all.
void Close(reef::Engine& engine, const Panel& panel) {
    if (reef::GameObject* root = panel.root.Get()) engine.Destroy(*root);
}

bool IsOpen(const Panel& panel) {
    return static_cast<bool>(panel.root);
}

reef::Text& Label(reef::Transform& card, const std::string& name, const std::string& text, float fontSize,
                  reef::Vec2 offset, reef::Vec2 size, reef::Color color, reef::TextAlignH align) {
    reef::Text& label = Place(card, name, offset, size).owner().Add<reef::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignH = align;
    label.alignV = reef::TextAlignV::Middle;
    return label;
}

reef::Button& Button(reef::Transform& card, const std::string& name, const std::string& label,
                     reef::Vec2 offset, reef::Vec2 size, reef::Color fill, std::function<void()> onClick) {
    reef::Image& back = Rect(card, name, offset, size, fill, true);
    reef::Button& button = back.owner().Add<reef::Button>();
    button.onClick.Add(std::move(onClick));
    // Picks readable lettering from the fill's brightness: white sums to 3.0 and gets dark ink,
    // while kAccent falls below 2.4 and gets white.
    const bool light = fill.r + fill.g + fill.b > 2.4f;
    // The label is a child of the button's rectangle, so a zero offset centres it there; its font
    // follows the height, 37.8 for a button 84 high.
    reef::Text& text = Label(back.transform(), name + "Label", label, size.y * 0.45f, {0, 0}, size,
                             light ? kInk : reef::Color::White());
    text.bold = true;
    return button;
}

// Does not take the pointer, so it can lie on the card as pure decoration.
void Block(reef::Transform& card, const std::string& name, reef::Vec2 offset, reef::Vec2 size,
           reef::Color color) {
    Rect(card, name, offset, size, color, false);
}

}  // namespace tidekeep::platform_sdk::panel
