// The spine scene: the battle's spine end to end. The castle starts the battle in the first frame (the
// start mana is 1), pays its income, the waves begin and grow with their banners and music, and fish
// gather at the spawn points (they stand where they spawn: marching and fighting live in the skirmish
// scene). The developer key K hits the castle, so that its damage stages, fall, game-over screen and
// revive can be seen here.
#pragma once

#include "engine/core/template.h"

namespace reef {
class Engine;
}

namespace tidekeep {

/// Registers the scene "spine".
void RegisterSpineScene(reef::Engine& engine);

}  // namespace tidekeep
