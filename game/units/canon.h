// Canon: a stationary defender. It picks a random enemy anywhere on the field, swings its barrel towards
// it and fires a bullet whenever its interval has passed, shaking the camera; after every shot it picks
// a target afresh. With no enemy on the field it waits and keeps looking.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

class Canon : public reef::Component {
  public:
    // --- fields, as the template sets them ---------------------------------------------------------
    /// The enemies found by the last search (keeping room for about as many only).
    std::vector<reef::Ref<reef::GameObject>> enemies;
    /// The enemy aimed at; empty when none.
    reef::Ref<reef::GameObject> target;
    /// Seconds between shots.
    float timeBetweenShots = 0.0f;
    /// Game time after which the next shot may go; starts at 0.
    double nextShotTime = 0.0;
    /// The muzzle: where bullets start and which way they fly.
    reef::Ref<reef::Transform> shotPoint;
    /// What is fired (a template carrying a Bullet).
    reef::Template bullet;
    /// The part that turns towards the target (the barrel).
    reef::Ref<reef::Transform> turningPart;
    /// How fast the barrel turns: the share of the way it turns each second.
    float turnSpeed = 0.0f;
    /// Made at the muzzle on every shot.
    reef::Template shotEffect;

    /// The tag of what a cannon aims at.
    static constexpr const char* kTargetTag = "Enemy";

    // --- operations --------------------------------------------------------------------------------
    /// Every active enemy becomes the list; one of them, at random, the target (none found: the target
    /// stays as it was).
    void LookForTarget();
    /// Eases the barrel's rotation towards the target.
    void TurnToTarget();
    /// Fires when the interval has passed: the muzzle effect, the camera's shake, a bullet the way the
    /// barrel points, then a new target.
    void Shoot();

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
