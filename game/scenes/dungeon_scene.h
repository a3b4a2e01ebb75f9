// The dungeon scene: a diver in a small undersea cave, lit by a shaft of daylight and glowing crystals,
// swimming with W, A, S and D (4 world units a second on each axis) past the cave's treasures and the
// creatures that live there. It turns to face the way it swims and breathes out bubbles.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The dungeon scene's name.
inline constexpr std::string_view kDungeonScene = "dungeon";
/// The one-line hint of the diver's keys.
inline constexpr std::string_view kDungeonHint = "W / A / S / D：在洞穴里游动";

/// Registers the dungeon scene with `engine`.
void RegisterDungeonScene(reef::Engine& engine);

}  // namespace tidekeep
