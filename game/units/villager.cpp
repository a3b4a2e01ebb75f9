#include "game/units/villager.h"

#include "engine/engine.h"
#include "engine/physics/collider2d.h"

namespace tidekeep {

void Villager::OnTriggerStay(reef::Collider2D& other) {
    _currentResourceSpot = other.owner().Get<IResourceBase>();
    if (_currentResourceSpot && _canCollect) StartRoutine(CollectResources());
}

reef::Routine Villager::CollectResources() {
    _canCollect = false;
    if (IResourceBase* spot = _currentResourceSpot.Get()) {
        spot->HandleResourceTick();
        ++workDone;
    }
    co_await reef::Seconds(_timeBtwCollect);
    _currentResourceSpot.Reset();
    _canCollect = true;
}

}  // namespace tidekeep
