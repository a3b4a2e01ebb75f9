/*
 * Publishes itself as the static instance once its templates are checked, then serves calls for
 * burning effects, parented to the unit, and for walls, parented to itself. Separately, each frame
 * picks a goal volume and moves the burn loop towards it.
 */
#include "game/cursor/fire_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/battle/gm.h"
#include "game/cursor/cursor_follow.h"

namespace tidekeep {

void FireManager::OnCreate() {
    Require(_unitOnFirePrefab, "_unitOnFirePrefab");
    Require(_fireWallPrefab, "_fireWallPrefab");
    Instance = this;
}

void FireManager::OnUpdate() {
    // The burning cursor is tested first, so it wins over held mana.
    if (CursorFollow::Instance && CursorFollow::Instance->CursorOnFire())
        _goalVol = _igniteVol;
    else if (GM::Instance && GM::Instance->mana >= 1)
        _goalVol = _normalVol;
    else
        _goalVol = 0.0f;
    // With the default speed, a rise from 0 to 0.4 takes 0.4 / 0.5 = 0.8 seconds.
    if (_burnLoopSource)
        _burnLoopSource->SetVolume(reef::math::StepToward(_burnLoopSource->volume(), _goalVol,
                                                          _volSpeed * engine().time().DeltaTime()));
}

reef::Ref<reef::GameObject> FireManager::SetUnitAblaze(reef::Transform& unit) {
    if (!_unitOnFirePrefab) return {};
    reef::Ref<reef::GameObject> fire = engine().Instantiate(_unitOnFirePrefab, unit);
    if (fire) fire->transform().SetLocalPosition({0, 0, 0});
    return fire;
}

reef::Ref<reef::GameObject> FireManager::SpawnFirewall(reef::Vec3 pos) {
    return engine().Instantiate(_fireWallPrefab, pos, reef::Quat::Identity(), &transform());
}

}  // namespace tidekeep
