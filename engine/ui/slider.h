// reef::Slider: a value between minimum and maximum, shown as a bar filled from the left (health,
// repair and work progress). The value is always kept within the range, also when the range changes;
// with integersOnly it is also rounded to a whole number. While interactive, pressing or dragging on
// the slider's rectangle sets the value from the pointer's x. Needs a raycast-target graphic on its
// object (its background) to take the pointer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/callbacks.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace reef {

class Slider final : public Component, public IUiEventHandler {
  public:
    /// Run with the new value whenever the value changes (by code, by the pointer or by the range).
    Callbacks<float> onChange;
    /// An image kept filled to fillFraction() (the bar); optional.
    Ref<Image> fillImage;
    /// Takes the pointer.
    bool interactive = true;

    /// The value, always within minimum..maximum.
    float value() const { return m_value; }
    /// The lower end of the range (default 0).
    float minimum() const { return m_min; }
    /// The upper end of the range (default 1), never below minimum.
    float maximum() const { return m_max; }
    /// The value is kept a whole number.
    bool integersOnly() const { return m_integersOnly; }
    /// Sets the value, kept within the range (rounded first with integersOnly); values that are not
    /// finite are ignored. Listeners run if it changed.
    void SetValue(float value);
    /// As SetValue, without running the listeners.
    void SetValueQuietly(float value);
    /// Sets the lower end; the value moves into the new range (listeners run if it moved). If it is
    /// above maximum, maximum follows it. Not finite: ignored.
    void SetMinimum(float min);
    /// Sets the upper end, as SetMinimum (minimum follows a maximum below it).
    void SetMaximum(float max);
    /// Switches rounding to whole numbers; the value is rounded at once.
    void SetIntegersOnly(bool whole);
    /// Where the value sits in the range, 0 at minimum to 1 at maximum (0 for an empty range).
    float fraction() const;
    /// Sets the value at fraction `t` (clamped to 0..1) of the range.
    void SetFraction(float t);
    /// The fraction of the bar to draw: fraction().
    float fillFraction() const { return fraction(); }

    /// The kinds of UI event this control takes (the rest go on to its parents).
    bool WantsUiEvent(UiEventType type) const override;
    /// Handles one UI event; called by the engine's UI in frame step 4.
    void OnUiEvent(UiEventType type, PointerEventData& data) override;
    /// Keeps the fill image in step (also when the image is set after the value).
    void OnUpdate() override { SyncFill(); }

  private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void SyncFill();

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_integersOnly = false;
};

}  // namespace reef
