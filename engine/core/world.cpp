#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/require.h"

namespace reef {
namespace {
constexpr double kTimeEpsilon = 1e-6;
// Objects carrying the tag every object starts with are on no tag list; finds for it walk them all.
constexpr std::string_view kUntagged = GameObject::kUntagged;

// A list lent by `spare` for the length of a call and handed back emptied, with its room, so that the
// next call allocates nothing. A call made while the list is out (a hook that builds or destroys at once)
// borrows an empty one; the roomier of the two is kept.
template <class T>
class Borrowed {
  public:
    explicit Borrowed(std::vector<T>& spare) : m_spare(spare), m_list(std::move(spare)) {
        spare.clear();
        m_list.clear();
    }
    ~Borrowed() {
        m_list.clear();
        if (m_list.capacity() > m_spare.capacity()) m_spare = std::move(m_list);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T>& operator*() { return m_list; }
    std::vector<T>* operator->() { return &m_list; }

  private:
    std::vector<T>& m_spare;
    std::vector<T> m_list;
};
}  // namespace

World::World(Engine& engine, WorldHost& host) : m_engine(engine), m_host(host) {}

World::~World() {
    DestroyAll();
    // Whatever destruction hooks kept making through every pass of DestroyAll goes as it stands.
    for (GameObject* g : m_objects) delete g;
}

// --- creation -------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& obj = *owned;
    obj.m_worldIndex = static_cast<int32_t>(m_objects.size());
    m_objects.push_back(&obj);
    owned.release();  // the world's list owns it now (deleted by DestroyNow)
    ++m_liveCount;
    if (parent) obj.transform().SetParent(parent, false);
    return obj;
}

World::BuildScope::BuildScope(World& world)
    : m_world(world), m_exceptionsAtStart(std::uncaught_exceptions()) {
    ++m_world.m_buildDepth;
}

World::BuildScope::~BuildScope() noexcept(false) {
    if (--m_world.m_buildDepth != 0) return;
    if (std::uncaught_exceptions() > m_exceptionsAtStart) {
        m_world.m_pendingCreate.clear();  // the build failed; its objects go with the failed load
        return;
    }
    m_world.RunCreateHooks();
}

Ref<GameObject> World::Build(const Template& tpl, Transform* parent, const Vec3* position,
                             const Quat* rotation) {
    if (!tpl || !tpl->build) throw std::logic_error("Instantiate: the template is missing (a set-up fault)");
    Ref<GameObject> ref;
    try {
        BuildScope scope(*this);
        GameObject& root = CreateObject(tpl->name);
        ref = Ref<GameObject>(root);
        tpl->build(root);
        if (parent) root.transform().SetParent(parent, false);
        if (position) root.transform().SetPosition(*position);
        if (rotation) root.transform().SetRotation(*rotation);
    } catch (SetupError& e) {
        e.AddWhere("template \"" + tpl->name + "\"");
        if (GameObject* root = ref.Get()) Destroy(*root);  // the half-built tree goes at the end of the frame
        throw;
    }
    return ref;
}

Ref<GameObject> World::Instantiate(const Template& tpl) {
    return Build(tpl, nullptr, nullptr, nullptr);
}

Ref<GameObject> World::Instantiate(const Template& tpl, Transform& parent) {
    return Build(tpl, &parent, nullptr, nullptr);
}

Ref<GameObject> World::Instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent) {
    return Build(tpl, parent, &position, &rotation);
}

void World::OnComponentAttached(Component& c) {
    // A component without an update of its own never joins the update list.
    if (c.m_wantsUpdate) {
        c.m_updateIndex = static_cast<int32_t>(m_updates.size());
        m_updates.push_back(&c);
        m_updateRun.push_back(nullptr);  // not started yet
    }
    m_pendingCreate.push_back(&c);
    NoteHierarchyChange(c.owner());
    if (m_buildDepth == 0) RunCreateHooks();
}

void World::RunCreateHooks() {
    // Take the batch out first: a hook that adds components runs its own batch at once.
    Borrowed<Component*> batch(m_spareBatch);
    batch->swap(m_pendingCreate);
    for (Component* c : *batch) {
        c->m_created = true;
        c->OnCreate();
    }
    for (Component* c : *batch)
        if (!c->m_enableSent && !c->m_destroyed && c->IsRunning()) SendEnable(*c);
}

// --- enable, disable, start, update -------------------------------------------------------------

void World::SendEnable(Component& c) {
    if (!c.m_created || c.m_destroyed || c.m_owner->m_dying) return;
    c.m_enableSent = true;
    c.OnEnable();
    QueueStart(c);
}

void World::SendDisable(Component& c) {
    if (!c.m_enableSent) return;
    c.m_enableSent = false;
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c.m_started || c.m_startQueued) return;
    c.m_startQueued = true;
    m_startQueue.emplace_back(c);
}

void World::NoteUpdateReady(Component& c) {
    if (c.m_updateIndex >= 0)
        m_updateRun[static_cast<size_t>(c.m_updateIndex)] =
            c.m_started && c.m_enabled && c.m_ownerActive && !c.m_destroyed ? &c : nullptr;
}

void World::OnComponentEnabledChanged(Component& c) {
    NoteUpdateReady(c);
    NoteHierarchyChange(c.owner());
    if (!c.m_created || c.m_destroyed) return;
    if (c.IsRunning()) {
        if (!c.m_enableSent) SendEnable(c);
    } else {
        SendDisable(c);
    }
}

void World::OnActiveFlagChanged(GameObject& obj) {
    NoteHierarchyChange(obj);
    RefreshActive(obj);
}

void World::OnParentChanged(GameObject& obj) {
    NoteHierarchyChange(obj);
    RefreshActive(obj);
}

void World::RefreshActive(GameObject& obj) {
    // First settle every flag of the subtree, then send the hooks, so that a hook sees a consistent tree.
    std::vector<GameObject*> changed;
    auto walk = [&](auto& self, GameObject& g) -> void {
        const Transform* p = g.transform().parent();
        const bool active = g.m_activeFlag && (!p || p->owner().m_activeInTree);
        if (active == g.m_activeInTree) return;
        g.m_activeInTree = active;
        changed.push_back(&g);
        for (Transform* child : g.transform().children()) self(self, child->owner());
    };
    walk(walk, obj);
    for (GameObject* g : changed) {
        const bool active = g->m_activeInTree;
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            g->m_components[i]->m_ownerActive = active;
            NoteUpdateReady(*g->m_components[i]);
        }
    }
    for (GameObject* g : changed) {
        if (g->m_dying) continue;
        const bool active = g->m_activeInTree;
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i];
            if (active) {
                if (!c->m_enableSent && c->m_enabled) SendEnable(*c);
            } else {
                SendDisable(*c);
                // A hidden object's sequences stop where they stand.
                if (c->m_routineCount > 0) m_host.StopRoutines(*c, false);
            }
        }
    }
}

void World::RunStarts() {
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        const Ref<Component> ref = m_startQueue[i];
        Component* c = ref.Get();
        if (!c) continue;
        c->m_startQueued = false;
        if (c->m_started || c->m_destroyed || !c->IsRunning()) continue;
        c->m_started = true;
        NoteUpdateReady(*c);
        c->OnStart();
    }
    m_startQueue.clear();
}

void World::RunUpdates() {
    // m_updateRun[i] is m_updates[i] while that is started, enabled, active and not destroyed (it changes
    // with them), else null: the walk reads one pointer per entry and only touches what it updates. The
    // entries added by this frame's updates wait for the next frame; one whose update hands over to the
    // base's leaves the list inside that call (OnUpdateHandedOver).
    const size_t count = m_updateRun.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_updateRun.data()[i]) c->OnUpdate();
}

void World::OnUpdateHandedOver(Component& c) {
    if (c.m_updateIndex < 0) return;
    const auto i = static_cast<size_t>(c.m_updateIndex);
    m_updates[i] = nullptr;
    m_updateRun[i] = nullptr;
    c.m_updateIndex = -1;
    ++m_deadUpdates;
}

// --- destruction ----------------------------------------------------------------------------------

void World::Destroy(GameObject& obj) {
    if (obj.m_destroyRequested || obj.m_dying) return;
    obj.m_destroyRequested = true;
    m_pendingDestroy.emplace_back(obj);
}

void World::Destroy(GameObject& obj, float seconds) {
    if (!(seconds > 0.0f)) {
        Destroy(obj);
        return;
    }
    const double at = m_host.Now() + static_cast<double>(seconds);
    m_delayedDestroy.push_back({Ref<GameObject>(obj), at});
    m_delayedDue = std::min(m_delayedDue, at);
}

void World::KeepAcrossSceneLoads(GameObject& obj) {
    obj.transform().root().owner().m_survivesLoad = true;
}

void World::CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    if (obj.m_dying) return;
    obj.m_dying = true;
    out.push_back(&obj);
    for (Transform* child : obj.transform().children()) CollectSubtree(child->owner(), out);
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
    Borrowed<GameObject*> allList(m_spareAll);
    Borrowed<GameObject*> topList(m_spareTops);
    std::vector<GameObject*>& all = *allList;
    std::vector<GameObject*>& tops = *topList;
    for (GameObject* r : roots) {
        if (!r || r->m_dying) continue;
        tops.push_back(r);
        CollectSubtree(*r, all);
    }
    if (all.empty()) return;
    for (GameObject* t : tops) NoteHierarchyChange(*t);
    for (GameObject* g : all)
        for (size_t i = 1; i < g->m_components.size(); ++i) SendDisable(*g->m_components[i]);
    for (GameObject* g : all)
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i];
            if (c->m_destroyed) continue;
            c->m_destroyed = true;
            NoteUpdateReady(*c);
            if (c->m_created) c->OnDestroy();
        }
    for (GameObject* g : all)
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i];
            if (c->m_routineCount > 0) m_host.StopRoutines(*c, true);
        }
    for (GameObject* t : tops) {
        NoteHierarchyChange(*t);  // the hooks above may have looked at the tree again
        Transform* p = t->transform().parent();
        if (p && !p->owner().m_dying) p->RemoveChild(&t->transform());
        t->transform().m_parent = nullptr;
        t->transform().NoteChange();
        t->transform().Forget(Transform::kAllKnown);
    }
    for (GameObject* g : all) {
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i];
            if (c->m_updateIndex >= 0) {
                m_updates[static_cast<size_t>(c->m_updateIndex)] = nullptr;
                m_updateRun[static_cast<size_t>(c->m_updateIndex)] = nullptr;
                c->m_updateIndex = -1;
                ++m_deadUpdates;
            }
        }
        // Pending creation of a component that dies in the same build: drop it.
        if (!m_pendingCreate.empty())
            std::erase_if(m_pendingCreate, [g](Component* c) { return &c->owner() == g; });
        if (*g->m_tag != kUntagged) RemoveFromTagList(*g, *g->m_tag);
        m_objects[static_cast<size_t>(g->m_worldIndex)] = nullptr;
        --m_liveCount;
        ++m_deadSlots;
    }
    for (GameObject* g : all) delete g;
}

void World::ProcessDestroys(double now) {
    // None is due before m_delayedDue, the soonest of them: then the walk would destroy nothing (it would
    // only drop the entries of objects already gone, which the next walk drops as well).
    if (!m_delayedDestroy.empty() && !(now + kTimeEpsilon < m_delayedDue)) {
        double due = kNoDelayedDue;
        std::erase_if(m_delayedDestroy, [&](DelayedDestroy& d) {
            GameObject* g = d.object.Get();
            if (!g) return true;
            if (now + kTimeEpsilon < d.at) {
                due = std::min(due, d.at);
                return false;
            }
            Destroy(*g);
            return true;
        });
        m_delayedDue = due;
    }
    while (!m_pendingDestroy.empty()) {
        Borrowed<GameObject*> roots(m_spareRoots);
        for (const Ref<GameObject>& r : m_pendingDestroy)
            if (GameObject* g = r.Get()) roots->push_back(g);
        m_pendingDestroy.clear();
        DestroyNow(*roots);
    }
    CompactIfNeeded();
}

void World::DestroyForSceneLoad() {
    std::vector<GameObject*> roots;
    for (GameObject* g : m_objects)
        if (g && !g->transform().parent() && !g->m_survivesLoad) roots.push_back(g);
    DestroyNow(roots);
    ProcessDestroys(m_host.Now());
}

void World::DestroyAll() {
    for (int pass = 0; pass < 16 && m_liveCount > 0; ++pass) {
        std::vector<GameObject*> roots;
        for (GameObject* g : m_objects)
            if (g && !g->transform().parent()) roots.push_back(g);
        DestroyNow(roots);
        m_pendingDestroy.clear();
    }
    m_delayedDestroy.clear();
    m_delayedDue = kNoDelayedDue;
    CompactIfNeeded();
}

void World::CompactIfNeeded() {
    if (m_deadUpdates > 0 && m_deadUpdates * 8 >= m_updates.size()) {
        // One pass: each listed component moves down with its entry of m_updateRun (which NoteUpdateReady
        // keeps in step with its flags wherever they change, so it moves as it stands).
        size_t kept = 0;
        for (size_t i = 0; i < m_updates.size(); ++i) {
            Component* c = m_updates[i];
            if (!c) continue;
            m_updates[kept] = c;
            m_updateRun[kept] = m_updateRun[i];
            c->m_updateIndex = static_cast<int32_t>(kept);
            ++kept;
        }
        m_updates.resize(kept);
        m_updateRun.resize(kept);
        m_deadUpdates = 0;
    }
    if (m_deadSlots > 0 && m_deadSlots * 8 >= m_objects.size()) {
        std::erase(m_objects, nullptr);
        for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_worldIndex = static_cast<int32_t>(i);
        m_deadSlots = 0;
    }
}

// --- finds ----------------------------------------------------------------------------------------

// Compaction keeps the order of m_objects, so a list in creation order stays sorted by world slot.
const std::vector<GameObject*>* World::TaggedList(std::string_view tag) const {
    for (const TagList& l : m_tagLists)
        if (l.tag == tag) return &l.objects;
    return nullptr;
}

void World::AddToTagList(GameObject& obj) {
    const auto createdBefore = [](const GameObject* a, const GameObject* b) {
        return a->m_worldIndex < b->m_worldIndex;
    };
    std::vector<GameObject*>* list = nullptr;
    for (TagList& l : m_tagLists)
        if (l.tag == *obj.m_tag) list = &l.objects;
    if (!list) list = &m_tagLists.emplace_back(TagList{*obj.m_tag, {}}).objects;
    list->insert(std::upper_bound(list->begin(), list->end(), &obj, createdBefore), &obj);
}

void World::RemoveFromTagList(GameObject& obj, std::string_view tag) {
    for (TagList& l : m_tagLists) {
        if (l.tag != tag) continue;
        const auto at = std::lower_bound(
            l.objects.begin(), l.objects.end(), &obj,
            [](const GameObject* a, const GameObject* b) { return a->m_worldIndex < b->m_worldIndex; });
        if (at != l.objects.end() && *at == &obj) l.objects.erase(at);
        return;
    }
}

void World::OnTagChanged(GameObject& obj, std::string_view oldTag) {
    if (obj.m_worldIndex < 0 || m_objects[static_cast<size_t>(obj.m_worldIndex)] != &obj) return;
    if (oldTag != kUntagged) RemoveFromTagList(obj, oldTag);
    if (*obj.m_tag != kUntagged) AddToTagList(obj);
}

GameObject* World::FindTagged(std::string_view tag) const {
    if (tag == kUntagged) {
        for (GameObject* g : m_objects)
            if (g && g->m_activeInTree && *g->m_tag == tag) return g;
        return nullptr;
    }
    if (const std::vector<GameObject*>* list = TaggedList(tag))
        for (GameObject* g : *list)
            if (g->m_activeInTree) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindAllTagged(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindAllTagged(tag, out);
    return out;
}

void World::FindAllTagged(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (tag == kUntagged) {
        for (GameObject* g : m_objects)
            if (g && g->m_activeInTree && *g->m_tag == tag) out.push_back(g);
        return;
    }
    if (const std::vector<GameObject*>* list = TaggedList(tag))
        for (GameObject* g : *list)
            if (g->m_activeInTree) out.push_back(g);
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* g : m_objects)
        if (g && g->m_activeInTree && g->name() == name) return g;
    return nullptr;
}

}  // namespace reef
