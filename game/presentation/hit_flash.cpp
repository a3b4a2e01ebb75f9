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

// Each unit that can be hit carries one: 96 bytes (a class of the pool) on 64-bit builds.
static_assert(sizeof(void*) != 8 || sizeof(HitFlash) == 96);

void HitFlash::Flash() {
    if (!look) look = reef::FindOwnPictureInChildren(owner());
    if (!look) return;
    if (!flashing())
        m_shown = std::make_unique<Shown>(Shown{look->color(), look->transform().localPosition()});
    m_left = seconds;
    Apply(0.0f);
    if (!flashing()) m_shown.reset();  // a flash of no time is over as it starts
}

void HitFlash::Apply(float t) {
    const reef::Color tint = TintAt(t);
    Shown& s = *m_shown;
    s.writtenColor = {s.restColor.r * tint.r, s.restColor.g * tint.g, s.restColor.b * tint.b, s.restColor.a};
    s.writtenPlace = s.restPlace + JoltAt(t);
    look->SetColor(s.writtenColor);
    look->transform().SetLocalPosition(s.writtenPlace);
}

void HitFlash::End() {
    m_left = 0.0f;
    m_shown.reset();
}

void HitFlash::Restore() {
    if (look) {
        look->SetColor(m_shown->restColor);
        look->transform().SetLocalPosition(m_shown->restPlace);
    }
    End();
}

void HitFlash::OnUpdate() {
    if (!flashing()) return;
    if (!look) {
        End();
        return;
    }
    // What someone else set meanwhile (a burning unit's colour, a carried unit's place) is the new rest
    // the flash plays over.
    Shown& s = *m_shown;
    if (look->color() != s.writtenColor) s.restColor = look->color();
    if (look->transform().localPosition() != s.writtenPlace) s.restPlace = look->transform().localPosition();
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
    const Shown& s = *m_shown;
    if (look->color() == s.writtenColor) look->SetColor(s.restColor);
    if (look->transform().localPosition() == s.writtenPlace) look->transform().SetLocalPosition(s.restPlace);
    End();
}

}  // namespace tidekeep
