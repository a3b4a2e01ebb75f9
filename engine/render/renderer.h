// reef::Renderer: the base of everything the platform draws in the world: sprites, lines and particle
// emitters. A renderer is registered with the RenderWorld while it is enabled on an active object, and
// the RenderWorld keeps every registered renderer in one draw list sorted by sorting layer, then sorting
// order, then creation (earlier first), so the platform draws without searching the world.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace reef {

class RenderWorld;

/// What a renderer draws; the platform switches on it and casts to the concrete class.
enum class RendererKind : uint8_t { Sprite, Line, Particles };

class Renderer : public Component {
  public:
    /// Leaves the render world if it is still listed.
    ~Renderer() override;

    /// What this renderer draws (SpriteRenderer, LineRenderer or ParticleEmitter).
    RendererKind kind() const { return m_kind; }

    /// The sorting layer: a lower layer draws before a higher one, whatever their sorting orders.
    int sortLayer() const { return m_sortLayer; }
    /// Moves the renderer to another sorting layer (default 0). Cheap when the value does not change.
    void SetSortLayer(int layer);
    /// The order inside the sorting layer: lower draws first, so higher shows in front.
    int sortOrder() const { return m_sortOrder; }
    /// Sets the sorting order (default 0). Cheap when the value does not change; may be called every frame.
    void SetSortOrder(int order);
    /// A number that grows with every renderer made; it breaks ties of layer and order (earlier first).
    uint64_t creationSequence() const { return m_sequence; }
    /// On the render world's lists right now (enabled on an active object).
    bool registered() const { return m_world != nullptr; }

    /// Draw-list order: layer, then order, then creation.
    static bool DrawsBefore(const Renderer& a, const Renderer& b) {
        if (a.m_sortLayer != b.m_sortLayer) return a.m_sortLayer < b.m_sortLayer;
        if (a.m_sortOrder != b.m_sortOrder) return a.m_sortOrder < b.m_sortOrder;
        return a.m_sequence < b.m_sequence;
    }

    /// Registers with the render world. Subclasses that override it call this first.
    void OnEnable() override;
    /// Leaves the render world. Subclasses that override it call this too.
    void OnDisable() override;

  protected:
    explicit Renderer(RendererKind kind);

  private:
    friend class DrawList;
    friend class RenderWorld;

    // In this order the fields leave no hole, and a renderer's own first fields (4 bytes apart) take
    // the 4 bytes after the last one.
    RendererKind m_kind;
    int m_sortLayer = 0;
    int m_sortOrder = 0;
    int32_t m_drawIndex = -1;  // place in the sorted draw list, -1 when not in it
    uint64_t m_sequence;
    RenderWorld* m_world = nullptr;  // set while registered
    int32_t m_pendingIndex = -1;     // place in the draw list's waiting list, -1 when not waiting
};

}  // namespace reef
