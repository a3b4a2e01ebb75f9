#include "engine/render/swim_cycle.h"

#include <cmath>

#include "engine/core/transform.h"

namespace reef {

void SwimCycle::SetPhase(float phase) {
    const float wrapped = phase - std::floor(phase);
    m_phase = std::isfinite(wrapped) ? wrapped : 0.0f;
}

void SwimCycle::React(Animator& animator, float dt) {
    (void)animator;
    Transform& t = transform();
    if (!m_started) {
        m_started = true;
        m_restRotation = t.localRotation();
        m_restScale = t.localScale();
    } else {
        // Set by someone else since our last write: that is the new rest.
        if (t.localRotation() != m_writtenRotation) m_restRotation = t.localRotation();
        if (t.localScale() != m_writtenScale) m_restScale = t.localScale();
    }
    SetPhase(m_phase + dt * cyclesPerSecond);
    const float angle = 2.0f * kPi * m_phase;
    const float stretch = squash * std::sin(2.0f * angle);
    m_writtenRotation = m_restRotation * Quat::FromZ(swayDegrees * std::sin(angle));
    m_writtenScale = {m_restScale.x * (1.0f + stretch), m_restScale.y * (1.0f - stretch), m_restScale.z};
    t.SetLocalRotation(m_writtenRotation);
    t.SetLocalScale(m_writtenScale);
}

void SwimCycle::ReturnToRest() {
    if (!m_started) return;
    m_started = false;
    Transform& t = transform();
    if (t.localRotation() == m_writtenRotation) t.SetLocalRotation(m_restRotation);
    if (t.localScale() == m_writtenScale) t.SetLocalScale(m_restScale);
}

}  // namespace reef
