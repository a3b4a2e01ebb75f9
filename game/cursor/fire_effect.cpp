/*
 * Swaps between two particle emitters by stopping one and playing the other; both are required at
 * creation, so the swaps use them unchecked.
 */
#include "game/cursor/fire_effect.h"

#include "engine/core/require.h"
#include "engine/render/particle_emitter.h"

namespace tidekeep {

void FireEffect::OnCreate() {
    Require(partIdle, "partIdle");
    Require(partActive, "partActive");
}

void FireEffect::ActivateFire() {
    partIdle->Stop();
    partActive->Play();
}

void FireEffect::DeactivateFire() {
    partIdle->Play();
    partActive->Stop();
}

}  // namespace tidekeep
