// reef::CircleCollider2D: a circle of `radius` world units (before scale) around the collider's offset.
// The radius may change at any time, also while it overlaps others: the new size applies at
// the next step, so a bigger circle brings new enters and a smaller one exits, and pairs that still
// overlap just stay.
#pragma once

#include "engine/physics/collider2d.h"

namespace reef {

class CircleCollider2D final : public Collider2D {
  public:
    static constexpr float kDefaultRadius = 0.5f;

    CircleCollider2D() : Collider2D(ShapeKind::Circle, {kDefaultRadius, kDefaultRadius}) {}

    /// The radius in world units before the object's scale (the larger of |scale.x|, |scale.y| applies).
    float radius() const { return m_radius; }
    /// Sets the radius; 0 or less leaves the circle without extent (it overlaps nothing), a value that is
    /// not finite is refused (logged once) and the old one kept. Any time.
    void SetRadius(float radius);

  private:
    float m_radius = kDefaultRadius;
};

}  // namespace reef
