// reef::BoxCollider2D: a rectangle of `size` world units (before scale) centred on the collider's offset
// and turned with the object about z. The size may change at any time, like a circle's radius.
#pragma once

#include "engine/physics/collider2d.h"

namespace reef {

class BoxCollider2D final : public Collider2D {
  public:
    static constexpr Vec2 kDefaultSize{1.0f, 1.0f};

    BoxCollider2D() : Collider2D(ShapeKind::Box, kDefaultSize * 0.5f) {}

    /// Width and height in world units before the object's scale.
    Vec2 size() const { return m_size; }
    /// Sets the size; a width or height of 0 or less leaves the box without extent (it overlaps
    /// nothing), values that are not finite are refused (logged once) and the old size kept.
    void SetSize(Vec2 size);

  private:
    Vec2 m_size = kDefaultSize;
};

}  // namespace reef
