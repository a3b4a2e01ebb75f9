/*
 * Runs an endless routine that, each round, gathers the bands still right of onTheWayX, picks one
 * and has the fire manager lay a wall on its path. A round without a manager or such a band lays
 * nothing and waits for the next.
 */
#include "game/cursor/fire_drill.h"

#include <vector>

#include "engine/engine.h"
#include "game/cursor/fire_manager.h"
#include "game/units/red_goblin_band.h"

namespace tidekeep {

void FireDrill::OnStart() {
    StartRoutine(Drill());
}

reef::Routine FireDrill::Drill() {
    co_await reef::Seconds(firstWallSeconds);
    for (;;) {
        LayWall();
        co_await reef::Seconds(everySeconds);
    }
}

void FireDrill::LayWall() {
    if (!FireManager::Instance) return;
    std::vector<RedGoblinBand*> onTheWay;
    for (RedGoblinBand* band : engine().world().FindAll<RedGoblinBand>())
        if (band->transform().position().x > onTheWayX) onTheWay.push_back(band);
    if (onTheWay.empty()) return;
    RedGoblinBand& band =
        *onTheWay[static_cast<size_t>(engine().random().Range(0, static_cast<int>(onTheWay.size())))];
    const reef::Vec2 at = band.transform().position().xy();
    // A band at (6, 0) and a castle at (-4, 0) give direction (-1, 0), so the default leadDistance
    // puts the wall at (4.6, 0).
    const reef::Vec2 ahead = at + (castleAt - at).Normalized() * leadDistance;
    FireManager::Instance->SpawnFirewall({ahead.x, ahead.y, 0});
}

}  // namespace tidekeep
