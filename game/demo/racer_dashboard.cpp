/*
 * Rebuilds a label's text each frame from the racer's speed, read through its static instance.
 */
#include "game/demo/racer_dashboard.h"

#include <cmath>
#include <string>

#include "engine/core/require.h"
#include "engine/ui/text.h"
#include "game/demo/racer_controller.h"

namespace tidekeep {

void RacerDashboard::OnCreate() {
    Require(speedLabel, "speedLabel");
}

void RacerDashboard::OnUpdate() {
    std::string text = "航速";
    // lround takes halves away from zero, so 86.5 shows as 87.
    if (RacerController::instance)
        text += " " + std::to_string(static_cast<long>(std::lround(RacerController::instance->speed)));
    speedLabel->text = std::move(text);
}

}  // namespace tidekeep
