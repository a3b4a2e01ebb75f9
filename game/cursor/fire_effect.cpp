#include "game/cursor/fire_effect.h"

#include "engine/render/particle_emitter.h"

namespace tidekeep {

void FireEffect::ActivateFire() {
    partIdle->Stop();
    partActive->Play();
}

void FireEffect::DeactivateFire() {
    partIdle->Play();
    partActive->Stop();
}

}  // namespace tidekeep
