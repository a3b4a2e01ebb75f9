// reef::World: the store of every live object and the life cycle of objects and components: creation
// (OnCreate after the whole new tree exists, then OnEnable), start, update in creation order, show and
// hide, destruction at the end of the frame, and the finds.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/hierarchy_watcher.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system_table.h"
#include "engine/core/template.h"
#include "engine/core/world_host.h"

namespace reef {

class Engine;

class World {
  public:
    /// A world run by `engine`, which fills in `host` (both outlive the world).
    World(Engine& engine, WorldHost& host);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The engine that runs this world (core knows it by name only).
    Engine& engine() const { return m_engine; }
    /// The clock, sequences and log of the engine, as core sees them.
    WorldHost& host() const { return m_host; }
    /// The engine's systems by type (see Component::System).
    SystemTable& systems() { return m_systems; }
    const SystemTable& systems() const { return m_systems; }

    /// A new, active, empty object at the root (or under `parent`, at local origin).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds `tpl` with the template's own transform values.
    Ref<GameObject> Instantiate(const Template& tpl);
    /// Builds `tpl` as a child of `parent`, keeping the template's local transform values.
    Ref<GameObject> Instantiate(const Template& tpl, Transform& parent);
    /// Builds `tpl` at a world position and rotation, optionally under `parent`.
    Ref<GameObject> Instantiate(const Template& tpl, Vec3 position, Quat rotation,
                                Transform* parent = nullptr);

    /// Destroys `obj` and its children at the end of the frame.
    void Destroy(GameObject& obj);
    /// Destroys `obj` after `seconds` of scaled game time (checked at the end of each frame).
    void Destroy(GameObject& obj, float seconds);
    /// Keeps `obj`'s root (and its tree) when a scene loads.
    void KeepAcrossSceneLoads(GameObject& obj);

    /// The first active object with `tag`, in creation order, or null.
    GameObject* FindTagged(std::string_view tag) const;
    /// Every active object with `tag`, in creation order.
    std::vector<GameObject*> FindAllTagged(std::string_view tag) const;
    /// The same objects as FindAllTagged, in `out` (whose contents it replaces); allocates nothing once
    /// `out` has room for them. A tag other than "Untagged" is answered from the world's list of the
    /// objects carrying it (kept up to date by creation, SetTag and destruction) without a walk of every
    /// object; an object's activity is read when asked.
    void FindAllTagged(std::string_view tag, std::vector<GameObject*>& out) const;
    /// The first active object named `name`, or null.
    GameObject* Find(std::string_view name) const;
    /// The first component of type T (a class or an interface) on an active object, in creation order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (GameObject* g : m_objects) {
            if (!g || (!includeInactive && !g->activeInTree())) continue;
            if (T* t = g->Get<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* g : m_objects) {
            if (!g || (!includeInactive && !g->activeInTree())) continue;
            for (T* t : g->GetAll<T>()) out.push_back(t);
        }
        return out;
    }
    /// Live objects (including those waiting for destruction).
    size_t ObjectCount() const { return m_liveCount; }
    /// Calls `fn` for every live object in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (GameObject* g : m_objects)
            if (g) fn(*g);
    }

    // --- the frame (called by the engine) -------------------------------------------------------
    /// Frame step 5, first half: OnStart for components that have not started.
    void RunStarts();
    /// Frame step 5, second half: OnUpdate for every started, enabled, active component.
    void RunUpdates();
    /// Frame step 7, first half: due delayed destructions, then every pending destruction.
    void ProcessDestroys(double now);
    /// Destroys every object not kept across scene loads, at once (with OnDisable/OnDestroy).
    void DestroyForSceneLoad();
    /// Destroys everything at once (engine shutdown).
    void DestroyAll();

    /// While a build scope is open, new components wait for it to close before OnCreate runs, so that
    /// OnCreate sees the whole new tree. Scopes nest; the outermost one runs the hooks (and throws what
    /// they throw, such as a SetupError). A scope left by an exception runs no hooks: the components of
    /// a failed build never take part.
    class BuildScope {
      public:
        explicit BuildScope(World& world);
        ~BuildScope() noexcept(false);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& m_world;
        int m_exceptionsAtStart;
    };

    // --- called by GameObject and Component -----------------------------------------------------
    void OnComponentAttached(Component& c);
    void OnActiveFlagChanged(GameObject& obj);
    void OnParentChanged(GameObject& obj);
    void OnComponentEnabledChanged(Component& c);
    /// `c`'s update handed over to the base's: it has none of its own, and leaves the update list.
    void OnUpdateHandedOver(Component& c);
    /// `obj`'s tag has changed from `oldTag` to its tag now.
    void OnTagChanged(GameObject& obj, std::string_view oldTag);

    /// The one watcher of hierarchy changes (null: none); it must outlive the world or be unset first.
    void SetHierarchyWatcher(HierarchyWatcher* watcher) { m_watcher = watcher; }
    /// Tells the watcher that `obj` changed shape (see HierarchyWatcher).
    void NoteHierarchyChange(const GameObject& obj) {
        if (m_watcher) m_watcher->OnHierarchyChanged(obj);
    }

    /// Components listed for updates (for benchmarks and tests).
    size_t UpdateListSize() const { return m_updates.size(); }

  private:
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    Ref<GameObject> Build(const Template& tpl, Transform* parent, const Vec3* position, const Quat* rotation);
    void RunCreateHooks();
    void SendEnable(Component& c);
    void SendDisable(Component& c);
    void QueueStart(Component& c);
    /// Brings `c`'s entry in m_updateRun up to date; called wherever its started, enabled, owner-active or
    /// destroyed flag changes.
    void NoteUpdateReady(Component& c);
    void RefreshActive(GameObject& obj);
    void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out);
    void DestroyNow(const std::vector<GameObject*>& roots);
    void CompactIfNeeded();
    /// The objects carrying `tag` (never "Untagged"), in creation order, or null when none ever has.
    const std::vector<GameObject*>* TaggedList(std::string_view tag) const;
    void AddToTagList(GameObject& obj);
    void RemoveFromTagList(GameObject& obj, std::string_view tag);

    Engine& m_engine;
    WorldHost& m_host;
    SystemTable m_systems;
    // Creation order; null where an object was deleted. The world owns what it lists: DestroyNow
    // deletes an object once it has left the list.
    std::vector<GameObject*> m_objects;
    size_t m_liveCount = 0;
    size_t m_deadSlots = 0;

    std::vector<Component*> m_updates;  // creation order; null where removed
    // Per entry of m_updates: the same component while it is to be updated (started, enabled, active and
    // not destroyed: NoteUpdateReady keeps it so), null otherwise. The update loop reads only this.
    std::vector<Component*> m_updateRun;
    size_t m_deadUpdates = 0;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Component>> m_startBatch;

    std::vector<Component*> m_pendingCreate;
    int m_buildDepth = 0;
    bool m_runningCreateHooks = false;

    std::vector<Ref<GameObject>> m_pendingDestroy;
    std::vector<DelayedDestroy> m_delayedDestroy;
    // The soonest `at` on m_delayedDestroy (infinity when none), lowered by every delayed Destroy and
    // worked out again by every walk of the list: before it, no entry is due and the walk is passed over.
    double m_delayedDue = kNoDelayedDue;
    static constexpr double kNoDelayedDue = std::numeric_limits<double>::infinity();
    HierarchyWatcher* m_watcher = nullptr;

    // Every tag but "Untagged" with the live objects carrying it, in creation order (active or not). An
    // object is on its tag's list from SetTag until it is taken out of m_objects.
    struct TagList {
        std::string tag;
        std::vector<GameObject*> objects;
    };
    std::vector<TagList> m_tagLists;

    // Room for the lists that creation hooks and destruction fill and empty within one call, lent out
    // while in use (Borrowed in world.cpp), so that building and destroying allocate no lists of their own.
    std::vector<Component*> m_spareBatch;
    std::vector<GameObject*> m_spareRoots;
    std::vector<GameObject*> m_spareAll;
    std::vector<GameObject*> m_spareTops;
};

template <class S>
S& Component::System() const {
    return m_owner->world().systems().Get<S>();
}

}  // namespace reef
