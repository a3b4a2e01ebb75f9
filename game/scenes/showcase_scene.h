// The showcase: the first thing a player sees of the desktop build. Fish of the game's art swim across
// a lit sea over the sea floor, bubbles rise, music plays, and a panel shows the game's Chinese text in
// several sizes and colours (rich-text tags included), a volume slider and a button that sends up a
// burst of bubbles.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The showcase scene's name.
inline constexpr std::string_view kShowcaseScene = "showcase";

/// Registers the showcase scene with `engine`.
void RegisterShowcaseScene(reef::Engine& engine);

}  // namespace tidekeep
