/*
 * Hands a trigger contact on to Heal, which picks the health to raise by tag; Heal checks the tags
 * itself, so called directly with an object that has neither tag, it does nothing.
 */
#include "game/units/unicorn.h"

#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "game/units/unit_behaviour.h"
#include "game/world/castle.h"

namespace tidekeep {

void Unicorn::OnTriggerEnter(reef::Collider2D& other) {
    reef::GameObject& go = other.owner();
    if (go.HasTag("Castle") || go.HasTag("Princess")) Heal(go);
}

void Unicorn::Heal(reef::GameObject& go) {
    if (go.HasTag("Castle")) {
        if (auto* castle = go.Get<Castle>()) castle->Heal(kHealAmount);
    } else if (go.HasTag("Princess")) {
        if (auto* princess = go.Get<UnitBehaviour>()) princess->Heal(kHealAmount);
    }
}

void Unicorn::Delete() {
    engine().Destroy(owner());
}

}  // namespace tidekeep
