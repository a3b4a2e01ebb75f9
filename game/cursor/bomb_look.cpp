/*
 * Animates a bomb's burning fuse by polling its lit flag each frame, switching picture and sparks
 * once and then pulsing the scale.
 */
#include "game/cursor/bomb_look.h"

#include <cmath>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/cursor/bomb.h"

namespace tidekeep {

void BombLook::OnCreate() {
    Require(bomb, "bomb");
    Require(renderer, "renderer");
    Require(litLook, "litLook");
    if (sparks) sparks->Stop(true);
}

void BombLook::OnUpdate() {
    if (!bomb->_isLit) return;
    const double now = engine().time().Now();
    // A negative time means the lit state has not been seen yet, so this block runs once.
    if (m_litAt < 0.0) {
        m_litAt = now;
        renderer->SetSprite(litLook);
        if (sparks) sparks->Play();
    }
    const float t = bomb->_fuseTime > 0.0f
                        ? reef::math::ClampUnit(static_cast<float>(now - m_litAt) / bomb->_fuseTime)
                        : 1.0f;
    // Adding up the phase frame by frame lets the beat quicken without the size jumping.
    m_phase += (firstBeats + (lastBeats - firstBeats) * t) * engine().time().DeltaTime();
    // Swings between 1 and 1 + swell, so 1 to 1.12 by default, starting from 1.
    const float s = 1.0f + swell * 0.5f * (1.0f - std::cos(2.0f * reef::kPi * m_phase));
    renderer->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace tidekeep
