#include "game/units/remove_when_empty.h"

#include "engine/engine.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {

void RemoveWhenEmpty::OnUpdate() {
    for (reef::Transform* child : transform().children())
        if (child->owner().Get<UnitBehaviour>()) return;
    engine().Destroy(owner());
}

}  // namespace tidekeep
