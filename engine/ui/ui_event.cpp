/*
 * Maps each UI event kind to the text of its enumerator through a switch, keeping no state. The
 * returned views point at string literals, so callers may hold them for as long as they like.
 */
#include "engine/ui/ui_event.h"

namespace reef {

std::string_view UiEventTypeName(UiEventType type) {
    switch (type) {
        case UiEventType::PointerEnter:
            return "PointerEnter";
        case UiEventType::PointerExit:
            return "PointerExit";
        case UiEventType::PointerDown:
            return "PointerDown";
        case UiEventType::PointerUp:
            return "PointerUp";
        case UiEventType::PointerClick:
            return "PointerClick";
        case UiEventType::BeginDrag:
            return "BeginDrag";
        case UiEventType::Drag:
            return "Drag";
        case UiEventType::EndDrag:
            return "EndDrag";
        case UiEventType::Scroll:
            return "Scroll";
    }
    // Reached only by a value outside the listed kinds, such as a cast integer.
    return "?";
}

}  // namespace reef
