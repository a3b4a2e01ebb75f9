/*
 * Reads the slider's fraction and pins both knob anchors to it: 0.25 lands a quarter along, at
 * mid-height.
 */
#include "game/presentation/slider_knob.h"

#include "engine/core/require.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace tidekeep {

void SliderKnob::OnCreate() {
    Require(slider, "slider");
    Require(knob, "knob");
}

void SliderKnob::OnUpdate() {
    const float t = slider->fraction();
    knob->SetAnchors({t, 0.5f}, {t, 0.5f});
}

}  // namespace tidekeep
