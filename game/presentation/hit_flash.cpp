#include "game/presentation/hit_flash.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tidekeep {

reef::Color HitFlash::TintAt(float t) const {
    if (!(seconds > 0.0f) || t >= seconds || t < 0.0f) return reef::Color::White();
    const float strength = 1.0f - t / seconds;
    return reef::Color::Lerp(reef::Color::White(), flashColor, strength);
}

reef::Vec3 HitFlash::JoltAt(float t) const {
    if (!(seconds > 0.0f) || t >= seconds || t < 0.0f) return {};
    const float left = 1.0f - t / seconds;
    const float phase = 2.0f * reef::kPi * frequency * t;
    return {jolt * left * std::sin(phase), 0.5f * jolt * left * std::sin(phase * 1.3f + 1.0f), 0.0f};
}

void HitFlash::Flash() {
    if (!look) look = reef::FindOwnPictureInChildren(owner());
    if (!look) return;
    if (!flashing()) {
        m_restColor = look->color();
        m_restPlace = look->transform().localPosition();
    }
    m_left = seconds;
    Apply(0.0f);
}

void HitFlash::Apply(float t) {
    const reef::Color tint = TintAt(t);
    m_writtenColor = {m_restColor.r * tint.r, m_restColor.g * tint.g, m_restColor.b * tint.b, m_restColor.a};
    m_writtenPlace = m_restPlace + JoltAt(t);
    look->SetColor(m_writtenColor);
    look->transform().SetLocalPosition(m_writtenPlace);
}

void HitFlash::Restore() {
    m_left = 0.0f;
    if (!look) return;
    look->SetColor(m_restColor);
    look->transform().SetLocalPosition(m_restPlace);
}

void HitFlash::OnUpdate() {
    if (!flashing()) return;
    if (!look) {
        m_left = 0.0f;
        return;
    }
    // What someone else set meanwhile (a burning unit's colour, a carried unit's place) is the new rest
    // the flash plays over.
    if (look->color() != m_writtenColor) m_restColor = look->color();
    if (look->transform().localPosition() != m_writtenPlace) m_restPlace = look->transform().localPosition();
    m_left -= engine().time().DeltaTime();
    if (m_left <= 0.0f) {
        Restore();
        return;
    }
    Apply(seconds - m_left);
}

void HitFlash::OnDisable() {
    if (!flashing() || !look) return;
    // Only what the flash itself wrote is taken back.
    if (look->color() == m_writtenColor) look->SetColor(m_restColor);
    if (look->transform().localPosition() == m_writtenPlace) look->transform().SetLocalPosition(m_restPlace);
    m_left = 0.0f;
}

}  // namespace tidekeep
