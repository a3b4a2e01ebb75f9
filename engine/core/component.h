// reef::Component: the base of every behaviour. A component lives on one GameObject and overrides the
// hooks it needs; the engine calls them in the order of the frame (see engine.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/offset_memo.h"
#include "engine/core/pool.h"
#include "engine/core/routine.h"

namespace reef {

class Collider2D;
class Engine;
class GameObject;
class Transform;
class World;

namespace detail {
/// What dynamic_cast answered for a component class (by type key) and a T: a class is a T or not for good,
/// and where its T lies within it is the same in every object of it, so asking again is a few comparisons
/// instead of a dynamic_cast (whose type-name comparisons made up most of a walk of the UI). The offset is
/// where the T lies from the component's start.
template <class T>
using CastMemo = OffsetMemo<T, const void*>;

/// CastByKey's way for a class not yet in the memo (or a key of null): dynamic_cast, whose answer is
/// noted. Out of line, so that the memo's answer is a short path with nothing to save and restore.
template <class T, class C>
[[gnu::noinline]] T* CastByKeyFirstTime(C* c, const void* key) {
    using Plain = std::remove_cv_t<T>;
    using Bytes = std::conditional_t<std::is_const_v<C>, const char, char>;
    T* t = dynamic_cast<T*>(c);
    if (key)
        CastMemo<Plain>::Note(
            key, t ? reinterpret_cast<Bytes*>(t) - reinterpret_cast<Bytes*>(c) : CastMemo<Plain>::kNotA);
    return t;
}

/// `c` (a component made as the class whose key is `key`, or a key of null when not known) as a T, or
/// null. The same answer as dynamic_cast, which is asked at most once per class.
template <class T, class C>
T* CastByKey(C* c, const void* key) {
    using Plain = std::remove_cv_t<T>;
    using Bytes = std::conditional_t<std::is_const_v<C>, const char, char>;
    if constexpr (std::is_final_v<Plain>) {
        return key == TypeKey<Plain>() ? static_cast<T*>(c) : nullptr;
    } else {
        if constexpr (std::is_base_of_v<std::remove_cv_t<C>, Plain>)
            if (key == TypeKey<Plain>()) return static_cast<T*>(c);
        ptrdiff_t offset = 0;
        if (key && CastMemo<Plain>::Find(key, offset))
            return offset == CastMemo<Plain>::kNotA
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<Bytes*>(c) + offset);
        return CastByKeyFirstTime<T>(c, key);
    }
}
}  // namespace detail

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    // Components come from the engine's pool, so that the update loop walks memory in order.
    static void* operator new(size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, size_t size) noexcept { detail::PoolFree(p, size); }

    /// The object this component lives on.
    GameObject& owner() const { return *m_owner; }
    /// The object's transform (defined inline with GameObject: asked on nearly every update).
    inline Transform& transform() const;
    /// The engine that runs this component (game code reaches every system through it).
    inline Engine& engine() const;
    /// The engine's system of type S (Log, Time, Physics2D, Ui...), for the engine's own subsystems,
    /// which do not see the Engine class; throws std::logic_error when the engine has none of type S.
    template <class S>
    S& System() const;

    /// Whether the component itself is switched on (its object may still be inactive).
    bool enabled() const { return m_enabled; }
    /// Switches the component on or off; sends OnEnable/OnDisable when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    inline bool IsRunning() const;
    /// OnStart has run.
    bool HasStarted() const { return m_started; }
    /// OnEnable has been sent and OnDisable not since: the component takes part in event callbacks
    /// (a component of an object that is being destroyed stops once its OnDisable has run).
    bool IsLive() const { return m_enableSent; }

    /// The first component of type T (a class or an interface) on the same object, or null.
    template <class T>
    T* Get() const;
    /// This component as a T (its own class, a base of it or an interface it implements), or null.
    template <class T>
    T* As() {
        return detail::CastByKey<T>(this, m_typeKey);
    }
    template <class T>
    const T* As() const {
        return detail::CastByKey<const T>(this, m_typeKey);
    }

    // --- timed sequences and delayed calls (run by engine/time/scheduler.h) -------------------
    /// Starts a sequence owned by this component; its first step runs now, inside this call.
    /// It stops when this component's object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one sequence of this component where it stands.
    void StopRoutine(RoutineHandle handle);
    /// Stops every sequence of this component where it stands.
    void StopAllRoutines();
    /// Calls `fn` after `seconds` of scaled game time (0: next frame), unless this component is
    /// destroyed first.
    void CallAfter(std::function<void()> fn, float seconds);

    // --- hooks -------------------------------------------------------------------------------
    /// At creation, after the whole new tree (a template's or the scene's) is built.
    virtual void OnCreate() {}
    /// Once, before the component's first frame (only while enabled and active).
    virtual void OnStart() {}
    /// Every frame while enabled and active, in creation order. A class whose update hands over to this
    /// one (the base's, which does nothing) leaves the world's update list for good there and then.
    virtual void OnUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// When the object is destroyed, at the end of the frame; handles to it are still valid here.
    virtual void OnDestroy() {}
    /// 2D trigger contact with another collider, delivered after the physics step.
    virtual void OnTriggerEnter(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit(Collider2D& other) { (void)other; }
    /// The pointer entered, left or pressed this object's collider (no UI element above it).
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}

  protected:
    // --- set-up checks, for OnCreate (defined in engine/core/require.h) -------------------------
    /// Throws SetupError naming this object, this component and `field` unless `value` is set (a
    /// handle, template, clip or pointer), or, for a list, unless it has elements and every one is set.
    template <class T>
    void Require(const T& value, std::string_view field) const;
    /// As Require, for a list that must hold exactly `count` elements, every one set.
    template <class T, class A>
    void RequireCount(const std::vector<T, A>& list, size_t count, std::string_view field) const;
    /// Throws SetupError naming `field` and `problem` (what is wrong with it) unless `ok`.
    void RequireThat(bool ok, std::string_view field, std::string_view problem) const;
    /// Throws SetupError naming `field` and `problem`.
    [[noreturn]] void RequireFailed(std::string_view field, std::string_view problem) const;

  private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    friend class Physics2D;

    // Every object's transform and every behaviour is a component, so the few bytes here are paid
    // many times over: the flags are one bit each, and a class built on Component may put its first
    // small fields in the bytes after them.
    GameObject* m_owner = nullptr;
    const void* m_typeKey = nullptr;  // the exact type it was made as (detail::TypeKey), set by Add
    int32_t m_updateIndex = -1;       // slot in the world's update list, -1 when not listed
    int32_t m_routineCount = 0;       // sequences and delayed calls this component owns
    bool m_enabled : 1 = true;
    bool m_created : 1 = false;  // OnCreate has run
    bool m_started : 1 = false;  // OnStart has run
    bool m_startQueued : 1 = false;
    bool m_enableSent : 1 = false;  // OnEnable sent and no OnDisable since
    bool m_destroyed : 1 = false;   // OnDestroy has run
    // Set when its class has an OnUpdate of its own (GameObject::Add), so that it joins the update list;
    // cleared by the base OnUpdate, for a class whose update hands over to it (which then leaves the list).
    bool m_wantsUpdate : 1 = true;
    bool m_ownerActive : 1 = true;  // copy of the object's activeInTree, read by the update loop
    // Which trigger hooks its class has of its own, one bit each for enter, stay and exit (set by
    // GameObject::Add): the physics delivery passes over a component whose hook would be the empty one.
    uint8_t m_triggerHooks = 7;
};

}  // namespace reef

// The templates above that reach the object are defined with the hierarchy.
#include "engine/core/transform.h"
