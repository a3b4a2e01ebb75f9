/*
 * Every change of the value goes through Set, which constrains and stores it, updates the fill,
 * then runs the listeners if asked. The range setters push the opposite end along where needed and
 * pass the current value through Set again. Pointer events become a fraction of the rectangle's
 * width first.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace reef {

float Slider::Constrain(float value) const {
    if (m_integersOnly) value = std::round(value);
    value = std::clamp(value, m_min, m_max);
    // Clamping after rounding keeps the value inside a range narrower than one whole number.
    return value;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    const float next = Constrain(value);
    if (next == m_value) return;
    m_value = next;
    SyncFill();
    // Runs last, so a listener reading the slider finds the new value and fill.
    if (notify) onChange.Raise(m_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueQuietly(float value) {
    Set(value, false);
}

void Slider::SetMinimum(float min) {
    if (!std::isfinite(min)) return;
    m_min = min;
    m_max = std::max(m_max, m_min);
    // With 0.5 in 0..1, a minimum of 0.25 leaves the value alone, so Set returns early; the fill
    // follows in OnUpdate.
    Set(m_value, true);
}

void Slider::SetMaximum(float max) {
    if (!std::isfinite(max)) return;
    m_max = max;
    m_min = std::min(m_min, m_max);
    Set(m_value, true);
}

void Slider::SetIntegersOnly(bool whole) {
    m_integersOnly = whole;
    Set(m_value, true);
}

float Slider::fraction() const {
    if (m_max <= m_min) return 0.0f;
    return (m_value - m_min) / (m_max - m_min);
}

void Slider::SetFraction(float t) {
    if (!std::isfinite(t)) return;
    Set(m_min + (m_max - m_min) * math::ClampUnit(t), true);
}

// Ignores interactive, so a slider switched off still keeps these events from its parents.
bool Slider::WantsUiEvent(UiEventType type) const {
    return type == UiEventType::PointerDown || type == UiEventType::BeginDrag || type == UiEventType::Drag ||
           type == UiEventType::EndDrag;
}

void Slider::OnUiEvent(UiEventType type, PointerEventData& data) {
    if (!interactive || type == UiEventType::EndDrag) return;
    const RectTransform* rt = Get<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->canvasRect();
    if (r.width() <= 0.0f) return;
    // A drag beyond either edge is clamped to that end.
    SetFraction((data.position.x - r.min.x) / r.width());
}

void Slider::SyncFill() {
    if (Image* fill = fillImage.Get()) {
        fill->filled = true;
        fill->fillAmount = fillFraction();
    }
}

}  // namespace reef
