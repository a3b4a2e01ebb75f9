// Every scene of the game in one place: the program registers them from here, and the soak test plays
// each of them, so that a new scene is soaked as soon as it is listed.
#pragma once

#include <string_view>

#include "game/scenes/battle_scene.h"

namespace reef {
class Engine;
}

namespace tidekeep {

/// The scene the game opens in: the battle.
inline constexpr std::string_view kDefaultScene = kBattleScene;

/// Registers every scene of the game with `engine`, and the templates the scenes load by name from the
/// resources store ("AdMgrGo").
void RegisterGameScenes(reef::Engine& engine);

}  // namespace tidekeep
