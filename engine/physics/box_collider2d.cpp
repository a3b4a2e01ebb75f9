/*
 * Keeps a box's size and the base's half extent in step, refusing non-finite sizes.
 */
#include "engine/physics/box_collider2d.h"

namespace reef {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!math::IsFinite(size)) {
        RefuseValue(Refused::Shape, "size");
        return;
    }
    m_size = size;
    SetLocalExtent(size * 0.5f);
}

}  // namespace reef
