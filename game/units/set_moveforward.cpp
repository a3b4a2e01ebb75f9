/*
 * Turns a unit about z to face a point, and mirrors its y scale when it points left.
 */
#include "game/units/set_moveforward.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {

float SetMoveforward::GetAngleZ(reef::Vec3 endPos, std::optional<reef::Vec3> _startPos) {
    const reef::Vec3 d = endPos - _startPos.value_or(reef::Vec3{});
    const float a = reef::Vec2::Angle({1.0f, 0.0f}, d.xy());
    // The angle between two vectors has no sign, so directions below the x axis are taken from
    // 360: straight down measures 90 and becomes 270.
    return d.y < 0.0f ? 360.0f - a : a;
}

void SetMoveforward::SetAngleZ(reef::Transform& t, float angle) {
    const reef::Vec3 e = t.eulerDegrees();
    t.SetEulerDegrees({e.x, e.y, angle});
}

const reef::GameObject* SetMoveforward::FirstUnturnableUnit(const reef::Transform& group) {
    for (const reef::Transform* child : group.children()) {
        const reef::GameObject& unit = child->owner();
        // Children that are not units are never reported.
        if (unit.Get<UnitBehaviour>() && !unit.Get<SetMoveforward>()) return &unit;
    }
    return nullptr;
}

void SetMoveforward::SetMove(reef::Vec3 target) {
    const float angle = GetAngleZ(target, transform().position());
    SetAngleZ(transform(), angle);
    reef::Vec3 s = transform().localScale();
    // The sign is set from the absolute value rather than flipped, so turning left twice keeps -1
    // at -1.
    s.y = PointsLeft(angle) ? -std::fabs(s.y) : std::fabs(s.y);
    transform().SetLocalScale(s);
}

}  // namespace tidekeep
