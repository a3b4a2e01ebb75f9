// FireDrill: stands in for the burning cursor's fire walls until the cursor tool exists (a later issue
// takes it away). After a first wait, and then at a fixed interval, it asks the fire manager for a wall a
// little ahead of a band that is still on its way to the castle, picked at random.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tidekeep {

class FireDrill final : public reef::Component {
  public:
    /// Seconds of game time from the first frame to the first wall.
    float firstWallSeconds = 12.0f;
    /// Seconds between walls.
    float everySeconds = 9.0f;
    /// How far ahead of the band the wall goes, in world units, towards the castle.
    float leadDistance = 1.4f;
    /// A band is on its way while its x is above this (world units); nearer the castle it is left alone.
    float onTheWayX = -1.0f;
    /// Where the bands march to: the castle's position in the world.
    reef::Vec2 castleAt{};

    void OnStart() override;

  private:
    reef::Routine Drill();
    void LayWall();
};

}  // namespace tidekeep
