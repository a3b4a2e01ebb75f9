/*
 * Builds UI objects for the ad screens in layers: Node places an empty object, Picture and Label
 * each add one component to a Node, and LabelButton puts a Label on a Picture and makes it
 * pressable. No state is kept here; callers hold the returned references.
 */
#include "services/ad_sdk/ad_ui.h"

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tidekeep::services::adui {

reef::RectTransform& Node(reef::Transform& parent, const std::string& name, const Place& place) {
    reef::RectTransform& rt = reef::CreateUiObject(parent, name);
    // Both anchors get the same point, so the object doesn't stretch with its parent and extraSize
    // is its whole size.
    rt.SetAnchors(place.anchor, place.anchor);
    rt.pivot = place.pivot;
    rt.anchorOffset = place.offset;
    rt.extraSize = place.size;
    return rt;
}

reef::RectTransform& Fill(reef::Transform& parent, const std::string& name) {
    reef::RectTransform& rt = reef::CreateUiObject(parent, name);
    rt.FillParent();
    return rt;
}

reef::Image& Picture(reef::Transform& parent, const std::string& name, const std::string& sprite,
                     reef::Color color, const Place& place) {
    reef::RectTransform& rt = Node(parent, name, place);
    auto& image = rt.owner().Add<reef::Image>();
    // Holds the address of the atlas's sprite, not a copy, so that sprite must outlive the image's
    // use of it.
    image.sprite = sprite.empty() ? nullptr : &rt.engine().render().sprites().Get(sprite);
    image.color = color;
    image.takesPointer = false;
    return image;
}

reef::Text& Label(reef::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                  reef::Color color, const Place& place, reef::TextAlignH align) {
    reef::RectTransform& rt = Node(parent, name, place);
    auto& label = rt.owner().Add<reef::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignH = align;
    label.alignV = reef::TextAlignV::Middle;
    return label;
}

reef::Button& LabelButton(reef::Transform& parent, const std::string& name, const std::string& sprite,
                          reef::Color color, const std::string& label, float fontSize, reef::Color labelColor,
                          const Place& place, std::function<void()> onClick) {
    reef::Image& face = Picture(parent, name, sprite, color, place);
    // Picture turns the pointer off, so it has to be turned on again here for the button to get
    // presses.
    face.takesPointer = true;
    auto& button = face.owner().Add<reef::Button>();
    button.onClick.Add(std::move(onClick));
    reef::Text& text = Label(face.transform(), name + " label", label, fontSize, labelColor,
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, place.size});
    text.bold = true;
    return button;
}

}  // namespace tidekeep::services::adui
