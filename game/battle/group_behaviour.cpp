/*
 * Prices a unit group by looking up its unitName in the catalogue of GM::Instance, charges the
 * player's gold and mana for it, and destroys it once no units are left. A GroupTemplate asks
 * through the same helpers before any copy exists, so card and group agree on the price as long as
 * both carry the same name, which MakeGroupTemplate ensures.
 */
#include "game/battle/group_behaviour.h"

#include <stdexcept>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "game/battle/gm.h"

namespace tidekeep {
namespace {

/// The costs of the catalogue entry `unitName`. Set-up checks keep unpriced groups out of a scene, so a
/// miss here is a fault of the code that skipped them.
std::pair<int32_t, int32_t> CostOf(const GM& gm, const std::string& unitName) {
    const Unit* unit = FindUnit(gm.GameUnits, unitName);
    if (!unit) throw std::logic_error("no unit named \"" + unitName + "\" in the catalogue");
    return {unit->GoldCost, unit->ManaCost};
}

// Holding exactly the price is enough, but gold and mana must both reach it.
bool Affords(const GM& gm, std::pair<int32_t, int32_t> cost) {
    return gm.GetGold() >= cost.first && gm.GetMana() >= cost.second;
}

}  // namespace

void GroupBehaviour::OnCreate() {
    Require(unitsParent, "unitsParent");
    RequireThat(static_cast<bool>(GM::Instance), "unitName", "cannot be priced: the scene has no GM");
    RequireThat(FindUnit(GM::Instance->GameUnits, unitName) != nullptr, "unitName",
                "\"" + unitName + "\" names no unit of the catalogue, so the group cannot be priced");
}

std::pair<int32_t, int32_t> GroupBehaviour::GetCost() const {
    return CostOf(*GM::Instance, unitName);
}

bool GroupBehaviour::CanAfford() const {
    return Affords(*GM::Instance, GetCost());
}

// Both balances are tested before either changes, so a refused group costs nothing. With 60 gold
// and 5 mana against a price of 50 and 10, the gold test passes, the mana warning appears, the
// group goes and the 60 gold stays.
void GroupBehaviour::TakeCost() {
    const auto [g, m] = GetCost();
    GM& gm = *GM::Instance;
    if (gm.GetGold() < g) {
        engine().Instantiate(gm.goldWarning);
        engine().Destroy(owner());
        return;
    }
    if (gm.GetMana() < m) {
        engine().Instantiate(gm.manaWarning);
        engine().Destroy(owner());
        return;
    }
    gm.ChangeGold(-g);
    gm.ChangeMana(-m);
}

// An unset unitsParent counts as no units, and a group whose builder adds none is removed on its
// first update.
void GroupBehaviour::OnUpdate() {
    if (!unitsParent || unitsParent->numChildren() == 0) engine().Destroy(owner());
}

bool GroupTemplate::CanAfford() const {
    const GM& gm = *GM::Instance;
    return Affords(gm, CostOf(gm, unitName));
}

GroupTemplate MakeGroupTemplate(std::string templateName, std::string unitName,
                                std::function<void(reef::GameObject& root, reef::Transform& units)> build) {
    // The builder copies unitName because the returned GroupTemplate takes the original
    // afterwards.
    reef::Template tpl = reef::MakeTemplate(
        std::move(templateName), [unitName, build = std::move(build)](reef::GameObject& root) {
            GroupBehaviour& group = root.Add<GroupBehaviour>();
            group.unitName = unitName;
            reef::GameObject& units = root.engine().CreateObject("Units", &root.transform());
            group.unitsParent = &units.transform();
            if (build) build(root, units.transform());
        });
    return {std::move(tpl), std::move(unitName)};
}

}  // namespace tidekeep
