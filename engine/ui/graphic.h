// reef::Graphic: the base of what the UI draws (images and texts). It has a colour, a tint that
// buttons and other controls set for their states (drawn colour = color x tint), and a takesPointer
// flag: only raycast targets take the pointer. A Graphic needs a RectTransform on its object and adds
// one when it is created without.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {

class RectTransform;

class Graphic : public Component {
  public:
    /// The graphic's own colour; its alpha fades it.
    Color color = Color::White();
    /// Multiplied into the colour by controls (hover, pressed, disabled); white leaves it alone.
    Color tint = Color::White();
    /// Takes the pointer: the UI's raycast finds it, and it hides what is below it from the pointer.
    bool takesPointer = true;

    /// The colour to draw with: color times tint, channel by channel.
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    /// The object's RectTransform (null only if a subclass skipped Graphic::OnCreate).
    RectTransform* rectTransform() const;

    /// Adds the RectTransform when the object has none. Subclasses that override it call this first.
    void OnCreate() override;
};

}  // namespace reef
