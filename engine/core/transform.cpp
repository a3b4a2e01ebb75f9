#include "engine/core/transform.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace reef {
namespace {
float SafeInverse(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 p = m_localRotation * Vec3::Scale(m_localScale, local) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 q = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec3 inv{SafeInverse(m_localScale.x), SafeInverse(m_localScale.y), SafeInverse(m_localScale.z)};
    return Vec3::Scale(inv, m_localRotation.Inverse() * (q - m_localPosition));
}

Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec3 worldPosition) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

void Transform::SetRotation(Quat worldRotation) {
    m_localRotation = m_parent ? m_parent->rotation().Inverse() * worldRotation : worldRotation;
}

Vec3 Transform::lossyScale() const {
    return m_parent ? Vec3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : m_children)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

void Transform::RemoveChild(Transform* child) { std::erase(m_children, child); }

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) {
        engine().log().Error("SetParent: {} cannot become a child of its own descendant {}", gameObject().name(),
                             parent->gameObject().name());
        return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (m_parent) m_parent->RemoveChild(this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        m_localScale = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                        worldScale.z * SafeInverse(ps.z)};
    }
    gameObject().world().OnParentChanged(gameObject());
}

void Transform::DetachChildren() {
    const std::vector<Transform*> kids = m_children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace reef
