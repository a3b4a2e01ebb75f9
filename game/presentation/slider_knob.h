// SliderKnob: a knob that sits on a slider's bar at the value, for sliders a finger drags (the pause
// panel's volumes). Its RectTransform is anchored along the slider's rectangle at the slider's fraction.
#pragma once

#include "engine/core/component.h"

namespace reef {
class RectTransform;
class Slider;
}  // namespace reef

namespace tidekeep {

class SliderKnob final : public reef::Component {
  public:
    /// The slider whose value the knob shows (set in the scene).
    reef::Ref<reef::Slider> slider;
    /// The knob, a child of the slider's object (set in the scene).
    reef::Ref<reef::RectTransform> knob;

    void OnCreate() override;
    /// Puts the knob at the slider's fraction (reads no time: it works while the battle is frozen).
    void OnUpdate() override;
};

}  // namespace tidekeep
