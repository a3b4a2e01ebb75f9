// The "platform" scene: a test bench of the game's platform services for developers and curious
// players. A GameLogin of Type 2 starts the local platform (the login, the identity check at an account's
// first sign-in, the minors' play-time rules), and the bench offers every operation the game binds to its
// controls, the login's and the age check's settings, the social feed, the announcement board and the
// leaderboard of "grade" with the player's own rank.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

inline constexpr std::string_view kPlatformScene = "platform";

/// Registers the scene.
void RegisterPlatformScene(reef::Engine& engine);

}  // namespace tidekeep
