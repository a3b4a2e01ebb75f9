/*
 * Decides, by kind, whether an event's used fields are in range and finite; fields the kind does
 * not use are not looked at.
 */
#include "engine/input/input_event.h"

#include <cmath>

namespace reef {

bool InputEvent::IsValid() const {
    switch (kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return key != Key::None && static_cast<int>(key) < kKeyCount;
        case Kind::PointerMove:
            return math::IsFinite(position);
        case Kind::PointerDown:
        case Kind::PointerUp:
            return math::IsFinite(position) && button >= 0 && button < kPointerButtonCount;
        case Kind::Wheel:
            return std::isfinite(wheel);
        case Kind::Resume:
            return true;
    }
    // Reached only when kind holds a value outside the enumerators.
    return false;
}

}  // namespace reef
