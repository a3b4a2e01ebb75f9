// Princess: marks the princess's unit. She carries no behaviour of her own: she is a UnitBehaviour with
// isPrincess set (her death ends the battle) and a health bar, tagged "Princess", in a group that wanders
// (PatrolTwo) and can be carried (MoveCharacter with isPrincess set).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class Princess final : public reef::Component {};

}  // namespace tidekeep
