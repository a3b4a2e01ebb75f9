// GroupTypes: the four basic kinds of unit group. Nothing in the game takes it yet; it names the kinds
// for the code that will.
#pragma once

#include <cstdint>

namespace tidekeep {

enum class GroupTypes : int32_t {
    villager = 0,
    warrior = 1,
    giant = 2,
    defender = 3,
};

}  // namespace tidekeep
