// reef::Ui: the engine's UI canvases and pointer routing (frame step 4).
//
// Routing goes through the frame's pointer events in order. The topmost UI raycast target under the
// pointer gets them first (canvases by sortOrder, then creation; inside a canvas later siblings and
// children above their parents; a scroll view's viewport hides what it clips). Each event goes to the
// nearest object, from the one hit up through its parents, with a handler that wants it (see
// IUiEventHandler): enter and exit as the pointer comes over objects and leaves them; down; up to the
// object that got the down; click when the up is over the same object and no drag began; begin-drag
// once the held pointer is more than kDragThreshold pixels from where it went down, then drag on every
// move and end-drag at the release; scroll from the wheel. A drag that begins on another object than
// the press (a button in a scroll view) sends the press object its up at once and cancels the click.
//
// When no UI element is under the pointer, the topmost world collider under it on the layers the pointer
// finds (SetWorldPointerLayers, every layer by default; the main camera turns the screen point into the
// world; topmost is the higher sortOrder of the collider's object's own picture, its first SpriteRenderer
// not lying underfoot (a ring on the ground below the object does not count), 0 without one, then the
// collider made later) gets the Component hooks
// OnPointerEnter and OnPointerExit as the pointer comes and goes, and OnPointerDown when the primary
// button goes down over it, on each of its object's enabled components. A UI element over a collider
// takes the pointer from it. None of this reads the time: the UI works while the time scale is 0.
//
// Every raycast (the routing's, Raycast, IsPointerOverUi) reads one list of the pointer targets in walk
// order with their rectangles and clips, kept between raycasts, so that asking again (several times a
// frame) costs a check instead of a walk of the trees. The list is made again when it may no longer
// hold: when the World tells of a change to the hierarchy under a canvas (HierarchyWatcher: a component
// attached or switched, an object shown, hidden, moved or destroyed), when a canvas or a scroll view
// registers or leaves, when any graphic's takesPointer changes (PointerFlag counts the changes), and when
// a raycast finds that a value code may set at any time differs from the one the list was made with: a
// canvas's sortOrder, a scroll view's viewport, and the RectTransform fields and local scale of every
// object a target's rectangle or clip is laid out through. So a raycast always answers as a fresh walk of
// the trees would. A raycast at the same point as the one before, on the same list (not made again since),
// gives that raycast's answer without reading the list: the answer is the list's and the point's alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/hierarchy_watcher.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace reef {

class Canvas;
class Collider2D;
class GameObject;
class Graphic;
class Input;
class Physics2D;
class RectTransform;
class RenderWorld;
class ScrollRect;
class Transform;

/// One graphic to draw, in canvas space, and the rectangle to clip it to.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    UiRect rect;
    /// Draw only inside this: the screen, or the viewports the graphic sits in.
    UiRect clip;
};

class Ui final : public HierarchyWatcher {
  public:
    /// How far (logical pixels) the held pointer must move from its press point before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    /// The engine's UI, made by the engine. It reads the pointer from `input` and finds world objects
    /// under it through the main camera of `render` and the colliders of `physics`; all three must
    /// outlive it.
    Ui(const Input& input, const RenderWorld& render, Physics2D& physics)
        : m_input(input), m_render(render), m_physics(physics) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    /// Frame step 4: this frame's pointer events to the UI, else to the topmost world collider.
    void RoutePointer();

    /// The enabled canvases on active objects, in draw order (first drawn first).
    std::vector<Canvas*> Canvases() const;
    /// Every graphic to draw this frame, all canvases, in draw order, with rectangles and clips.
    std::vector<UiDrawItem> DrawList() const;
    /// The topmost raycast target at `screenPoint` (logical pixels), or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    /// A UI raycast target is under the pointer now (e.g. the cursor tool holds fire over buttons).
    bool IsPointerOverUi() const;
    /// How many times the list of pointer targets was worked out (see above; for tests and benchmarks).
    uint64_t pointerTargetBuilds() const { return m_targets.builds; }
    /// The physics layers (one LayerBit each) whose colliders the pointer finds in the world; colliders
    /// on other layers are passed over (a tool that follows the pointer must not take it from what lies
    /// under it). Every layer until told otherwise. Any time; the next routing uses it.
    void SetWorldPointerLayers(uint32_t layerMask) { m_worldPointerLayers = layerMask; }
    uint32_t worldPointerLayers() const { return m_worldPointerLayers; }

    // --- called by Canvas and ScrollRect -----------------------------------------------------------
    /// Adds a canvas (OnEnable).
    void Register(Canvas& canvas);
    /// Removes a canvas (OnDisable).
    void Unregister(Canvas& canvas);
    /// Adds a scroll view whose viewport clips (OnEnable).
    void Register(ScrollRect& scroll);
    /// Removes a scroll view (OnDisable).
    void Unregister(ScrollRect& scroll);

    // --- called by the World -------------------------------------------------------------------------
    /// The hierarchy changed at `obj`: the pointer targets are made again if `obj` is under a canvas.
    void OnHierarchyChanged(const GameObject& obj) override;

  private:
    struct Visit;
    struct Target {
        Graphic* graphic;
        UiRect rect;
        UiRect clip;
    };
    /// What a RectTransform's layout is made from, besides its parent's layout.
    struct LayoutInputs {
        Vec2 anchorLow, anchorHigh, pivot, anchorOffset, extraSize;
        Vec2 scale;  // x and y of the local scale
    };
    /// The pointer targets in walk order and what they were worked out from.
    struct PointerTargets {
        bool made = false;
        uint64_t treeVersion = 0;         // m_treeVersion when made
        uint64_t pointerFlagChanges = 0;  // PointerFlag::changes() when made
        uint64_t builds = 0;
        struct CanvasNote {
            const Canvas* canvas;
            int sortOrder;
            bool running;
        };
        struct ScrollNote {
            const ScrollRect* scroll;
            const RectTransform* view;
            bool running;
        };
        struct LayoutNote {
            const RectTransform* rect;
            const Transform* transform;  // rect's own, so that the check reads its scale directly
            LayoutInputs inputs;
        };
        std::vector<CanvasNote> canvases;  // m_canvases, in its order
        std::vector<ScrollNote> scrolls;   // m_scrolls, in its order
        std::vector<LayoutNote> layouts;   // the objects some target is laid out through
        std::vector<Target> targets;       // walk order: the last holding a point is on top
    };
    static LayoutInputs InputsOf(const RectTransform& rect, const Transform& transform);
    static bool StillTheSame(const PointerTargets::LayoutNote& note);
    void SortCanvases(std::vector<Canvas*>& out) const;
    void Walk(const Visit& visit) const;
    /// The pointer targets as the trees stand now: the kept list, made again first if it no longer holds.
    const std::vector<Target>& PointerTargetsNow() const;
    bool TargetsStillHold() const;

    void PointerMoved(Vec2 position);
    void Press(Vec2 position);
    void Release(Vec2 position);
    void Scroll(float notches);
    void UpdateHover(Vec2 position);
    void WorldPress(Vec2 position);
    GameObject* TopmostWorldObject(Vec2 screenPoint) const;

    const Input& m_input;
    const RenderWorld& m_render;
    Physics2D& m_physics;
    std::vector<Canvas*> m_canvases;
    std::vector<ScrollRect*> m_scrolls;
    uint64_t m_nextCanvasSerial = 1;
    uint64_t m_treeVersion = 1;  // counts the changes that undo the kept pointer targets
    mutable PointerTargets m_targets;
    /// The last raycast: the list it read (its build count; 0 before any) and the point it was asked.
    struct LastRaycast {
        uint64_t build = 0;
        Vec2 point;
        Graphic* hit = nullptr;
    };
    mutable LastRaycast m_lastRaycast;
    mutable std::vector<Canvas*> m_canvasOrder;       // room for the walk's canvases
    mutable std::vector<Collider2D*> m_underPointer;  // room for the colliders under the pointer

    PointerEventData m_data;
    std::vector<Ref<GameObject>> m_hovered;  // the object under the pointer and its ancestors, deepest first
    std::vector<Ref<GameObject>> m_hoverRoom[2];  // kept room for UpdateHover's lists
    Ref<GameObject> m_pressObject;                // took the down; gets the up (and the click)
    Ref<GameObject> m_dragObject;                 // takes the drag events of this press
    bool m_pressing = false;
    bool m_clickable = false;
    Ref<GameObject> m_worldHover;
    uint32_t m_worldPointerLayers = 0xFFFFFFFFu;
};

}  // namespace reef
