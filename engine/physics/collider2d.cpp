#include "engine/physics/collider2d.h"
#include "engine/app/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace reef {
namespace {
// Creation order across the process: only the relative order matters, so one counter serves every engine.
uint64_t g_nextSerial = 1;
}  // namespace

Collider2D::Collider2D(ShapeKind kind, Vec2 localExtent)
    : m_kind(kind), m_localExtent(localExtent), m_serial(g_nextSerial++) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has taken it out already; this covers a collider torn down some other way.
    if (m_physics) m_physics->Detach(*this, Physics2D::DetachMode::Silent);
}

void Collider2D::FireTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_physics) m_physics->OnTriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!math::IsFinite(offset)) {
        RefuseValue(Refused::Offset, "offset");
        return;
    }
    m_offset = offset;
    if (m_physics) m_physics->OnShapeChanged(*this);
}

void Collider2D::SetLocalExtent(Vec2 extent) {
    m_localExtent = extent;
    if (m_physics) m_physics->OnShapeChanged(*this);
}

void Collider2D::RefuseValue(Refused kind, const char* what) {
    const auto bit = static_cast<uint8_t>(kind);
    if (m_refused & bit) return;
    m_refused |= bit;
    if (kind == Refused::Placement) {
        System<Log>().Warn(
            "Collider2D on \"{}\": its position, rotation or scale is not finite; the collider "
            "stays at its last good place",
            owner().name());
    } else {
        System<Log>().Warn("Collider2D on \"{}\": a {} that is not finite was refused; the old value stays",
                           owner().name(), what);
    }
}

void Collider2D::OnEnable() {
    System<Physics2D>().Attach(*this);
}

void Collider2D::OnDisable() {
    if (!m_physics) return;
    // OnDisable comes from one of three places: the collider switched off (enabled() is false), its object
    // hidden (no longer active), or its object being destroyed (neither, since destruction keeps both).
    const bool onlyTheCollider = !enabled() && owner().activeInTree();
    m_physics->Detach(
        *this, onlyTheCollider ? Physics2D::DetachMode::ExitToBoth : Physics2D::DetachMode::ExitToOthersOnly);
}

}  // namespace reef
