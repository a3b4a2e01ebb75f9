#include "engine/core/transform.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace reef {

// Every object has a transform: on a 64-bit build it is 144 bytes, no more (its children list is one
// pointer to a pool block; the world caches sit in the bytes a wider layout would round up to).
static_assert(sizeof(void*) != 8 || sizeof(Transform) <= 144, "a transform has grown past 144 bytes");

namespace {
float SafeInverse(float v) {
    return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v;
}
}  // namespace

// The kept values are compared bit for bit: nothing may sit between the floats.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Quat) == 4 * sizeof(float));

Vec3 Transform::LocalToWorld(Vec3 local) const {
    // Up the parents one by one, each turning the point out of its own space (a loop, not a call each).
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->m_parent) {
        Vec3 turned;
        if (!t->m_plain || !Quat::TurnByIdentityIfFinite(p, turned))
            turned = t->m_localRotation * Vec3::Scale(t->m_localScale, p);
        p = turned + t->m_localPosition;
    }
    return p;
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
    const Vec3 q = m_parent ? m_parent->WorldToLocal(world) : world;
    const Vec3 d = q - m_localPosition;
    if (Vec3 turned; m_plain && Quat::TurnByIdentityIfFinite(d, turned)) return turned;
    const Vec3 inv{SafeInverse(m_localScale.x), SafeInverse(m_localScale.y), SafeInverse(m_localScale.z)};
    return Vec3::Scale(inv, m_localRotation.Inverse() * d);
}

void Transform::ForgetBelow(uint8_t kinds) {
    m_known &= static_cast<uint8_t>(~kinds);
    NoteChange();
    for (Transform* c : m_children) c->Forget(kinds);
}

// Each value is worked out exactly as it always was (the position through the parents' LocalToWorld,
// not from the parent's kept position), so keeping it changes no result by a bit.
Vec3 Transform::WorkOutPosition() const {
    if (m_parent) {
        m_parent->position();  // the parent keeps its own first (see kPositionKnown)
        m_worldPosition = m_parent->LocalToWorld(m_localPosition);
    } else {
        m_worldPosition = m_localPosition;
    }
    m_known |= kPositionKnown;
    return m_worldPosition;
}

Quat Transform::WorkOutRotation() const {
    m_worldRotation = m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
    m_known |= kRotationKnown;
    return m_worldRotation;
}

Vec3 Transform::WorkOutScale() const {
    m_worldScale = m_parent ? Vec3::Scale(m_parent->worldScale(), m_localScale) : m_localScale;
    m_known |= kScaleKnown;
    return m_worldScale;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(m_parent ? m_parent->WorldToLocal(worldPosition) : worldPosition);
}

void Transform::SetRotation(Quat worldRotation) {
    if (!m_parent) {
        SetLocalRotation(worldRotation);
        return;
    }
    // Under a parent that is not turned in the world (a cannon's barrel under its base), the inverse is
    // the identity's, {-0, -0, -0, 1} to the bit, written in so that the product's steps by 1 fall away.
    const Quat turn = m_parent->rotation();
    SetLocalRotation(SameBits(turn, Quat::Identity()) ? Quat{-0.0f, -0.0f, -0.0f, 1.0f} * worldRotation
                                                      : turn.Inverse() * worldRotation);
}

bool Transform::IsDescendantOf(const Transform& ancestor) const {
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
        if (c->owner().name() == name) return c;
    return nullptr;
}

void Transform::RemoveChild(Transform* child) {
    m_children.erase(child);
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == m_parent) return;
    if (parent && parent->IsDescendantOf(*this)) {
        owner().world().host().ReportError("SetParent: " + owner().name() +
                                           " cannot become a child of its own descendant " +
                                           parent->owner().name());
        return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 ws = worldScale();
    if (m_parent) owner().world().NoteHierarchyChange(owner());  // where it stands before the move
    if (m_parent) m_parent->RemoveChild(this);
    m_parent = parent;
    NoteChange();
    if (parent) parent->m_children.push_back(this);
    Forget(kAllKnown);
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->worldScale() : Vec3::One();
        SetLocalScale({ws.x * SafeInverse(ps.x), ws.y * SafeInverse(ps.y), ws.z * SafeInverse(ps.z)});
    }
    owner().world().OnParentChanged(owner());
}

void Transform::UnparentChildren() {
    const std::vector<Transform*> kids(m_children.begin(), m_children.end());
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace reef
