// reef::GameObject: a named thing in the world with a tag, a layer, an active flag, a transform and
// components. Objects are created by the World (directly, from templates, or by a scene) and owned by it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"

namespace reef {

class Collider2D;
class Component;
class Engine;
class Transform;
class World;

namespace detail {
/// A name some object has had: its text, and how many live objects have it now (GameObject::SetName).
struct KeptName {
    std::string text;
    mutable uint32_t users = 0;
};
/// How many names are kept now (for tests).
size_t KeptNameCount();
}  // namespace detail

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // Objects come from the engine's pool like their components: no allocator's header, and objects
    // made and destroyed in a battle reuse each other's room instead of leaving holes in the heap.
    static void* operator new(size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, size_t size) noexcept { detail::PoolFree(p, size); }

    const std::string& name() const { return m_name->text; }
    /// Renames the object. Objects of one name point at its one copy, kept while some object has it
    /// (and for a while after, for the next object of that name: what comes and goes keeps its copy).
    void SetName(std::string name);
    /// The tag every object starts with.
    static constexpr std::string_view kUntagged = "Untagged";
    const std::string& tag() const { return *m_tag; }
    /// Changes the tag (the world's finds by tag follow at once). Tags are a game's few words: every
    /// tag any object has had is kept once, for the life of the process, and objects point at it.
    void SetTag(std::string tag);
    bool HasTag(std::string_view tag) const { return *m_tag == tag; }
    /// The physics layer, 0 to 31; it is the object's collision category bit.
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    /// The object's own active flag (show/hide).
    bool activeFlag() const { return m_activeFlag; }
    /// Active itself and all its parents.
    bool activeInTree() const { return m_activeInTree; }
    /// Shows or hides the object and its children; sends OnEnable/OnDisable, and stops the sequences
    /// of components that become inactive.
    void SetActiveFlag(bool active);

    Transform& transform() const { return *m_transform; }
    Engine& engine() const;
    World& world() const { return *m_world; }

    /// Adds a component. Outside a template or scene build its OnCreate runs at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= detail::kPoolMaxAlign,
                      "components come from the pool, which aligns no further");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), detail::TypeKey<T>(), HasOwnUpdate<T>(), OwnTriggerHooks<T>());
        return ref;
    }
    /// The first component of type T (class or interface), or null. For a final class this is a
    /// comparison of type keys per component, no dynamic_cast.
    template <class T>
    T* Get() const {
        for (Component* c : m_components)
            if (T* t = As<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (T* t = As<T>(c)) out.push_back(t);
        return out;
    }
    /// The first T on this object or any descendant, depth first; inactive objects only if asked.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    /// The first T on this object or any ancestor.
    template <class T>
    T* FindInParents() const;
    /// The components in the order they were added, the transform first. Components are only ever added
    /// while the object lives: an index stays good when a hook adds one (a walk over it does not).
    const PooledList<Component>& components() const { return m_components; }

    /// Destroy has been asked for; the object goes at the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }
    /// Kept when a scene loads (roots only; children go with their root).
    bool SurvivesSceneLoad() const { return m_survivesLoad; }

  private:
    friend class World;
    friend class Transform;
    friend class Physics2D;
    GameObject(World& world, std::string name);
    /// Adds `component`, made as the type whose key is `typeKey`; `wantsUpdate`: that type (or a base
    /// between it and Component) has an OnUpdate of its own, so the component joins the update list;
    /// `triggerHooks`: which trigger hooks it has of its own (OwnTriggerHooks).
    void Attach(std::unique_ptr<Component> component, const void* typeKey, bool wantsUpdate,
                uint8_t triggerHooks);
    /// Whether T overrides Component::OnUpdate: otherwise `&T::OnUpdate` names Component's own.
    template <class T>
    static constexpr bool HasOwnUpdate() {
        return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    }
    /// Which of the trigger hooks T overrides: bit 0 enter, 1 stay, 2 exit. A collider's own are final
    /// and empty, so they count as none.
    template <class T>
    static constexpr uint8_t OwnTriggerHooks() {
        using Base = void (Component::*)(Collider2D&);
        using Collider = void (Collider2D::*)(Collider2D&);
        auto own = []<class H>(H) { return !std::is_same_v<H, Base> && !std::is_same_v<H, Collider>; };
        return static_cast<uint8_t>((own(&T::OnTriggerEnter) ? 1 : 0) | (own(&T::OnTriggerStay) ? 2 : 0) |
                                    (own(&T::OnTriggerExit) ? 4 : 0));
    }
    /// `c` as a T, or null. A component made as exactly T is one (its key says so); one made as another
    /// type can only be a T when T has subclasses, which dynamic_cast then tells (once per type that is
    /// not one: detail::CastByKey).
    template <class T>
    static T* As(Component* c);

    World* m_world;
    const detail::KeptName* m_name;  // the one copy of the name (see SetName)
    const std::string* m_tag;        // the one copy of the tag (see SetTag)
    int m_layer = 0;
    bool m_activeFlag = true;
    bool m_activeInTree = true;
    bool m_destroyRequested = false;
    bool m_survivesLoad = false;
    bool m_dying = false;        // being destroyed right now
    uint8_t m_triggerHooks = 0;  // every trigger hook any of its components has (their bits together)
    int32_t m_worldIndex = -1;
    Transform* m_transform = nullptr;    // also the first element of m_components
    PooledList<Component> m_components;  // owns them (one pointer here, the list in a pool block)
};

}  // namespace reef

// Transform completes the picture (and holds the templates that walk the hierarchy).
#include "engine/core/transform.h"

namespace reef {

// Here both classes are whole, whichever of the two headers came first.
inline Transform& Component::transform() const {
    return m_owner->transform();
}

inline Engine& Component::engine() const {
    return m_owner->engine();
}

inline bool Component::IsRunning() const {
    return m_enabled && m_owner && m_owner->activeInTree();
}

}  // namespace reef
