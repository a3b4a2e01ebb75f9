#include "engine/physics/circle_collider2d.h"

#include <cmath>

namespace reef {

// Every fish carries a circle: on a 64-bit build its radius takes the last bytes of the collider's own
// fields, and the whole is 128 bytes, no more.
static_assert(sizeof(void*) != 8 || sizeof(CircleCollider2D) <= 128,
              "a circle collider has grown past 128 bytes");

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        RefuseValue(Refused::Shape, "radius");
        return;
    }
    m_radius = radius;
    SetLocalExtent({radius, radius});
}

}  // namespace reef
