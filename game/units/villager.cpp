#include "game/units/villager.h"

#include "engine/engine.h"
#include "engine/physics/collider2d.h"

namespace tidekeep {

void Villager::OnTriggerStay(reef::Collider2D& other) {
    // Called on every physics step of every contact, so the harvestable part is looked for through the
    // component that is it: the handle kept is then compared with that component's own, and set only
    // when it names another one, without asking the language's cast for the object behind the
    // interface (twice a step: to set the handle, then to read it back). The result is the handle
    // `_currentResourceSpot = other.owner().Get<IResourceBase>()` leaves.
    IResourceBase* spot = nullptr;
    const reef::Component* holder = nullptr;
    for (const auto& c : other.owner().components())
        if ((spot = c->As<IResourceBase>())) {
            holder = c.get();
            break;
        }
    if (!spot) {
        _currentResourceSpot.Reset();
        return;
    }
    if (!_currentResourceSpot.Names(*holder)) _currentResourceSpot = spot;
    if (_canCollect) StartRoutine(CollectResources());  // `other` touches now, so the spot lives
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
