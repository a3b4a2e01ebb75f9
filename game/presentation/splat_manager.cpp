/*
 * Publishes itself through Instance once its template has been checked, then makes a new object
 * from that template for each splat asked for.
 */
#include "game/presentation/splat_manager.h"

#include "engine/core/require.h"
#include "engine/engine.h"

namespace tidekeep {

void SplatManager::OnCreate() {
    Require(_splatPrefab, "_splatPrefab");
    Instance = this;
}

reef::Ref<reef::GameObject> SplatManager::SpawnSplat(reef::Vec3 pos, std::optional<reef::Color> color) {
    (void)color;
    if (!_splatPrefab) return {};
    return engine().Instantiate(_splatPrefab, pos, reef::Quat::Identity());
}

}  // namespace tidekeep
