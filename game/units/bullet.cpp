/*
 * Books its own removal once at the start, then moves by speed times frame time each update.
 */
#include "game/units/bullet.h"

#include "engine/engine.h"

namespace tidekeep {

void Bullet::OnStart() {
    engine().Destroy(owner(), lifeTime);
}

void Bullet::OnUpdate() {
    transform().SetPosition(transform().position() +
                            transform().right() * (speed * engine().time().DeltaTime()));
}

}  // namespace tidekeep
