#include "engine/core/game_object.h"

#include <unordered_set>
#include <utility>

#include "engine/core/world.h"

namespace reef {

// Every object has one: on a 64-bit build it is 72 bytes, no more (its component list is one pointer to a
// pool block, and the pool's classes are 8 bytes apart).
static_assert(sizeof(void*) != 8 || sizeof(GameObject) <= 72, "a game object has grown past 72 bytes");
static_assert(alignof(GameObject) <= detail::kPoolMaxAlign,
              "objects come from the pool, which aligns no further");
namespace {

/// The one copy of `tag`, made the first time any object has it.
const std::string* KeptTag(std::string tag) {
    // Never destroyed: objects of a static engine may change or read tags during program exit.
    static auto* tags = new std::unordered_set<std::string>();
    return &*tags->insert(std::move(tag)).first;
}

const std::string* UntaggedTag() {
    static const std::string* const untagged = KeptTag(std::string(GameObject::kUntagged));
    return untagged;
}

// Every name some object has, with how many live objects have it. A name no object has any more is
// kept (bullets and flashes come and go one at a time) until such names are many, and then forgotten.
struct NameHash {
    size_t operator()(const detail::KeptName& n) const { return std::hash<std::string>{}(n.text); }
};
struct NameEqual {
    bool operator()(const detail::KeptName& a, const detail::KeptName& b) const { return a.text == b.text; }
};
struct NameTable {
    std::unordered_set<detail::KeptName, NameHash, NameEqual> names;
    size_t unused = 0;  // names no live object has
};
constexpr size_t kUnusedNamesKept = 256;

NameTable& Names() {
    // Never destroyed: objects of a static engine may be destroyed during program exit.
    static auto* table = new NameTable();
    return *table;
}

const detail::KeptName* TakeName(std::string name) {
    NameTable& t = Names();
    const auto [at, made] = t.names.insert(detail::KeptName{std::move(name)});
    if (!made && at->users == 0) --t.unused;  // an unused name in use again
    ++at->users;
    return &*at;
}

void DropName(const detail::KeptName* name) {
    NameTable& t = Names();
    if (--name->users > 0) return;
    if (++t.unused <= kUnusedNamesKept || t.unused * 2 <= t.names.size()) return;
    std::erase_if(t.names, [](const detail::KeptName& n) { return n.users == 0; });
    t.unused = 0;
}

}  // namespace

size_t detail::KeptNameCount() {
    return Names().names.size();
}

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(TakeName(std::move(name))), m_tag(UntaggedTag()) {
    auto t = std::make_unique<Transform>();
    m_transform = t.get();
    t->m_owner = this;
    t->m_typeKey = detail::TypeKey<Transform>();
    t->m_created = true;
    t->m_wantsUpdate = false;
    m_components.push_back(t.get());
    t.release();  // the list owns it now
}

GameObject::~GameObject() {
    // Components go before the object, the last added first; the transform (first) goes last. Each leaves
    // the list before it is deleted, as it would leave a list of owning pointers.
    while (!m_components.empty()) {
        Component* c = m_components.back();
        m_components.pop_back();
        delete c;
    }
    DropName(m_name);
}

void GameObject::SetName(std::string name) {
    if (name == m_name->text) return;
    const detail::KeptName* next = TakeName(std::move(name));
    DropName(m_name);
    m_name = next;
}

Engine& GameObject::engine() const {
    return m_world->engine();
}

void GameObject::SetLayer(int layer) {
    m_layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetTag(std::string tag) {
    if (tag == *m_tag) return;
    const std::string* old = std::exchange(m_tag, KeptTag(std::move(tag)));
    m_world->OnTagChanged(*this, *old);
}

void GameObject::SetActiveFlag(bool active) {
    if (m_activeFlag == active) return;
    m_activeFlag = active;
    m_world->OnActiveFlagChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, const void* typeKey, bool wantsUpdate,
                        uint8_t triggerHooks) {
    Component& c = *component;
    c.m_owner = this;
    c.m_typeKey = typeKey;
    c.m_wantsUpdate = wantsUpdate;
    c.m_triggerHooks = triggerHooks;
    m_triggerHooks |= triggerHooks;
    c.m_ownerActive = m_activeInTree;
    m_components.push_back(&c);
    component.release();  // the list owns it now
    m_world->OnComponentAttached(c);
}

}  // namespace reef
