/*
 * Keeps the hover, press and interactive flags up to date from pointer events and derives the
 * target graphic's tint from them. SetInteractive and OnUiEvent change flags first and call
 * ApplyTint last, which works the colour out afresh, so no earlier tint has to be undone.
 * Listeners of onClick run before that final tint.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace reef {

void Button::SetInteractive(bool interactive) {
    m_interactive = interactive;
    // Without this, a button switched off while held would show as pressed when switched on again.
    if (!interactive) m_pressed = false;
    ApplyTint();
}

bool Button::WantsUiEvent(UiEventType type) const {
    switch (type) {
        case UiEventType::PointerEnter:
        case UiEventType::PointerExit:
        case UiEventType::PointerDown:
        case UiEventType::PointerUp:
        case UiEventType::PointerClick:
            return true;
        default:
            return false;
    }
}

void Button::OnUiEvent(UiEventType type, PointerEventData& data) {
    (void)data;
    switch (type) {
        case UiEventType::PointerEnter:
            m_hovered = true;
            break;
        case UiEventType::PointerExit:
            m_hovered = false;
            break;
        case UiEventType::PointerDown:
            m_pressed = m_interactive;
            break;
        case UiEventType::PointerUp:
            m_pressed = false;
            break;
        case UiEventType::PointerClick:
            if (m_interactive) onClick.Raise();
            break;
        default:
            break;
    }
    ApplyTint();
}

void Button::OnDisable() {
    m_hovered = false;
    m_pressed = false;
    if (Graphic* g = target()) g->tint = Color::White();
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Get<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    // The order is the priority: disabled beats pressed, and pressed beats hovered.
    if (!m_interactive) {
        g->tint = disabledColor;
    } else if (m_pressed) {
        g->tint = pressedColor;
    } else if (m_hovered) {
        g->tint = highlightedColor;
    } else {
        g->tint = normalColor;
    }
}

}  // namespace reef
