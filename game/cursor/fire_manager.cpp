#include "game/cursor/fire_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/battle/gm.h"

namespace tidekeep {

void FireManager::OnCreate() {
    Require(_unitOnFirePrefab, "_unitOnFirePrefab");
    Require(_fireWallPrefab, "_fireWallPrefab");
    Instance = this;
}

void FireManager::OnUpdate() {
    // The igniting volume comes with the cursor tool, which reads CursorOnFire; until the cursor
    // exists the goal follows the mana alone.
    _goalVol = (GM::Instance && GM::Instance->mana >= 1) ? _normalVol : 0.0f;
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
