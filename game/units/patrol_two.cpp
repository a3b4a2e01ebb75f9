/*
 * Moves the group towards a stored wander point each frame and draws another on arrival. The units
 * are children, so they ride along with the group's transform and need only be turned when the
 * point changes.
 */
#include "game/units/patrol_two.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/units/set_moveforward.h"

namespace tidekeep {

void PatrolTwo::ChangeTarget() {
    const float x = engine().random().Range(minX, maxX);
    const float y = engine().random().Range(minY, maxY);
    targetPos = {x, y};
}

void PatrolTwo::TurnUnits() {
    for (reef::Transform* child : transform().children())
        if (auto* mover = child->owner().Get<SetMoveforward>())
            mover->SetMove({targetPos.x, targetPos.y, 0.0f});
}

void PatrolTwo::OnCreate() {
    // Only children that are units must be able to turn; TurnUnits passes over the others.
    if (const reef::GameObject* unit = SetMoveforward::FirstUnturnableUnit(transform()))
        RequireFailed("children",
                      "the unit \"" + unit->name() + "\" carries no SetMoveforward to face the wander point");
}

void PatrolTwo::OnStart() {
    // The point must be drawn first, because TurnUnits reads targetPos.
    ChangeTarget();
    TurnUnits();
}

void PatrolTwo::OnUpdate() {
    const reef::Vec2 p =
        reef::Vec2::StepToward(transform().position().xy(), targetPos, speed * engine().time().DeltaTime());
    transform().SetPosition({p.x, p.y, 0.0f});
    if (reef::Vec2::Distance(p, targetPos) < kArriveDistance) {
        ChangeTarget();
        TurnUnits();
    }
}

}  // namespace tidekeep
