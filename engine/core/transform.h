// reef::Transform: position, rotation and scale of an object, relative to its parent, and the hierarchy.
// Every GameObject has exactly one, made with it. 2D code uses x and y and the rotation about z.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {

class Transform final : public Component {
  public:
    Transform() = default;

    // --- local values (relative to the parent) ------------------------------------------------
    // A set to the very bits already held forgets nothing: the kept world values follow from the same
    // local values as before. Any other bits (-0 for +0, another NaN) count as a change.
    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        if (SameBits(p, m_localPosition)) return;
        m_localPosition = p;
        NoteChange();
        Forget(kPositionKnown);
    }
    Quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q) {
        if (SameBits(q, m_localRotation)) return;
        m_localRotation = q;
        NotePlain();
        NoteChange();
        ForgetOwnAndBelow(kRotationKnown, kPositionKnown | kRotationKnown);
    }
    /// Local scale; a negative y mirrors the object and its children vertically.
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        if (SameBits(s, m_localScale)) return;
        m_localScale = s;
        NotePlain();
        NoteChange();
        ForgetOwnAndBelow(kScaleKnown, kPositionKnown | kScaleKnown);
    }
    /// SetLocalRotation(q) then SetLocalScale(s), with the same values and world values as after the two,
    /// in one walk of the descendants. Made for a pose written every frame: it does not look for the bits
    /// already held, it forgets both.
    void SetLocalRotationAndScale(Quat q, Vec3 s) {
        m_localRotation = q;
        m_localScale = s;
        NotePlain();
        NoteChange();
        ForgetOwnAndBelow(kRotationKnown | kScaleKnown, kAllKnown);
    }
    /// Local Euler angles in degrees (z first, then x, then y).
    Vec3 localEulerDegrees() const { return m_localRotation.Euler(); }
    void SetLocalEulerDegrees(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

    // --- world values -------------------------------------------------------------------------
    // The world position, rotation and scale are kept once worked out, until this transform or one of
    // its parents changes: reading them again costs about what reading a local value does.
    Vec3 position() const { return (m_known & kPositionKnown) ? m_worldPosition : WorkOutPosition(); }
    void SetPosition(Vec3 worldPosition);
    Quat rotation() const { return (m_known & kRotationKnown) ? m_worldRotation : WorkOutRotation(); }
    void SetRotation(Quat worldRotation);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerDegrees() const { return rotation().Euler(); }
    void SetEulerDegrees(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    /// The world scale, as far as a scale can describe it (exact without rotated non-uniform parents).
    Vec3 worldScale() const { return (m_known & kScaleKnown) ? m_worldScale : WorkOutScale(); }
    /// A point in this transform's local space to world space, and back.
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;
    /// This transform's up axis (local +y) in world space.
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    /// Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// Turns about the local z axis by `degrees`.
    void RotateZ(float degrees) { SetLocalRotation(m_localRotation * Quat::FromZ(degrees)); }

    // --- hierarchy ----------------------------------------------------------------------------
    Transform* parent() const { return m_parent; }
    /// Moves this object under `parent` (null: to the root). With `keepWorldPosition` the object keeps
    /// its world position, rotation and scale; without, its local values stay and the world ones follow
    /// the new parent. A parent inside this object's own subtree is refused (logged).
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    /// The direct children in the order they came under this one. A walk over it holds until a child
    /// comes or goes (copy it to a list first to change the hierarchy while walking it).
    const PooledList<Transform>& children() const { return m_children; }
    int numChildren() const { return static_cast<int>(m_children.size()); }
    /// The child at `index`; throws std::out_of_range past the children.
    Transform* Child(int index) const {
        if (index < 0 || static_cast<uint32_t>(index) >= m_children.size())
            throw std::out_of_range("Transform::Child: no child at that index");
        return m_children[static_cast<size_t>(index)];
    }
    /// Detaches every child to the root, keeping world positions.
    void UnparentChildren();
    bool IsDescendantOf(const Transform& ancestor) const;
    /// The topmost ancestor (this transform for a root).
    Transform& root();
    /// The first direct child named `name`, or null.
    Transform* Find(std::string_view name) const;

    // --- change marks -------------------------------------------------------------------------
    // A transform is stamped with the current change mark (one count for the whole process) when it is
    // made, when its local values or its parent change (a write of the very bits already held stamps
    // nothing: it changes no world value), and when a parent's change makes it forget its kept world
    // values. Whoever works out something from a transform and its parents (a collider's placement)
    // takes a mark when it reads them; every later stamp is past it. Then UnchangedSince(mark) says that
    // nothing that places this transform in the world changed since, provided TracksParents() held when
    // the mark was taken: a root has no parents to change, and a transform that keeps its world position
    // is reached by every change above it (a value is kept only while the parent keeps its own).
    // The count wraps and is compared as such: a mark is good for 2^31 marks taken after it (whoever
    // keeps one takes a new one while it holds, as each physics step does); a stamp from 2^31 marks
    // before only makes UnchangedSince false.
    static uint32_t TakeChangeMark() { return s_changeMark++; }
    bool TracksParents() const { return !m_parent || (m_known & kPositionKnown); }
    bool UnchangedSince(uint32_t mark) const { return static_cast<int32_t>(m_changed - mark) <= 0; }

  private:
    friend class World;
    void RemoveChild(Transform* child);

    // Which world values are kept. A value is kept only while its parent's same value is kept too, so
    // that forgetting can stop at the first transform that keeps none of them.
    static constexpr uint8_t kPositionKnown = 1, kRotationKnown = 2, kScaleKnown = 4;
    static constexpr uint8_t kAllKnown = kPositionKnown | kRotationKnown | kScaleKnown;
    /// Forgets the given world values here and in every descendant that keeps them.
    void Forget(uint8_t kinds) {
        if (m_known & kinds) ForgetBelow(kinds);
    }
    void ForgetBelow(uint8_t kinds);
    /// Forgets `own` here and `below` (which holds `own`) in every descendant: a transform's own world
    /// position does not follow from its own rotation or scale, only its children's positions do.
    void ForgetOwnAndBelow(uint8_t own, uint8_t below) {
        if (!(m_known & below)) return;  // then no descendant keeps any of them either
        m_known &= static_cast<uint8_t>(~own);
        for (Transform* c : m_children) c->Forget(below);
    }
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        static_assert(std::is_same_v<T, Vec3> || std::is_same_v<T, Quat>);  // floats only, no padding
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    /// m_plain follows the local rotation and scale: set wherever either is written.
    void NotePlain() {
        m_plain = SameBits(m_localRotation, Quat::Identity()) && SameBits(m_localScale, Vec3::One());
    }
    Vec3 WorkOutPosition() const;
    Quat WorkOutRotation() const;
    Vec3 WorkOutScale() const;
    void NoteChange() { m_changed = s_changeMark; }

    // First, so that it takes a byte left over after the component's flags.
    mutable uint8_t m_known = 0;
    // The local rotation holds the bits of Quat::Identity() and the local scale those of Vec3::One(), so
    // that turning a finite point into or out of this transform's space is the point itself, worked out
    // in fewer steps (Quat::TurnByIdentity; a scale of one, and its inverse 1 / 1, multiplies by 1).
    bool m_plain = true;
    Vec3 m_localPosition{};
    Quat m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
    uint32_t m_changed = s_changeMark;  // the change mark of the last write (in the bytes before m_parent)
    Transform* m_parent = nullptr;
    PooledList<Transform> m_children;  // one pointer here, the list itself in a pool block
    mutable Vec3 m_worldPosition{};
    mutable Quat m_worldRotation{};
    mutable Vec3 m_worldScale{1, 1, 1};
    static inline uint32_t s_changeMark = 1;  // what a write stamps now
};

}  // namespace reef

#include "engine/core/game_object.h"

namespace reef {

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInTree) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* child : m_transform->children())
        if (T* t = child->owner().FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindInParents() const {
    for (const GameObject* g = this; g;) {
        if (T* t = g->Get<T>()) return t;
        Transform* p = g->m_transform->parent();
        g = p ? &p->owner() : nullptr;
    }
    return nullptr;
}

template <class T>
T* GameObject::As(Component* c) {
    return detail::CastByKey<T>(c, c->m_typeKey);
}

template <class T>
T* Component::Get() const {
    return m_owner->Get<T>();
}

}  // namespace reef
