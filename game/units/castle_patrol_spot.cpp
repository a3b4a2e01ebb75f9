/*
 * Copies the castle's position once at start; with no castle in the scene it logs an error and the
 * marker stays where it was.
 */
#include "game/units/castle_patrol_spot.h"

#include "engine/engine.h"

namespace tidekeep {

void CastlePatrolSpot::OnStart() {
    reef::GameObject* found = engine().FindTagged("Castle");
    if (!found) {
        engine().log().Error("CastlePatrolSpot on '{}': no object tagged Castle", owner().name());
        return;
    }
    castle = found->transform();
    transform().SetPosition(castle->position());
}

}  // namespace tidekeep
