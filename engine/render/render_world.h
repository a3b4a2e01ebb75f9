// reef::RenderWorld: everything the platform draws, as plain data it can read quickly: the sprite
// catalogue, the cameras (and which is the main one), and every enabled renderer on an active object,
// in one draw list sorted by sorting layer, sorting order and creation. Renderers, cameras and animator
// reactors register themselves while enabled, so nothing here searches the world.
//
// Its frame step (Update, called by the engine after the tweens with the scaled dt) simulates the
// particle emitters, then steps the animator reactors: the swim cycles all together, after the others. The
// draw list is brought up to date when it is read, so a frame that is not drawn (headless) costs no ordering.
//
//     for (const reef::Renderer* r : engine.render().DrawList()) {
//         switch (r->kind()) { case reef::RendererKind::Sprite: Draw(static_cast<const SpriteRenderer&>(*r));
//         ... }
//     }
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace reef {

class AnimatorReactor;
class Camera;
class LineRenderer;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
class Time;

class RenderWorld {
  public:
    /// Made by the engine; reads its clock (which must outlive the render world).
    explicit RenderWorld(const Time& time);
    /// Objects (and so every registered component) are gone before the render world is.
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    /// Frame step after the tweens: particles advance by `dt` (scaled seconds; emitters that ask for
    /// unscaled time take the frame's real dt), animator reactors move their objects. The draw list is
    /// left to its next read. Called by the engine.
    void Update(float dt);

    /// The sprites by name (the platform defines their atlas regions at start).
    SpriteCatalog& sprites() { return m_sprites; }
    /// The sprites by name, read-only.
    const SpriteCatalog& sprites() const { return m_sprites; }

    // --- cameras --------------------------------------------------------------------------------
    /// The first enabled camera (in creation order) on an active object tagged "MainCamera", else the
    /// first enabled camera, else null.
    Camera* mainCamera() const;
    /// Every enabled camera on an active object, in creation order.
    std::span<Camera* const> cameras() const { return m_cameras; }

    // --- what to draw ---------------------------------------------------------------------------
    /// Every registered renderer (sprites, lines, particle emitters) in draw order, first drawn first:
    /// by sorting layer, then sorting order, then creation. Re-orders only what changed since the last
    /// call. The span is valid until a renderer is added, removed or re-ordered.
    std::span<Renderer* const> DrawList() { return m_drawList.Sorted(); }
    /// Every enabled sprite renderer on an active object, in the order they were enabled (not draw order).
    std::span<SpriteRenderer* const> spriteRenderers() const { return m_spriteRenderers; }
    /// Every enabled line renderer on an active object, in the order they were enabled.
    std::span<LineRenderer* const> lineRenderers() const { return m_lineRenderers; }
    /// Every enabled particle emitter on an active object, in the order they were enabled.
    std::span<ParticleEmitter* const> particleEmitters() const { return m_emitters; }
    /// Calls `fn(SpriteRenderer&)` for every registered sprite renderer (not in draw order).
    template <class Fn>
    void ForEachSprite(Fn&& fn) const {
        for (SpriteRenderer* s : m_spriteRenderers) fn(*s);
    }
    /// Times the draw list had to re-order itself (for tests and benchmarks).
    uint64_t drawListMerges() const { return m_drawList.mergeCount(); }
    /// Changes the draw list holds for its next merge (see DrawList::backlog).
    size_t drawListBacklog() const { return m_drawList.backlog(); }
    /// Reserves room for `renderers` registered renderers.
    void Reserve(size_t renderers);

    // --- registration (called by the components themselves) -----------------------------------
    /// Adds a renderer that became enabled on an active object.
    void Register(Renderer& renderer);
    /// Removes a renderer that was disabled, hidden or destroyed.
    void Unregister(Renderer& renderer);
    /// A registered renderer's sorting layer or order changed.
    void SortKeyChanged(Renderer& renderer);
    /// Adds a camera that became enabled on an active object (kept in creation order).
    void Register(Camera& camera);
    /// Removes a camera that was disabled, hidden or destroyed.
    void Unregister(Camera& camera);
    /// Adds an animator reactor; one added while reactors step starts with the next frame.
    void Register(AnimatorReactor& reactor);
    /// Removes a reactor; safe while reactors are being stepped.
    void Unregister(AnimatorReactor& reactor);

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    const Time& m_time;
    SpriteCatalog m_sprites;
    reef::DrawList m_drawList;  // qualified: the method DrawList() hides the class name here
    std::vector<SpriteRenderer*> m_spriteRenderers;
    std::vector<LineRenderer*> m_lineRenderers;
    std::vector<ParticleEmitter*> m_emitters;
    std::vector<Camera*> m_cameras;
    std::vector<AnimatorReactor*> m_reactors;    // null where one left while stepping
    std::vector<AnimatorReactor*> m_swimCycles;  // the same for the swim cycles, stepped together
    bool m_steppingReactors = false;
    size_t m_deadReactors = 0;
};

}  // namespace reef
