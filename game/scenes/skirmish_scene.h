// The skirmish scene: the battle with its fighters. Bands of one to three fish march from the spawn
// points at the castle and hit it; the player's units stand ready in front of it and fight them as they
// pass: a net that loops between three flags, a thunder net that circles the castle, a tower that runs
// across the swarms' road. The princess wanders in a corner with her health bar. Placed groups can be
// picked up and carried at the gold charge; a fire source burns on the field, and until the cursor tool
// exists a drill lays fire walls on the road now and then, so that enemies catch fire.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The skirmish scene's name.
inline constexpr std::string_view kSkirmishScene = "skirmish";

/// Registers the scene "skirmish".
void RegisterSkirmishScene(reef::Engine& engine);

}  // namespace tidekeep
