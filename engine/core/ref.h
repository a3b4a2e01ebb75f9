// reef::Ref<T>: a weak handle to an object or component (or to an interface a component implements).
// It reads as empty once its target has been destroyed, which happens at the end of the frame in which
// destruction was asked for. Objects refer to each other only through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace reef {

namespace detail {
template <class T>
const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p);
    } else {
        return dynamic_cast<const Object*>(p);  // an interface implemented by a component
    }
}
template <class T>
T* FromObject(Object* o) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(o);
    } else {
        return dynamic_cast<T*>(o);
    }
}
[[noreturn]] void ThrowEmptyRef(const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}               // NOLINT: implicit, reads like a null pointer
    Ref(T* target) { Assign(target); }   // NOLINT: implicit on purpose
    Ref(T& target) { Assign(&target); }  // NOLINT
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
        Ref(const Ref<U>& other) {  // NOLINT: a handle to a derived type converts like a pointer
        Assign(static_cast<T*>(other.Get()));
        if (!other) {
            m_slot = other.Slot();
            m_generation = other.Generation();
        }
    }

    /// The target, or null once it is destroyed (or if the handle was never set).
    T* Get() const {
        Object* o = detail::LookupHandle(m_slot, m_generation);
        return o ? detail::FromObject<T>(o) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    /// Dereferences the target; an empty handle throws `EmptyRefError` (a set-up fault).
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() {
        m_slot = kNoSlot;
        m_generation = 0;
    }
    /// Same slot and generation: the same target, whether or not it still lives.
    bool operator==(const Ref& o) const { return m_slot == o.m_slot && m_generation == o.m_generation; }
    bool operator==(const T* p) const { return Get() == p; }
    /// Whether this is a handle to `o` as it is now (its slot and generation), without looking the handle
    /// up: a live object owns its slot and generation alone, and a handle to one that has gone never names
    /// a live one.
    bool Names(const Object& o) const {
        return m_slot == o.HandleSlot() && m_generation == o.HandleGeneration();
    }

    uint32_t Slot() const { return m_slot; }
    uint32_t Generation() const { return m_generation; }

  private:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

    void Assign(T* target) {
        if (!target) return;
        const Object* o = detail::AsObject(target);
        if (!o) return;
        m_slot = o->HandleSlot();
        m_generation = o->HandleGeneration();
    }
    T* Checked() const {
        T* p = Get();
        if (!p) detail::ThrowEmptyRef(typeid(T));
        return p;
    }

    uint32_t m_slot = kNoSlot;
    uint32_t m_generation = 0;
};

}  // namespace reef

template <class T>
struct std::hash<reef::Ref<T>> {
    size_t operator()(const reef::Ref<T>& r) const noexcept {
        return (static_cast<size_t>(r.Slot()) << 32) ^ r.Generation();
    }
};
