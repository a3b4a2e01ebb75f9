// The physics layers of the battle (an object's layer is its collision category bit).
#pragma once

#include <cstdint>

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

}  // namespace tidekeep::layers
