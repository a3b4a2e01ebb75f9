// SetMoveforward: carried by each unit of a group. It turns the unit to face the point its group heads
// for, and mirrors it vertically whenever the heading points left, so that it never swims upside down.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tidekeep {

class SetMoveforward : public reef::Component {
  public:
    /// Turns and mirrors this unit for a heading from its position towards the world point `target`.
    void SetMove(reef::Vec3 target);
    /// The heading in degrees, 0 to 360 counter-clockwise from the world's right axis, from `_startPos`
    /// (the origin when not given) to `endPos`.
    static float GetAngleZ(reef::Vec3 endPos, std::optional<reef::Vec3> _startPos = std::nullopt);
    /// Sets `t`'s rotation about the depth axis to `angle` degrees, keeping its other two Euler angles.
    static void SetAngleZ(reef::Transform& t, float angle);
    /// Whether a heading of `angle` degrees points left (strictly between 90 and 270), where a turn
    /// alone would show the sprite upside down.
    static bool PointsLeft(float angle) { return angle > 90.0f && angle < 270.0f; }
    /// The first unit of `group` (a child carrying a UnitBehaviour) that carries no SetMoveforward, so
    /// that the group cannot turn it; null when there is none.
    static const reef::GameObject* FirstUnturnableUnit(const reef::Transform& group);
};

}  // namespace tidekeep
