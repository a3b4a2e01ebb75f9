#include "game/units/villager.h"

#include <type_traits>

#include "engine/engine.h"
#include "engine/physics/collider2d.h"

namespace tidekeep {

void Villager::OnTriggerStay(reef::Collider2D& other) {
    // Called on every physics step of every contact, so the harvestable part is looked for through the
    // component that is it: the handle kept is then compared with that component's own, and set only
    // when it names another one, without asking the language's cast for the object behind the
    // interface (twice a step: to set the handle, then to read it back). The result is the handle
    // `_currentResourceSpot = other.owner().Get<IResourceBase>()` leaves.
    // The first component is always the object's transform, which is none (a final class of the
    // engine's), so the walk starts after it, as Get<IResourceBase> would find the same first one.
    static_assert(std::is_final_v<reef::Transform> && !std::is_base_of_v<IResourceBase, reef::Transform>);
    IResourceBase* spot = nullptr;
    const reef::Component* holder = nullptr;
    const auto& components = other.owner().components();
    for (size_t i = 1; i < components.size(); ++i)
        if ((spot = components[i]->As<IResourceBase>())) {
            holder = components[i];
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
