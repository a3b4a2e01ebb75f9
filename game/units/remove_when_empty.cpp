/*
 * Remembers one unit child, and searches the children again only when that one is gone or has
 * moved to another parent.
 */
#include "game/units/remove_when_empty.h"

#include "engine/engine.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {

void RemoveWhenEmpty::OnUpdate() {
    if (const reef::GameObject* unit = m_unit.Get(); unit && unit->transform().parent() == &transform())
        return;
    for (reef::Transform* child : transform().children())
        if (child->owner().Get<UnitBehaviour>()) {
            m_unit = child->owner();
            return;
        }
    m_unit.Reset();
    engine().Destroy(owner());
}

}  // namespace tidekeep
