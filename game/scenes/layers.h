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

inline constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}

/// Makes the battle's layers pair only where the game reads the contact: a fish with a defender, the
/// castle and fire; a defender with fire (it puts a fire wall out). Fish never meet fish, defenders
/// never meet defenders, and the castle and fire meet nothing else, so a crowd of one side on one spot
/// makes no pairs. Every other layer (the default one among them) pairs with everything as before.
void PairBattleLayers(reef::Physics2D& physics);

}  // namespace tidekeep::layers
