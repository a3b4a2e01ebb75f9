/*
 * Hands the component's owner to the engine for destruction when called.
 */
#include "game/presentation/destroy_on_finish.h"

#include "engine/engine.h"

namespace tidekeep {

void DestroyOnFinish::DestroyOwnObject() {
    engine().Destroy(owner());
}

}  // namespace tidekeep
