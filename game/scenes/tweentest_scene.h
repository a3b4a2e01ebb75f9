// The tween test scene: a glass panel over the sea with a number that W counts up to 100 over five
// seconds, easing out as it nears the end; every further press starts another count alongside.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The tween test scene's name.
inline constexpr std::string_view kTweenTestScene = "tweentest";
/// The one-line hint of its key.
inline constexpr std::string_view kTweenTestHint = "按 W：5 秒内数到 100（再按一次，再起一段补间）";

/// Registers the tween test scene with `engine`.
void RegisterTweenTestScene(reef::Engine& engine);

}  // namespace tidekeep
