/*
 * Plays a decaying jolt as offsets around a rest position. React starts or restarts it on the
 * trigger, advances the time and writes rest plus offset; ReturnToRest ends it early.
 */
#include "engine/render/camera_shake.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/animator.h"

namespace reef {

Vec3 CameraShake::OffsetAt(float t) const {
    if (!(duration > 0.0f) || t >= duration || t < 0.0f) return {};
    const float left = 1.0f - t / duration;
    // Halfway through, left is 0.5, so an amplitude of 0.15 gives a strength of 0.0375.
    const float strength = amplitude * left * left;
    const float phase = 2.0f * kPi * frequency * t;
    return {strength * std::sin(phase), strength * std::sin(phase * 0.77f + 0.6f), 0.0f};
}

void CameraShake::React(Animator& animator, float dt) {
    Transform& t = transform();
    if (animator.ConsumeTrigger(trigger)) {
        // A restart keeps the old rest: the current position includes an offset and would make the
        // object drift.
        if (!m_shaking) {
            m_rest = t.localPosition();
            m_written = m_rest;
            m_shaking = true;
        }
        m_elapsed = 0.0f;
    }
    if (!m_shaking) return;
    const Vec3 now = t.localPosition();
    if (now != m_written) m_rest = now;  // placed by someone else since our last write
    m_elapsed += dt;
    if (m_elapsed >= duration) {
        m_shaking = false;
        t.SetLocalPosition(m_rest);
        return;
    }
    m_written = m_rest + OffsetAt(m_elapsed);
    t.SetLocalPosition(m_written);
}

void CameraShake::ReturnToRest() {
    if (!m_shaking) return;
    m_shaking = false;
    // A position that differs from our last write was set elsewhere, so it stays.
    if (transform().localPosition() == m_written) transform().SetLocalPosition(m_rest);
}

}  // namespace reef
