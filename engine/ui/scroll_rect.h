// reef::ScrollRect: a scroll view. Its content (a RectTransform, usually larger than the view) moves
// inside its viewport, which clips the content for drawing and for the pointer. The player drags the
// content, or turns the wheel over it; after a drag the content glides on and slows down (inertia),
// and with elastic movement it may be pulled past its ends and springs back, while clamped movement
// stops at the ends. Runs on unscaled time, so it works while the battle is frozen.
//
// scrollPosition is where the view is over the content, per axis 0..1: vertical 1 at the top and 0
// at the bottom, horizontal 0 at the left and 1 at the right. onChange runs with it in the frame
// the content moved or resized, once per frame, after the pointer events of that frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/callbacks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace reef {

class ScrollRect final : public Component, public IUiEventHandler {
  public:
    enum class MovementType {
        Elastic,  // may be dragged past the ends; springs back
        Clamped,  // stops at the ends
    };

    /// The moving content; a child of the viewport.
    Ref<RectTransform> content;
    /// The visible window; empty: this object's own RectTransform.
    Ref<RectTransform> viewport;
    /// Scrolls left and right.
    bool horizontal = true;
    /// Scrolls up and down.
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring the content back (elastic).
    float elasticity = 0.1f;
    /// The content glides on after a drag.
    bool inertia = true;
    /// The fraction of its speed the gliding content keeps after one second (0..1).
    float decelerationRate = 0.135f;
    /// Pixels per wheel notch.
    float scrollSensitivity = 60.0f;
    /// Run with scrollPosition when the view moved over the content.
    Callbacks<Vec2> onChange;

    /// Where the view is over the content (see above); out of 0..1 while pulled past an end.
    Vec2 scrollPosition() const;
    /// Moves the content so that the view is at `position` (each axis clamped to 0..1) and stops any
    /// gliding. An axis on which the content fits inside the view does not move.
    void SetScrollPosition(Vec2 position);
    /// scrollPosition().y.
    float verticalScroll() const { return scrollPosition().y; }
    /// Sets only the vertical position (1 top, 0 bottom).
    void SetVerticalScroll(float y);
    /// scrollPosition().x.
    float horizontalScroll() const { return scrollPosition().x; }
    /// Sets only the horizontal position (0 left, 1 right).
    void SetHorizontalScroll(float x);
    /// The gliding speed in pixels per second.
    Vec2 velocity() const { return m_velocity; }
    /// Stops gliding.
    void StopMovement() { m_velocity = {}; }
    /// A drag is moving the content.
    bool dragging() const { return m_dragging; }

    /// The kinds of UI event this control takes (the rest go on to its parents).
    bool WantsUiEvent(UiEventType type) const override;
    /// Handles one UI event; called by the engine's UI in frame step 4.
    void OnUiEvent(UiEventType type, PointerEventData& data) override;
    /// Takes the first rectangles, so that the first frame reports no change.
    void OnStart() override;
    /// Gliding, springing back, and onChange, on unscaled time.
    void OnUpdate() override;
    /// Ends a drag that cannot end while hidden.
    void OnDisable() override;

    /// Registers the viewport as a clipping rectangle with the engine's UI. Called by the engine.
    void OnEnable() override;
    /// The viewport's RectTransform (the viewport, else this object's), or null.
    RectTransform* viewRect() const;

  private:
    struct Bounds {
        UiRect view;
        UiRect content;  // grown to the view's size where it is smaller, as its pivot places it
    };
    bool GetBounds(Bounds& out) const;
    /// How far the content, moved by `delta`, must move back to lie within its bounds.
    Vec2 OffsetFor(const Bounds& b, Vec2 delta) const;
    void MoveContent(Vec2 canvasDelta);
    Vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    Vec2 m_velocity{};
    bool m_dragging = false;
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};  // canvas position of the content's lower-left corner when the drag began
    UiRect m_prevView{}, m_prevContent{};
    Vec2 m_prevContentMin{};
    bool m_havePrev = false;
};

}  // namespace reef
