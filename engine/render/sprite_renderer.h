// reef::SpriteRenderer: draws one sprite at its object's transform (position, z rotation, scale), tinted
// by a colour whose alpha fades it. A negative scale or a flip mirrors it. A sprite may lie underfoot:
// a mark on the ground below its object (a ring, a shadow), drawn like any other but not the object's
// own picture (the pointer does not rank the object by it, see Ui). The platform reads it from the
// RenderWorld's draw list; nothing here touches a device.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace reef {

class SpriteRenderer final : public Renderer {
  public:
    /// A renderer with no sprite yet, white, unflipped, at sorting order 0.
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    /// The sprite drawn (owned by the render world's catalogue), or null to draw nothing.
    const Sprite* sprite() const { return m_sprite; }
    /// Sets the sprite; null draws nothing. Any time.
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    /// The tint multiplied into the picture; its alpha (0..1) fades the sprite.
    Color color() const { return m_color; }
    /// Sets the tint and fade. Any time.
    void SetColor(Color color) { m_color = color; }
    /// Mirrored left to right (about the pivot).
    bool flipX() const { return m_flipX; }
    /// Mirrors the sprite left to right without touching the transform.
    void SetFlipX(bool flip) { m_flipX = flip; }
    /// Mirrored top to bottom (about the pivot).
    bool flipY() const { return m_flipY; }
    /// Mirrors the sprite top to bottom without touching the transform.
    void SetFlipY(bool flip) { m_flipY = flip; }
    /// A mark on the ground below its object rather than the object's own picture (default no).
    bool underfoot() const { return m_underfoot; }
    /// Says whether the sprite lies underfoot. Any time; it changes nothing drawn.
    void SetUnderfoot(bool underfoot) { m_underfoot = underfoot; }

    /// The size override in world units at scale 1, if one is set.
    std::optional<Vec2> size() const { return m_hasSize ? std::optional<Vec2>(m_size) : std::nullopt; }
    /// Draws the sprite at `worldSize` (world units at scale 1) instead of its own size.
    void SetSize(Vec2 worldSize) {
        m_size = worldSize;
        m_hasSize = true;
    }
    /// Goes back to the sprite's own size.
    void ClearSize() {
        m_size = {};
        m_hasSize = false;
    }
    /// The size drawn at scale 1, in world units: the override, else the sprite's own, else zero.
    Vec2 drawSize() const {
        if (m_hasSize) return m_size;
        return m_sprite ? m_sprite->WorldSize() : Vec2{};
    }
    /// Something to draw: a sprite, a visible alpha and a non-zero size.
    bool visible() const {
        const Vec2 s = drawSize();
        return m_sprite && m_color.a > 0.0f && s.x != 0.0f && s.y != 0.0f;
    }

  private:
    // Every fish has two of these: in this order they take 112 bytes (seven pool granules of 16), the
    // colour right after the renderer's last field and the flags with the size's own flag.
    Color m_color = Color::White();
    Vec2 m_size{};  // the size override, while m_hasSize
    bool m_hasSize = false;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_underfoot = false;
    const Sprite* m_sprite = nullptr;
};

/// The object's own picture: its first sprite renderer that does not lie underfoot, or null.
SpriteRenderer* OwnPicture(const GameObject& obj);
/// The first own picture on `obj` or on an object under it, depth first, active objects only; or null.
SpriteRenderer* FindOwnPictureInChildren(const GameObject& obj);

}  // namespace reef
