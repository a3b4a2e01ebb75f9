// The battle's state as one line of JSON, for checking a run from outside (`--trace-every N`). The keys
// are listed in the README.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace reef {
class Engine;
}

namespace tidekeep {

/// The state of the loaded battle after `tick` ticks, as a single line of JSON (no newline). Parts of
/// the battle that the scene lacks read as null.
std::string BattleTraceLine(reef::Engine& engine, uint64_t tick);

}  // namespace tidekeep
