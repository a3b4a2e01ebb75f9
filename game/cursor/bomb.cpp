/*
 * Takes a bomb from lighting to removal. A fire wall entering the trigger, or an outside call,
 * reaches LightFuse, which starts a single timed routine. After the wait that routine deals
 * damage, creates the effect, shakes the camera and removes the bomb, in that order.
 */
#include "game/cursor/bomb.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "game/audio/sound_manager.h"
#include "game/cursor/bomb_factory.h"
#include "game/cursor/fire_wall.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {

void Bomb::OnCreate() {
    Require(_fuseClip, "_fuseClip");
    Require(explosionEffect, "explosionEffect");
    // The header's defaults for the radius and the layer mask are both 0, so a template that
    // leaves either one unset is rejected here.
    RequireThat(explosionRadius > 0.0f, "explosionRadius", "must be above 0");
    RequireThat(enemyLayer != 0, "enemyLayer", "names no layer");
}

void Bomb::Init(BombFactory& factory) {
    _factory = &factory;
}

void Bomb::LightFuse() {
    if (_isLit) return;
    // Set before the routine starts and not cleared afterwards, so a second fire wall or press
    // cannot start another countdown.
    _isLit = true;
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(_fuseClip, 1.0f);
    StartRoutine(ExplodeAfterSeconds());
}

reef::Routine Bomb::ExplodeAfterSeconds() {
    co_await reef::Seconds(_fuseTime);
    // Read after the wait, so a bomb moved while its fuse burns explodes where it is then.
    const reef::Vec3 at = transform().position();
    for (reef::Collider2D* hit : engine().physics().OverlapCircleAll(at.xy(), explosionRadius, enemyLayer)) {
        // An enemy-layer collider without a unit (a decoration, a marker) takes no damage.
        if (auto* unit = hit->owner().Get<UnitBehaviour>()) unit->TakeDamage(damage);
    }
    engine().Instantiate(explosionEffect, at, reef::Quat::Identity());
    if (reef::Camera* cam = engine().render().mainCamera())
        if (auto* anim = cam->Get<reef::Animator>()) anim->FireTrigger("shake");
    engine().Destroy(owner());
}

void Bomb::OnTriggerEnter(reef::Collider2D& other) {
    if (other.owner().Get<FireWall>()) LightFuse();
}

}  // namespace tidekeep
