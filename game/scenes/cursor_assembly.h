// The player's cursor tool as the battle scenes build it: the cursor (a trigger circle on its own
// layer, which the pointer's routing looks through), its six pictures, the flame it burns with and its
// trail; it takes the place of the card row's plain pointer picture as the game manager's cursor.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace reef {
class Engine;
class Transform;
}  // namespace reef

namespace tidekeep {

struct BattleRefs;
class CursorFollow;

/// How the cursor sits on the pointer. The pictures' pivots are their hot spots (the arrow's tip, the
/// others' centres), so the cursor stands right under the finger or the mouse; its depth is z - 1.
inline constexpr reef::Vec3 kCursorOffset{0, 0, 0};

/// Builds the cursor tool under the battle's field and makes it the game manager's cursor (its picture
/// shows the unit of a card placed by click), in place of the card row's plain pointer picture.
CursorFollow& BuildCursorTool(reef::Engine& engine, const BattleRefs& battle);

}  // namespace tidekeep
