// PatrolTwo: a group (the princess's among them) that wanders between random points of a rectangle,
// its units turned towards each new point.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tidekeep {

class PatrolTwo : public reef::Component {
  public:
    /// Wandering speed in world units per second.
    float speed = 0.0f;
    /// The wander rectangle, in world coordinates.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    /// Closer than this (world units) to the wander point, the group draws a new one.
    static constexpr float kArriveDistance = 0.3f;

    /// Draws a new wander point in the rectangle (x first, then y).
    void ChangeTarget();
    /// The current wander point.
    reef::Vec2 TargetPos() const { return targetPos; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    /// Turns every unit of the group towards the wander point.
    void TurnUnits();

    reef::Vec2 targetPos{};
};

}  // namespace tidekeep
