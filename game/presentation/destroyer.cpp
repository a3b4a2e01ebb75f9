/*
 * Schedules the owner's destruction from OnStart, with the lifeTime set by then.
 */
#include "game/presentation/destroyer.h"

#include "engine/engine.h"

namespace tidekeep {

void Destroyer::OnStart() {
    engine().Destroy(owner(), lifeTime);
}

}  // namespace tidekeep
