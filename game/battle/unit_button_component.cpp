/*
 * Fills one unit card from the game manager's catalogue before the first frame, then checks the
 * player's gold and mana against the copied costs every frame to switch the card's two looks. Both
 * the frame step and ShowCost depend on currentUnit: if no entry matched, it stays empty and
 * neither of them does anything.
 */
#include "game/battle/unit_button_component.h"

#include "engine/core/require.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/gm.h"

namespace tidekeep {

void UnitButtonComponent::OnCreate() {
    Require(unitNameText, "unitNameText");
    Require(unitGoldCostText, "unitGoldCostText");
    Require(unitManaCostText, "unitManaCostText");
    Require(availableIcon, "availableIcon");
    Require(unavailableIcon, "unavailableIcon");
    currentButtonImage = Get<reef::Image>();
    RequireThat(static_cast<bool>(currentButtonImage), "currentButtonImage",
                "needs an Image on the card's own object (the card takes the pointer through it)");
}

void UnitButtonComponent::OnStart() {
    if (!GM::Instance) return;
    // Every entry of that name is taken, the last one winning; the names are unique, so one is.
    for (const Unit& unit : GM::Instance->GameUnits) {
        if (unit.Name != unitName) continue;
        currentUnit = unit;
        unitNameText->text = unit.Name;
        unitGoldCostText->text = std::to_string(unit.GoldCost);
        unitManaCostText->text = std::to_string(unit.ManaCost);
    }
}

void UnitButtonComponent::OnUpdate() {
    if (!GM::Instance || !currentUnit) return;
    const GM& gm = *GM::Instance;
    // Both costs must be covered, and an exact match is enough: a unit of 50 gold and 20 mana is
    // available at 50 and 20, but not at 50 and 19.
    SetAvailability(gm.GetGold() >= currentUnit->GoldCost && gm.GetMana() >= currentUnit->ManaCost);
}

void UnitButtonComponent::SetAvailability(bool enable) {
    availableIcon->SetActiveFlag(enable);
    unavailableIcon->SetActiveFlag(!availableIcon->activeFlag());
}

void UnitButtonComponent::ShowCost(bool show) {
    if (!GM::Instance || !currentUnit) return;
    GM& gm = *GM::Instance;
    // The text is replaced only when showing; hiding leaves the last description on the panel.
    if (show) gm.UnitDescriptionText->text = currentUnit->Description;
    gm.UnitDescription->SetActiveFlag(show);
}

}  // namespace tidekeep
