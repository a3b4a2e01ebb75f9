// The UI's pointer events: their kinds, the pointer data that goes with them, and the interface of the
// components that handle them (buttons, sliders, scroll views, event triggers, and the game's own).
// These are not the Component hooks OnPointerEnter/Exit/Down: those are for world colliders.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace reef {

enum class UiEventType {
    PointerEnter,  // the pointer came over the object or one of its children
    PointerExit,   // the pointer left the object and its children
    PointerDown,   // the primary button went down over it
    PointerUp,     // the primary button went up after going down over it (wherever it is now)
    PointerClick,  // down and up over the same object, with no drag in between
    BeginDrag,     // the pointer, held, moved more than the drag threshold from where it was pressed
    Drag,          // every movement while dragging
    EndDrag,       // the button went up after a drag
    Scroll,        // the wheel turned over it
};

/// The name of an event kind ("PointerClick"), for logs and test messages.
std::string_view UiEventTypeName(UiEventType type);

/// The pointer as a UI event sees it. Positions are logical screen pixels.
struct PointerEventData {
    /// Where the pointer is.
    Vec2 position{};
    /// How far it moved since the previous pointer event.
    Vec2 delta{};
    /// Where the primary button went down.
    Vec2 pressPosition{};
    /// The button of the press (0, the primary button: the UI routes only that one).
    int button = 0;
    /// A drag is in progress (from BeginDrag to EndDrag).
    bool dragging = false;
    /// The wheel's turn for Scroll, in notches (y; positive scrolls up).
    Vec2 scrollDelta{};
};

/// A component that takes UI pointer events. The UI gives each event to the nearest object, from the
/// one under the pointer up through its parents, that has a handler wanting that kind; every handler on
/// that object that wants it gets it. Enter and exit go to every object the pointer comes over or leaves.
class IUiEventHandler {
  public:
    virtual ~IUiEventHandler() = default;
    /// Whether this handler takes events of `type`; events it does not take go on to the parents.
    virtual bool WantsUiEvent(UiEventType type) const = 0;
    /// Handles one event. `data` is this handler's own copy.
    virtual void OnUiEvent(UiEventType type, PointerEventData& data) = 0;
};

}  // namespace reef
