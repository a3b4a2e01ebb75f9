// DungeonPlayerController: walks its object with W, A, S and D at 4 world units a second on each axis.
// The keys act one by one, so opposite keys cancel and two neighbouring ones go diagonally.
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class DungeonPlayerController : public reef::Component {
  public:
    /// W adds 4 * dt to y, S takes it away, D adds it to x, A takes it away; z stays.
    void OnUpdate() override;
};

}  // namespace tidekeep
