/*
 * Shrinks the wall with a tween whose completion schedules its removal; DestroyWall kills that
 * tween and removes the wall without the rest.
 */
#include "game/cursor/fire_wall.h"

#include "engine/engine.h"

namespace tidekeep {

void FireWall::OnStart() {
    // By default the shrink lasts 10 - 2 = 8 seconds.
    engine()
        .tweens()
        .ScaleTo(transform(), {_minScale, _minScale, _minScale}, _timeToDie - kRestSeconds)
        .OnComplete([self = reef::Ref<FireWall>(this)] {
            if (!self) return;
            self->engine().tweens().KillTweens(self->transform(), false);
            self->engine().Destroy(self->owner(), kRestSeconds);
        });
}

void FireWall::DestroyWall() {
    engine().tweens().KillTweens(transform(), false);
    engine().Destroy(owner());
}

}  // namespace tidekeep
