#include "engine/core/game_object.h"

#include <unordered_set>
#include <utility>

#include "engine/core/world.h"

namespace reef {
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

}  // namespace

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_tag(UntaggedTag()) {
    auto t = std::make_unique<Transform>();
    m_transform = t.get();
    t->m_owner = this;
    t->m_typeKey = detail::TypeKey<Transform>();
    t->m_created = true;
    t->m_wantsUpdate = false;
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object; the transform (first) goes last.
    while (m_components.size() > 1) m_components.pop_back();
    m_components.clear();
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
    m_components.push_back(std::move(component));
    m_world->OnComponentAttached(c);
}

}  // namespace reef
