// The spine scene: the battle's spine end to end. The castle starts the battle in the first frame (the
// start mana is 1), pays its income, the waves begin and grow with their banners and music, and fish
// gather at the spawn points (they stand where they spawn: marching and fighting live in the skirmish
// scene). The developer key K hits the castle, so that its damage stages, fall, game-over screen and
// revive can be seen here. The unit cards work here as in every battle.
//
// The card bench is the same battle waiting, as a real one does, for its first mana: the player buys a
// villager from the cards, puts it on one of the resource spots in front of the castle, and the spot's
// first mana starts the battle.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The card bench's name.
inline constexpr std::string_view kCardBenchScene = "cards";

/// Registers the scene "spine".
void RegisterSpineScene(reef::Engine& engine);
/// Registers the scene "cards", the card bench.
void RegisterCardBenchScene(reef::Engine& engine);

}  // namespace tidekeep
