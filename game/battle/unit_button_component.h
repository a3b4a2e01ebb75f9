// UnitButtonComponent: one unit card. Before the first frame it takes its catalogue entry and writes the
// unit's name and costs on its labels; every frame it shows its available look when the player can pay
// for the unit and its unavailable look otherwise; ShowCost puts the unit's description on the game
// manager's description panel (the scene binds it to the card's pointer events).
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/battle/unit.h"

namespace reef {
class Image;
class Text;
}  // namespace reef

namespace tidekeep {

class UnitButtonComponent : public reef::Component {
  public:
    /// The card's cost area; nothing uses it.
    reef::Ref<reef::GameObject> costObject;
    /// The catalogue key of the card's unit.
    std::string unitName;
    reef::Ref<reef::Text> unitNameText;
    reef::Ref<reef::Text> unitGoldCostText;
    reef::Ref<reef::Text> unitManaCostText;
    /// The card's two looks; exactly one shows once the card has been evaluated.
    reef::Ref<reef::GameObject> availableIcon;
    reef::Ref<reef::GameObject> unavailableIcon;
    /// The card's catalogue entry, copied before the first frame; empty until then, and for a card whose
    /// unitName names no entry.
    std::optional<Unit> currentUnit;
    /// The card's own image (found at creation).
    reef::Ref<reef::Image> currentButtonImage;
    /// Tints held for the two states; no operation applies them.
    reef::Color enabledButton{0.5584291f, 0.8490566f, 0.0f, 0.2470588f};
    reef::Color disabledButton{0.8509804f, 0.07480005f, 0.0f, 0.2470588f};

    /// Shows (true) or hides (false) the game manager's description panel, with this card's description
    /// written on it first when showing. Nothing for a card without a catalogue entry or without a GM.
    void ShowCost(bool show);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void SetAvailability(bool enable);
};

}  // namespace tidekeep
