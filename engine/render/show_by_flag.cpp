/*
 * Eases an object's local position, scale and sprite alpha between a rest pose and a hidden pose
 * as an animator flag changes. The first React captures the rest pose and takes up the flag's
 * state at once; later ones fold outside edits into the rest pose before they advance the ease and
 * write. The last written values are kept, since a difference from them is what reveals an edit by
 * other code. After ReturnToRest the next React captures afresh.
 */
#include "engine/render/show_by_flag.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace reef {
namespace {
float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
}  // namespace

float ShowByFlag::ScaleFactor(int axis, float value) const {
    const float hidden = Axis(hiddenScale, axis);
    return hidden + (1.0f - hidden) * value;
}

float ShowByFlag::AlphaFactor(float value) const {
    // Only alpha clamps the value: an overshooting curve may take position and scale past the rest
    // pose, but not the fade.
    return hiddenAlpha + (1.0f - hiddenAlpha) * math::ClampUnit(value);
}

void ShowByFlag::CaptureRest() {
    m_restPosition = transform().localPosition();
    m_restScale = transform().localScale();
    if (const SpriteRenderer* sr = Get<SpriteRenderer>()) m_restAlpha = sr->color().a;
}

void ShowByFlag::AdoptOutsideChanges() {
    // Someone else moved, scaled or faded the object since our last write: keep their change by working
    // out the rest pose that gives it at the current visibility.
    Transform& t = transform();
    // With an offset of 1 in y and visibility 0.25, an object found at y 5 gets a rest y of 4.25,
    // and Apply adds the 0.75 back.
    if (t.localPosition() != m_writtenPosition)
        m_restPosition = t.localPosition() - hiddenOffset * (1.0f - m_value);
    const Vec3 s = t.localScale();
    if (s != m_writtenScale) {
        const float fx = ScaleFactor(0, m_value), fy = ScaleFactor(1, m_value), fz = ScaleFactor(2, m_value);
        // At a factor of zero the scale says nothing about the rest value, so the old one stays
        // and nothing is divided by zero.
        if (fx != 0.0f) m_restScale.x = s.x / fx;
        if (fy != 0.0f) m_restScale.y = s.y / fy;
        if (fz != 0.0f) m_restScale.z = s.z / fz;
    }
    if (const SpriteRenderer* sr = Get<SpriteRenderer>()) {
        const float f = AlphaFactor(m_value);
        if (sr->color().a != m_writtenAlpha && f != 0.0f) m_restAlpha = sr->color().a / f;
    }
}

void ShowByFlag::Apply() {
    Transform& t = transform();
    if (m_value == 1.0f) {
        // Fully shown is the rest pose itself, not a product that may round.
        m_writtenPosition = m_restPosition;
        m_writtenScale = m_restScale;
        m_writtenAlpha = m_restAlpha;
    } else {
        m_writtenPosition = m_restPosition + hiddenOffset * (1.0f - m_value);
        m_writtenScale = {m_restScale.x * ScaleFactor(0, m_value), m_restScale.y * ScaleFactor(1, m_value),
                          m_restScale.z * ScaleFactor(2, m_value)};
        m_writtenAlpha = m_restAlpha * AlphaFactor(m_value);
    }
    t.SetLocalPosition(m_writtenPosition);
    t.SetLocalScale(m_writtenScale);
    if (SpriteRenderer* sr = Get<SpriteRenderer>()) sr->SetColor(sr->color().WithAlpha(m_writtenAlpha));
    if (onVisibility) onVisibility(m_value);
}

void ShowByFlag::React(Animator& animator, float dt) {
    const bool want = animator.GetFlag(flag);
    if (!m_started) {
        m_started = true;
        CaptureRest();
        m_target = want;
        m_value = want ? 1.0f : 0.0f;
        m_from = m_value;
        m_progress = 1.0f;
        Apply();
        return;
    }
    AdoptOutsideChanges();
    if (want != m_target) {
        m_target = want;
        m_from = m_value;
        m_progress = 0.0f;
    }
    if (m_progress >= 1.0f) return;
    const float to = m_target ? 1.0f : 0.0f;
    // The time shrinks with the distance left: hiding from 0.4 with hideSeconds 0.25 takes 0.1 s.
    // A length of zero ends the ease in this step.
    const float length = (m_target ? showSeconds : hideSeconds) * std::fabs(to - m_from);
    m_progress = length > 0.0f ? std::fmin(1.0f, m_progress + dt / length) : 1.0f;
    m_value = m_progress >= 1.0f
                  ? to
                  : m_from + (to - m_from) * Evaluate(m_target ? showEase : hideEase, m_progress);
    Apply();
}

void ShowByFlag::ReturnToRest() {
    if (!m_started) return;
    m_started = false;  // a later enable starts again from the flag, without animation
    Transform& t = transform();
    // Each property goes back only while it holds the last written value; one changed since by
    // other code is left.
    if (t.localPosition() == m_writtenPosition) t.SetLocalPosition(m_restPosition);
    if (t.localScale() == m_writtenScale) t.SetLocalScale(m_restScale);
    if (SpriteRenderer* sr = Get<SpriteRenderer>())
        if (sr->color().a == m_writtenAlpha) sr->SetColor(sr->color().WithAlpha(m_restAlpha));
}

}  // namespace reef
