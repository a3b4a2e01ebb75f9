// Patrol: walks its object along a list of waypoints, in order (wrapping round) or picking the next one
// at random.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tidekeep {

class Patrol : public reef::Component {
  public:
    /// Walking speed in world units per second.
    float speed = 0.0f;
    /// The waypoints (at least one).
    std::vector<reef::Ref<reef::Transform>> patrolSpots;
    /// Pick each next waypoint at random instead of in order.
    bool randomizePatrol = false;

    /// Closer than this (world units) to the waypoint, the walk turns to the next one.
    static constexpr float kArriveDistance = 0.2f;

    /// The waypoint walked to now.
    int Index() const { return index; }

    void OnCreate() override;
    void OnUpdate() override;

  private:
    int index = 0;
};

}  // namespace tidekeep
