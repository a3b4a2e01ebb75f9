// The battle's unit cards: a row of thumb-sized cards on the sand at the bottom of the screen, one per
// group, each with the unit's picture, its name and its costs and a look for when the player cannot pay
// for it; the drag ghost, the cursor's picture and the two warnings; all handed to the game manager, with
// each card's pointer events bound to its description and to its click placement.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/battle/group_behaviour.h"

namespace reef {
class Engine;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace reef

namespace tidekeep {

class GM;

/// The size of a card on the 1800 x 900 screen, in logical pixels (a phone shows it at 0.44 times that:
/// big enough for a finger, its texts no smaller than 14 pixels there). Low enough to keep to the sand.
inline constexpr reef::Vec2 kCardSize{160.0f, 128.0f};

/// What was built, for scenes and tests.
struct CardRow {
    /// The cards, in the order of the groups.
    std::vector<reef::Ref<reef::GameObject>> cards;
    reef::Ref<reef::SpriteRenderer> dragGhost;
    reef::Ref<reef::SpriteRenderer> cursor;
};

/// Builds the cards for `groups` (each a catalogue unit with a look here) on the canvas `hud`, the drag
/// ghost and the cursor's picture under `field`, and gives `gm` its cards, groups, pictures, ghost, cursor
/// and warnings. The cards' clicks go to a ClickPlacement added to `gm`'s object.
CardRow BuildCardRow(reef::Engine& engine, reef::Transform& hud, reef::Transform& field, GM& gm,
                     const std::vector<GroupTemplate>& groups);

}  // namespace tidekeep
