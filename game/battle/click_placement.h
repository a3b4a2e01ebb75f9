// ClickPlacement: the click path of the cards, carried to its end. A click (or tap) on a card starts
// placing it (GM::PlaceCharacter), or cancels when that card is already being placed by click
// (GM::StopPlacingCharacter). While a card is placed by click, the next press of the primary button on
// the field drops its group there (GM::DropCharacter, as at the end of a drag), and Escape or the right
// button cancels. A drag in progress is left to its own end.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace tidekeep {

class GM;

class ClickPlacement : public reef::Component {
  public:
    /// The game manager whose cards these are (set in the scene).
    reef::Ref<GM> gm;

    /// A click on card `index` (the scene binds it to each card's click).
    void ClickCard(int32_t index);
    /// A card is being placed by click: placing, and no drag ghost up.
    bool PlacingByClick() const;

    void OnCreate() override;
    /// Finishes or cancels a click placement from this frame's input.
    void OnUpdate() override;
};

}  // namespace tidekeep
