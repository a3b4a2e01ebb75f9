// Small builders for the local ad network's screens (the video and the banner): UI objects placed by
// anchor, pivot, offset and size, pictures of the atlas, labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace reef {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace reef

namespace tidekeep::services::adui {

/// Where a UI object sits: an anchor point of its parent (0..1), its pivot, an offset and a size.
struct Place {
    reef::Vec2 anchor{0.5f, 0.5f};
    reef::Vec2 pivot{0.5f, 0.5f};
    reef::Vec2 offset{};
    reef::Vec2 size{100, 100};
};

/// An empty UI object.
reef::RectTransform& Node(reef::Transform& parent, const std::string& name, const Place& place);
/// An empty UI object over the whole of its parent.
reef::RectTransform& Fill(reef::Transform& parent, const std::string& name);
/// A picture of the atlas (an empty sprite name: a plain rectangle of `color`). It lets the pointer
/// through unless it is made a button.
reef::Image& Picture(reef::Transform& parent, const std::string& name, const std::string& sprite,
                     reef::Color color, const Place& place);
/// A label, vertically centred.
reef::Text& Label(reef::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                  reef::Color color, const Place& place, reef::TextAlignH align = reef::TextAlignH::Center);
/// A button: a picture of `sprite` tinted `color` with a bold label, running `onClick`.
reef::Button& LabelButton(reef::Transform& parent, const std::string& name, const std::string& sprite,
                          reef::Color color, const std::string& label, float fontSize, reef::Color labelColor,
                          const Place& place, std::function<void()> onClick);

}  // namespace tidekeep::services::adui
