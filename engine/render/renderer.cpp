#include "engine/render/renderer.h"

#include <atomic>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace reef {

static_assert(sizeof(void*) != 8 || sizeof(SpriteRenderer) <= 112,
              "a sprite renderer has grown past 112 bytes");
namespace {
std::atomic<uint64_t> g_nextSequence{1};
}  // namespace

SpriteRenderer* OwnPicture(const GameObject& obj) {
    // One walk over the components, with no list made: the pointer asks this of every collider under it.
    for (Component* c : obj.components())
        if (auto* sr = c->As<SpriteRenderer>(); sr && !sr->underfoot()) return sr;
    return nullptr;
}

SpriteRenderer* FindOwnPictureInChildren(const GameObject& obj) {
    if (!obj.activeInTree()) return nullptr;
    if (SpriteRenderer* sr = OwnPicture(obj)) return sr;
    for (const Transform* child : obj.transform().children())
        if (SpriteRenderer* sr = FindOwnPictureInChildren(child->owner())) return sr;
    return nullptr;
}

Renderer::Renderer(RendererKind kind) : m_kind(kind), m_sequence(g_nextSequence.fetch_add(1)) {}

Renderer::~Renderer() {
    // Destruction always sends OnDisable first; this only guards against a renderer that never got it.
    if (m_world) m_world->Unregister(*this);
}

void Renderer::SetSortLayer(int layer) {
    if (layer == m_sortLayer) return;
    m_sortLayer = layer;
    if (m_world) m_world->SortKeyChanged(*this);
}

void Renderer::SetSortOrder(int order) {
    if (order == m_sortOrder) return;
    m_sortOrder = order;
    if (m_world) m_world->SortKeyChanged(*this);
}

void Renderer::OnEnable() {
    if (!m_world) System<RenderWorld>().Register(*this);
}

void Renderer::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

}  // namespace reef
