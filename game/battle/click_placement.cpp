/*
 * Card clicks start or cancel a click placement, and the per-frame update drops or cancels it. The
 * update acts only while PlacingByClick holds, which is how it keeps off a drag.
 */
#include "game/battle/click_placement.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/battle/gm.h"

namespace tidekeep {

void ClickPlacement::OnCreate() {
    Require(gm, "gm");
}

bool ClickPlacement::PlacingByClick() const {
    return gm && gm->isPlacingCharacter && !gm->DragGhostShown();
}

void ClickPlacement::ClickCard(int32_t index) {
    // Another card's click goes on to PlaceCharacter; if that card cannot be afforded, the earlier
    // placement stays in hand.
    if (PlacingByClick() && gm->index == index) {
        gm->StopPlacingCharacter();
        return;
    }
    gm->PlaceCharacter(index);
}

void ClickPlacement::OnUpdate() {
    if (!PlacingByClick()) return;
    const reef::Input& input = engine().input();
    if (input.KeyPressed(reef::Key::Escape) || input.PointerPressed(1)) {
        gm->StopPlacingCharacter();
        return;
    }
    // A press over the cards or another control is theirs, not the field's.
    if (input.PointerPressed(0) && !engine().ui().IsPointerOverUi()) gm->DropCharacter();
}

}  // namespace tidekeep
