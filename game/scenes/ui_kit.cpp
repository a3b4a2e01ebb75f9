/*
 * Builds display objects in layers: Node creates and places an empty object, labels and pictures
 * add one component to such a node, and buttons and bars are put together from pictures and
 * labels. Each builder returns the component a caller is most likely to go on changing, and its
 * object is reached through owner(). The parts inside a button or bar are children of its
 * background, so their places are relative to that background and not to the caller's parent.
 */
#include "game/scenes/ui_kit.h"

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"

namespace tidekeep::ui {

reef::RectTransform& Node(reef::Transform& parent, const std::string& name, const Place& place) {
    reef::RectTransform& rt = reef::CreateUiObject(parent, name);
    // Both anchors are the same point, so the object spans nothing of its parent and extraSize
    // alone gives its size.
    rt.SetAnchors(place.anchor, place.anchor);
    rt.pivot = place.pivot;
    rt.anchorOffset = place.offset;
    rt.extraSize = place.size;
    return rt;
}

namespace {
// Shared by both label kinds, which differ just in the component type T; T needs the text fields
// set here.
template <class T>
T& MakeLabel(reef::Transform& parent, const std::string& name, const std::string& text, float fontSize,
             reef::Color color, const Place& place, reef::TextAlignH align) {
    reef::RectTransform& rt = Node(parent, name, place);
    T& label = rt.owner().Add<T>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignH = align;
    label.alignV = reef::TextAlignV::Middle;
    label.effect = reef::TextEffect::Shadow;
    return label;
}
}  // namespace

reef::Text& Label(reef::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                  reef::Color color, const Place& place, reef::TextAlignH align) {
    return MakeLabel<reef::Text>(parent, name, text, fontSize, color, place, align);
}

reef::Text& RichLabel(reef::Transform& parent, const std::string& name, const std::string& text,
                      float fontSize, reef::Color color, const Place& place, reef::TextAlignH align) {
    return MakeLabel<reef::RichText>(parent, name, text, fontSize, color, place, align);
}

reef::Image& Picture(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                     const std::string& spriteName, reef::Color color, const Place& place) {
    reef::RectTransform& rt = Node(parent, name, place);
    reef::Image& image = rt.owner().Add<reef::Image>();
    // A null sprite is what makes the plain colour rectangle, so an empty name must not reach the
    // sprite lookup.
    image.sprite = spriteName.empty() ? nullptr : &engine.render().sprites().Get(spriteName);
    image.color = color;
    // Pictures let the pointer through by default, so that decoration doesn't take clicks meant
    // for something else; TextButton turns this back on for its background.
    image.takesPointer = false;
    return image;
}

reef::Button& TextButton(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                         const std::string& label, const Place& place, reef::Color tint,
                         std::function<void()> onClick) {
    reef::Image& back = Picture(engine, parent, name, "panel", tint, place);
    back.takesPointer = true;
    reef::Button& button = back.owner().Add<reef::Button>();
    button.onClick.Add(std::move(onClick));
    // The label has the background's full size and is centred on it, and its font follows the
    // height: a button 50 high gets size 21.
    reef::Text& text = Label(back.transform(), name + "Label", label, place.size.y * 0.42f,
                             reef::Color::White(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, place.size});
    text.bold = true;
    return button;
}

reef::Slider& Bar(reef::Engine& engine, reef::Transform& parent, const std::string& name, const Place& place,
                  reef::Color fillColor, float max) {
    reef::Image& back = Picture(engine, parent, name, "bar_back", reef::Color::White(), place);
    // The fill is 8 smaller each way, leaving a rim of 4 on every side: a 200 by 24 bar has a fill
    // of 192 by 16. The bar's size must therefore be above 8 in both directions.
    reef::Image& fill = Picture(engine, back.transform(), name + "Fill", "bar_fill", fillColor,
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {place.size.x - 8, place.size.y - 8}});
    fill.filled = true;
    reef::Slider& slider = back.owner().Add<reef::Slider>();
    slider.interactive = false;
    slider.fillImage = &fill;
    slider.SetMaximum(max);
    // The bar starts full; callers that need another start set the value afterwards.
    slider.SetValue(max);
    return slider;
}

}  // namespace tidekeep::ui
