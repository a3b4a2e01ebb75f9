/*
 * Finds the castle at start, faces the units towards it once, then moves the whole band closer
 * each frame. The castle reference also serves as the switch: while it is empty, OnUpdate does
 * nothing.
 */
#include "game/units/red_goblin_band.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/units/set_moveforward.h"
#include "game/world/castle.h"

namespace tidekeep {

void RedGoblinBand::OnCreate() {
    if (const reef::GameObject* unit = SetMoveforward::FirstUnturnableUnit(transform()))
        RequireFailed("children",
                      "the unit \"" + unit->name() + "\" carries no SetMoveforward to face the castle");
}

void RedGoblinBand::OnStart() {
    castle = engine().FindFirst<Castle>();
    // With no castle in the scene the band stays where it is, its units unturned.
    if (!castle) return;
    const reef::Vec3 goal = castle->transform().position();
    for (reef::Transform* child : transform().children())
        if (auto* mover = child->owner().Get<SetMoveforward>()) mover->SetMove(goal);
}

void RedGoblinBand::OnUpdate() {
    if (!castle) return;
    const reef::Vec3 c = castle->transform().position();
    const reef::Vec2 p =
        reef::Vec2::StepToward(transform().position().xy(), c.xy(), speed * engine().time().DeltaTime());
    transform().SetPosition({p.x, p.y, 0.0f});
    // The castle's z is replaced by 0 to match the position just set; otherwise a castle at
    // another depth would never count as reached.
    if (reef::Vec3::Near(transform().position(), {c.x, c.y, 0.0f})) {
        if (deathEffect) engine().Instantiate(deathEffect, transform().position(), reef::Quat::Identity());
        engine().Destroy(owner());
        castle.Reset();  // nothing more to do until the end of the frame takes the band away
    }
}

}  // namespace tidekeep
