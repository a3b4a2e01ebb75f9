// Sprites for the scene builders: the picture of a name in the art catalogue, and one way to put a sprite
// on an object that says what each number means (its size, its draw order, its tint).
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace reef {
class Engine;
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace reef

namespace tidekeep::art {

/// How a sprite is drawn.
struct SpriteLook {
    /// Size in world units at scale 1; none draws the sprite at its own size.
    std::optional<reef::Vec2> size = std::nullopt;
    /// Draw order: a higher order draws later, on top.
    int sortOrder = 0;
    /// Tint multiplied into the picture; its alpha fades it.
    reef::Color color = reef::Color::White();
    /// A mark on the ground below the object (a ring), not the object's own picture.
    bool underfoot = false;
};

/// A square `side` world units across.
inline reef::Vec2 Square(float side) {
    return {side, side};
}

/// The catalogue's sprite named `name` (an unknown name gets a stand-in; see reef::SpriteCatalog).
const reef::Sprite* Art(reef::Engine& engine, std::string_view name);

/// Adds a sprite renderer drawing `sprite` on `obj` as `look` says.
reef::SpriteRenderer& AddSprite(reef::GameObject& obj, std::string_view sprite, const SpriteLook& look = {});

}  // namespace tidekeep::art
