// reef::Button: runs its onClick listeners when the primary button goes down and up over it with no
// drag in between, and tints its target graphic for its states (normal, hovered, pressed, disabled).
// A drag that starts on a button inside a scroll view goes on to the scroll view and cancels the click.
// Needs a raycast-target graphic on its object or a child to be hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/callbacks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace reef {

class Button final : public Component, public IUiEventHandler {
  public:
    /// Run on each click while interactive.
    Callbacks<> onClick;
    /// The graphic tinted for the states; empty: the first Graphic on this object.
    Ref<Graphic> targetGraphic;
    /// The tints of the states, multiplied into the target graphic's colour.
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Takes clicks (else it shows disabledColor and ignores them).
    bool interactive() const { return m_interactive; }
    /// Switches clicks on or off; the tint follows at once.
    void SetInteractive(bool interactive);
    /// The pointer is over the button (or a child of it).
    bool hovered() const { return m_hovered; }
    /// The primary button went down on it and has not gone up or turned into a drag.
    bool pressed() const { return m_pressed; }

    /// The kinds of UI event this control takes (the rest go on to its parents).
    bool WantsUiEvent(UiEventType type) const override;
    /// Handles one UI event; called by the engine's UI in frame step 4.
    void OnUiEvent(UiEventType type, PointerEventData& data) override;
    /// Applies the normal tint.
    void OnStart() override { ApplyTint(); }
    /// Forgets hover and press (they cannot end while hidden) and takes the tint off.
    void OnDisable() override;

  private:
    void ApplyTint();
    Graphic* target() const;

    bool m_interactive = true;
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace reef
