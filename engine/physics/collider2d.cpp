#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"

namespace reef {
namespace {
// Creation order across the process: only the relative order matters, so one counter serves every engine.
uint64_t g_nextSerial = 1;

bool IsFinite(float v) {
    return std::isfinite(v);
}
}  // namespace

Collider2D::Collider2D(ShapeKind kind, Vec2 localExtent)
    : m_localExtent(localExtent), m_kind(kind), m_serial(g_nextSerial++) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has taken the body already; this covers a collider torn down some other way.
    if (m_physics) m_physics->Detach(*this, Physics2D::DetachMode::Silent);
}

void Collider2D::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    m_filterDirty = true;
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!mathf::IsFinite(offset)) {
        RefuseValue(Refused::Offset, "offset");
        return;
    }
    m_offset = offset;
}

void Collider2D::SetLocalExtent(Vec2 extent) {
    m_localExtent = extent;
}

void Collider2D::RefuseValue(Refused kind, const char* what) {
    const auto bit = static_cast<uint8_t>(kind);
    if (m_refused & bit) return;
    m_refused |= bit;
    if (kind == Refused::Placement) {
        engine().log().Warn(
            "Collider2D on \"{}\": its position, rotation or scale is not finite; the collider "
            "stays at its last good place",
            gameObject().name());
    } else {
        engine().log().Warn("Collider2D on \"{}\": a {} that is not finite was refused; the old value stays",
                            gameObject().name(), what);
    }
}

void Collider2D::OnEnable() {
    m_transform = &transform();
    engine().physics().Attach(*this);
}

void Collider2D::OnDisable() {
    if (!m_physics) return;
    // OnDisable comes from one of three places: the collider switched off (enabled() is false), its object
    // hidden (no longer active), or its object being destroyed (neither, since destruction keeps both).
    const bool onlyTheCollider = !enabled() && gameObject().activeInHierarchy();
    m_physics->Detach(
        *this, onlyTheCollider ? Physics2D::DetachMode::ExitToBoth : Physics2D::DetachMode::ExitToOthersOnly);
}

bool Collider2D::ComputePlacement(Placement& out, Quat& rotation) {
    const Transform& t = *m_transform;
    const bool hasOffset = m_offset.x != 0.0f || m_offset.y != 0.0f;
    Vec3 centre;
    Vec3 scale;
    Quat rot;
    if (!t.parent()) {
        // The common case, kept free of the hierarchy walk.
        centre = t.localPosition();
        scale = t.localScale();
        rot = t.localRotation();
        if (hasOffset) centre += rot * Vec3::Scale(scale, Vec3(m_offset));
    } else {
        scale = t.lossyScale();
        rot = t.rotation();
        centre = hasOffset ? t.TransformPoint(Vec3(m_offset)) : t.position();
    }
    Placement p;
    p.x = centre.x;
    p.y = centre.y;
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (m_kind == ShapeKind::Circle) {
        p.ex = p.ey = m_localExtent.x * std::max(sx, sy);
    } else {
        p.ex = m_localExtent.x * sx;
        p.ey = m_localExtent.y * sy;
        p.angle = (m_placedOnce && rot == m_placedRotation) ? m_placed.angle : rot.ZAngle() * kDegToRad;
    }
    if (!IsFinite(p.x) || !IsFinite(p.y) || !IsFinite(p.ex) || !IsFinite(p.ey) || !IsFinite(p.angle)) {
        RefuseValue(Refused::Placement, "placement");
        return false;
    }
    out = p;
    rotation = rot;
    return true;
}

bool Collider2D::QueryPlacement(Placement& out) {
    Quat rot;
    if (ComputePlacement(out, rot)) return true;
    if (!m_placedOnce) return false;
    out = m_placed;
    return true;
}

}  // namespace reef
