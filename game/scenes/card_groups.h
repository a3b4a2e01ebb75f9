// What the cards place and what villagers harvest, as the battle's scenes hold them: the group templates
// of the seven cards, in catalogue order, and the resource spot (the resource spawner hands it out, and
// the battle lays a few out before it starts).
#pragma once

#include <vector>

#include "engine/core/template.h"
#include "game/battle/group_behaviour.h"

namespace reef {
class GameObject;
}

namespace tidekeep {

/// The seven cards' groups, in the catalogue's order:
/// - villager: a converter that harvests whatever it stands on (where it is dropped, or where the player
///   carries it);
/// - warrior: the net, looping between three flags round its drop point;
/// - giant: the thunder net, circling the castle;
/// - defender: the ray tower, running between two points above and below its drop point;
/// - cannon: a working cannon where it is dropped, shooting at the fish (ordnance_assembly.h);
/// - bomb: a bomb factory where it is dropped, making bombs while villagers work at it;
/// - unicorn: runs to the castle and on to the princess, healing each, and is gone at the end of its run.
std::vector<GroupTemplate> CardGroups();

/// A resource spot: a gem on the sand with its remaining-ticks bar.
reef::Template ResourceSpotTemplate();

/// Builds a resource spot on `root` (the template's builder; the battle's own spots use it too).
void BuildResourceSpot(reef::GameObject& root);

}  // namespace tidekeep
