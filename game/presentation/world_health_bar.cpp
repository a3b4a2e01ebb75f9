/*
 * Carries the slider's fraction over to the fill: at 0.5 a bar of width 1 is 0.5 wide, its colour
 * halfway between the two.
 */
#include "game/presentation/world_health_bar.h"

#include "engine/core/require.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"

namespace tidekeep {

void WorldHealthBar::OnCreate() {
    Require(slider, "slider");
    Require(fill, "fill");
}

void WorldHealthBar::OnUpdate() {
    if (!slider || !fill) return;
    const float t = slider->fraction();
    fill->SetSize({width * t, height});
    fill->SetColor(reef::Color::Lerp(emptyColor, fullColor, t));
}

}  // namespace tidekeep
