#include "engine/render/render_world.h"

#include "engine/core/game_object.h"
#include "engine/render/animator_reactor.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/time/time.h"

namespace reef {

RenderWorld::RenderWorld(const Time& time) : m_time(time) {}

RenderWorld::~RenderWorld() = default;

void RenderWorld::Update(float dt) {
    const float realDt = m_time.UnscaledDeltaTime();
    for (ParticleEmitter* e : m_emitters) e->Simulate(e->useUnscaledTime ? realDt : dt);

    // A reactor may show or hide objects while it moves, which registers or removes reactors: the list
    // keeps its places until the loop ends, and new ones step from the next frame.
    m_steppingReactors = true;
    const size_t count = m_reactors.size(), swimCycles = m_swimCycles.size();
    for (size_t i = 0; i < count; ++i)
        if (AnimatorReactor* r = m_reactors[i]) r->Step(dt, realDt);
    SwimCycle::StepAll(std::span<AnimatorReactor* const>(m_swimCycles).first(swimCycles), dt, realDt);
    m_steppingReactors = false;
    if (m_deadReactors > 0) {
        std::erase(m_reactors, nullptr);
        std::erase(m_swimCycles, nullptr);
        m_deadReactors = 0;
    }
    // The draw list is brought up to date when it is read (DrawList()), so a frame nobody draws does
    // not order it.
}

void RenderWorld::Reserve(size_t renderers) {
    m_drawList.Reserve(renderers);
    m_spriteRenderers.reserve(renderers);
}

void RenderWorld::Register(Renderer& renderer) {
    if (renderer.m_world) return;
    renderer.m_world = this;
    m_drawList.Add(renderer);
    switch (renderer.kind()) {
        case RendererKind::Sprite:
            m_spriteRenderers.push_back(static_cast<SpriteRenderer*>(&renderer));
            break;
        case RendererKind::Line:
            m_lineRenderers.push_back(static_cast<LineRenderer*>(&renderer));
            break;
        case RendererKind::Particles:
            m_emitters.push_back(static_cast<ParticleEmitter*>(&renderer));
            break;
    }
}

void RenderWorld::Unregister(Renderer& renderer) {
    if (renderer.m_world != this) return;
    renderer.m_world = nullptr;
    m_drawList.Remove(renderer);
    switch (renderer.kind()) {
        case RendererKind::Sprite:
            Erase(m_spriteRenderers, static_cast<SpriteRenderer*>(&renderer));
            break;
        case RendererKind::Line:
            Erase(m_lineRenderers, static_cast<LineRenderer*>(&renderer));
            break;
        case RendererKind::Particles:
            Erase(m_emitters, static_cast<ParticleEmitter*>(&renderer));
            break;
    }
}

void RenderWorld::SortKeyChanged(Renderer& renderer) {
    if (renderer.m_world == this) m_drawList.KeyChanged(renderer);
}

void RenderWorld::Register(Camera& camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) != m_cameras.end()) return;
    // Kept in creation order, so "the first camera" does not change when one is hidden and shown again.
    auto at = std::find_if(m_cameras.begin(), m_cameras.end(), [&](const Camera* c) {
        return c->creationSequence() > camera.creationSequence();
    });
    m_cameras.insert(at, &camera);
}

void RenderWorld::Unregister(Camera& camera) {
    Erase(m_cameras, &camera);
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : m_cameras)
        if (c->owner().HasTag("MainCamera")) return c;
    return m_cameras.empty() ? nullptr : m_cameras.front();
}

void RenderWorld::Register(AnimatorReactor& reactor) {
    (reactor.As<SwimCycle>() ? m_swimCycles : m_reactors).push_back(&reactor);
}

void RenderWorld::Unregister(AnimatorReactor& reactor) {
    // Looked up by address alone: the destructor's guard calls this with the subclass already gone.
    for (std::vector<AnimatorReactor*>* list : {&m_reactors, &m_swimCycles}) {
        auto it = std::find(list->begin(), list->end(), &reactor);
        if (it == list->end()) continue;
        if (m_steppingReactors) {
            *it = nullptr;
            ++m_deadReactors;
        } else {
            list->erase(it);
        }
        return;
    }
}

}  // namespace reef
