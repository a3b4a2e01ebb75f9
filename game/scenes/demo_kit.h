// What the developers' small scenes (racer, dungeon, tween test) share: the bar at the top of the screen
// that names the scene's keys in one line.
#pragma once

#include <string>

namespace reef {
class Engine;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep::demo_kit {

/// A dark glass bar across the top centre of `canvasRoot` with `hint` in it; returns the hint's label.
reef::Text& KeyHint(reef::Engine& engine, reef::Transform& canvasRoot, const std::string& hint);

}  // namespace tidekeep::demo_kit
