/*
 * Mirrors a picture by the sign of its object's frame-to-frame change in x.
 */
#include "game/demo/face_travel.h"

#include <cmath>

#include "engine/core/require.h"

namespace tidekeep {

void FaceTravel::OnCreate() {
    Require(look, "look");
}

void FaceTravel::OnStart() {
    m_lastX = transform().position().x;
}

void FaceTravel::OnUpdate() {
    const float x = transform().position().x;
    const float moved = x - m_lastX;
    m_lastX = x;
    if (moved == 0.0f) return;
    reef::Vec3 scale = look->localScale();
    // Taking fabs first keeps the size and stops repeated flipping: -2 stays -2 while moving left.
    scale.x = moved > 0.0f ? std::fabs(scale.x) : -std::fabs(scale.x);
    look->SetLocalScale(scale);
}

}  // namespace tidekeep
