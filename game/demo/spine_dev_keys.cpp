/*
 * Polls K each frame and passes hitDamage to the castle, if there is one.
 */
#include "game/demo/spine_dev_keys.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/world/castle.h"

namespace tidekeep {

void SpineDevKeys::OnUpdate() {
    if (engine().input().KeyPressed(reef::Key::K) && Castle::Instance)
        Castle::Instance->TakeDamage(hitDamage);
}

}  // namespace tidekeep
