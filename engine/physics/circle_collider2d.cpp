#include "engine/physics/circle_collider2d.h"

#include <cmath>

namespace reef {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        RefuseValue(Refused::Shape, "radius");
        return;
    }
    m_radius = radius;
    SetLocalExtent({radius, radius});
}

}  // namespace reef
