// The battle's cannons and bombs as templates: a working cannon (a carriage and a barrel that turns, its
// bullets and muzzle flash), a broken cannon that villagers repair into one, a bomb and its explosion, a
// bomb factory with its placements; and the two card groups that place a cannon and a bomb factory.
#pragma once

#include "engine/core/template.h"
#include "game/battle/group_behaviour.h"

namespace tidekeep {

/// A working cannon: it turns its barrel to a random enemy and shoots every 1.6 seconds.
reef::Template CannonTemplate();
/// A broken cannon: it drops in with its repair bar; ten villager ticks make it a working cannon.
reef::Template BrokenCannonTemplate();
/// A bomb: lit by fire, it goes off after its fuse and hurts every fish within its radius.
reef::Template BombTemplate();
/// A bomb factory: it pops in with its work bar; villagers' work makes bombs on its three placements, and
/// it is used up after four.
reef::Template BombFactoryTemplate();

/// The "cannon" card's group: a working cannon where it is dropped (the player pays for a weapon that
/// fights at once; broken cannons come free from the resource spawner).
GroupTemplate CannonGroup();
/// The "bomb" card's group: a bomb factory where it is dropped.
GroupTemplate BombGroup();

}  // namespace tidekeep
