// The local platform's own panels (the identity check, the social feed, the announcement board): flat
// white cards over a dark veil, above everything the game draws, in the platform's look rather than the
// game's. A panel lives on an object kept across scene loads, as the platform's windows outlive the
// game's scenes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace reef {
class Button;
class Engine;
class GameObject;
class Transform;
}  // namespace reef

namespace tidekeep::platform_sdk::panel {

/// Platform panels draw above every canvas of the game.
inline constexpr int kSortOrder = 1000;

/// The platform's colours.
inline const reef::Color kVeil = reef::Color::Hex(0x000000, 0.55f);
inline const reef::Color kCard = reef::Color::Hex(0xFFFFFF);
inline const reef::Color kAccent = reef::Color::Hex(0x15C5CE);
inline const reef::Color kInk = reef::Color::Hex(0x222222);
inline const reef::Color kMuted = reef::Color::Hex(0x8A8A8A);
inline const reef::Color kLine = reef::Color::Hex(0xE6E6E6);

struct Panel {
    /// The panel's canvas object; destroying it closes the panel.
    reef::Ref<reef::GameObject> root;
    /// The white card, parent of the panel's contents (its centre is the origin of offsets).
    reef::Ref<reef::Transform> card;
};

/// Opens a panel named `name`: a veil over the whole screen that takes the pointer, a card of `size`
/// with `title` in its header, and a close button "×" that runs `onClose` (none: no close button).
Panel Open(reef::Engine& engine, const std::string& name, const std::string& title, reef::Vec2 size,
           std::function<void()> onClose);
/// Closes the panel (at the end of the frame); nothing when it is closed already.
void Close(reef::Engine& engine, const Panel& panel);
/// Whether the panel is still open.
bool IsOpen(const Panel& panel);

/// A label on the card, centred at `offset` from the card's centre.
reef::Text& Label(reef::Transform& card, const std::string& name, const std::string& text, float fontSize,
                  reef::Vec2 offset, reef::Vec2 size, reef::Color color = kInk,
                  reef::TextAlignH align = reef::TextAlignH::Center);
/// A flat button on the card, centred at `offset`.
reef::Button& Button(reef::Transform& card, const std::string& name, const std::string& label,
                     reef::Vec2 offset, reef::Vec2 size, reef::Color fill, std::function<void()> onClick);
/// A plain rectangle on the card (a rule, a backdrop).
void Block(reef::Transform& card, const std::string& name, reef::Vec2 offset, reef::Vec2 size,
           reef::Color color);

}  // namespace tidekeep::platform_sdk::panel
