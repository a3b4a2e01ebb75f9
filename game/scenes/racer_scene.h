// The racer scene: a small yellow submarine on a top-down track across the sea floor, marked out by red
// buoys on its left and green ones on its right, with a chequered start line. W or the pointer button
// drives, Space alone drives harder, A and D steer; the engine hums higher as it speeds up and the
// camera follows ahead of it, zooming out with the speed.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The racer scene's name.
inline constexpr std::string_view kRacerScene = "racer";
/// The one-line hint of the racer's keys.
inline constexpr std::string_view kRacerHint = "W 或按住鼠标：前进　　空格：冲刺　　A / D：转向";

/// Registers the racer scene with `engine`.
void RegisterRacerScene(reef::Engine& engine);

}  // namespace tidekeep
