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
#include "engine/core/offset_memo.h"

namespace reef {

namespace detail {
/// A part of a whole object: the whole's class (typeid) and where in it the part lies (two parts of one
/// type never share an address).
struct ObjectPart {
    const std::type_info* type = nullptr;
    ptrdiff_t at = 0;
    bool operator==(const ObjectPart&) const = default;
};
inline uint64_t MemoHome(const ObjectPart& part) {
    return reinterpret_cast<uintptr_t>(part.type) ^ static_cast<uintptr_t>(part.at);
}
/// What dynamic_cast answered for a cross cast from a part of an object to the Object in it: the offset
/// of the Object from the whole object's start.
using ObjectPartMemo = OffsetMemo<Object, ObjectPart>;

/// The cross cast of AsObject the first time for its class and part: dynamic_cast, whose answer is noted.
template <class T>
[[gnu::noinline]] const Object* AsObjectFirstTime(const T* p, const std::type_info* type, const char* whole) {
    const Object* o = dynamic_cast<const Object*>(p);
    ObjectPartMemo::Note({type, reinterpret_cast<const char*>(p) - whole},
                         o ? reinterpret_cast<const char*>(o) - whole : ObjectPartMemo::kNotA);
    return o;
}

template <class T>
const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p);
    } else {
        // An interface implemented by a component: the same answer as dynamic_cast<const Object*>.
        if (!p) return nullptr;
        const std::type_info* type = &typeid(*p);
        const char* whole = static_cast<const char*>(dynamic_cast<const void*>(p));
        ptrdiff_t offset = 0;
        if (ObjectPartMemo::Find({type, reinterpret_cast<const char*>(p) - whole}, offset))
            return offset == ObjectPartMemo::kNotA ? nullptr
                                                   : reinterpret_cast<const Object*>(whole + offset);
        return AsObjectFirstTime(p, type, whole);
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
