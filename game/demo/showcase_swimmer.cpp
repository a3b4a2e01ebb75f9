/*
 * Moves a fish along x with wrap-around while a sine of a growing phase sets its height around the
 * starting y.
 */
#include "game/demo/showcase_swimmer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void ShowcaseSwimmer::OnStart() {
    m_baseY = transform().position().y;
    // Fish at different places bob out of step.
    m_phase = transform().position().x * 0.37f;
    // With facesLeft true, speed 1 mirrors the picture and speed -1 leaves it as drawn.
    if (picture) picture->SetFlipX((speed > 0.0f) == facesLeft);
}

void ShowcaseSwimmer::OnUpdate() {
    const float dt = engine().time().DeltaTime();
    reef::Vec3 p = transform().position();
    p.x += speed * dt;
    if (p.x > wrapX) p.x = -wrapX;
    if (p.x < -wrapX) p.x = wrapX;
    m_phase += bobRate * dt * 2.0f * reef::kPi;
    // Computed from m_baseY, not added to p.y, so the height cannot drift.
    p.y = m_baseY + std::sin(m_phase) * bobHeight;
    transform().SetPosition(p);
}

}  // namespace tidekeep
