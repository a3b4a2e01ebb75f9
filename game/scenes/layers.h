// The physics layers of the battle (an object's layer is its collision category bit), and which of them
// make trigger pairs.
#pragma once

#include <cstdint>

namespace reef {
class Physics2D;
}

namespace tidekeep::layers {

inline constexpr int kDefault = 0;
inline constexpr int kCastle = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kFire = 11;
inline constexpr int kPickup = 12;
/// The unicorn: it touches the castle and the princess, nothing else.
inline constexpr int kSupport = 13;
/// The cursor tool: it meets fire sources (and walls), fish (it flicks them), bombs and the groups it can
/// pick up (on the default layer). The pointer's own routing looks through it.
inline constexpr int kCursor = 14;
/// Bombs: lit by fire walls and by the burning cursor.
inline constexpr int kBomb = 15;
/// A cannon's bullets: they hit fish and nothing else.
inline constexpr int kShot = 16;

inline constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}

/// Makes the battle's layers pair only where the game reads the contact: a fish with a defender, the
/// castle and fire; a defender with fire (it puts a fire wall out); a pickup (a resource spot) with the
/// player's units (a villager harvests it); the unicorn with the castle and the player's units (it heals
/// the castle and the princess); the cursor with fire, fish, bombs and the default layer (the groups it
/// can pick up), never with the player's units (a cold press over a defender carries it, it does not
/// throw it); a bomb with fire and the cursor; a bullet with fish. Fish never meet fish, defenders never
/// meet defenders, and the castle and fire meet nothing else, so a crowd of one side on one spot makes no
/// pairs. The default layer pairs with everything but bombs and bullets.
void PairBattleLayers(reef::Physics2D& physics);

}  // namespace tidekeep::layers
