// Small builders for the head-up display: labels, images, panels and buttons placed on a canvas by
// anchor and offset, in the 1800 x 900 logical screen. They keep the scene files readable.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace reef {
class Button;
class Engine;
class Image;
class RectTransform;
class Slider;
class Transform;
}  // namespace reef

namespace tidekeep::ui {

/// Where a UI object sits: an anchor point of the parent (0..1), the pivot, an offset and a size.
struct Place {
    reef::Vec2 anchor{0.5f, 0.5f};
    reef::Vec2 pivot{0.5f, 0.5f};
    reef::Vec2 offset{};
    reef::Vec2 size{100, 100};
};

/// An empty UI object placed at `place`.
reef::RectTransform& Node(reef::Transform& parent, const std::string& name, const Place& place);
/// A label.
reef::Text& Label(reef::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                  reef::Color color, const Place& place, reef::TextAlignH align = reef::TextAlignH::Center);
/// A rich-text label (colour tags).
reef::Text& RichLabel(reef::Transform& parent, const std::string& name, const std::string& text,
                      float fontSize, reef::Color color, const Place& place,
                      reef::TextAlignH align = reef::TextAlignH::Center);
/// An image of the sprite `spriteName` (empty: a plain colour rectangle).
reef::Image& Picture(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                     const std::string& spriteName, reef::Color color, const Place& place);
/// A button with a panel background and a centred label; `onClick` runs on each click.
reef::Button& TextButton(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                         const std::string& label, const Place& place, reef::Color tint,
                         std::function<void()> onClick);
/// A horizontal bar (background, fill) driven by a slider from 0 to `max`.
reef::Slider& Bar(reef::Engine& engine, reef::Transform& parent, const std::string& name, const Place& place,
                  reef::Color fillColor, float max);

}  // namespace tidekeep::ui
