/*
 * Pointer events change the ring and begin a carry, which OnUpdate then runs until the button is
 * released. The carry is held in two flags, the group's own and one shared by all instances, and
 * SetSelected changes them together. While it lasts, gold drains through GM and the group follows
 * the pointer.
 */
#include "game/units/move_character.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/gm.h"
#include "game/units/patrol_two.h"

namespace tidekeep {

void MoveCharacter::ShowRing(size_t look) {
    if (look < _sprites.size() && _circleSprite) _circleSprite->SetSprite(_sprites[look]);
}

void MoveCharacter::SetSelected(bool selected) {
    isSelected = selected;
    MovingAUnit = selected;
}

void MoveCharacter::OnCreate() {
    if (_sprites.empty()) return;  // a ring that keeps its look
    // A single look is refused because hovering asks for index 1; an empty list works, since
    // ShowRing ignores a look out of range.
    RequireThat(_sprites.size() >= 2, "_sprites", "needs no looks or at least two (idle, then hovered)");
    Require(_sprites, "_sprites");
}

void MoveCharacter::OnStart() {
    ShowRing(0);
}

void MoveCharacter::OnPointerEnter() {
    if (!isSelected) ShowRing(1);
}

void MoveCharacter::OnPointerExit() {
    if (!isSelected) ShowRing(0);
}

void MoveCharacter::OnPointerDown() {
    GM& gm = *GM::Instance;
    if (gm.isPlacingCharacter) return;
    if (gm.gold <= 0) {
        if (gm.goldWarning) engine().Instantiate(gm.goldWarning);
        return;
    }
    SetSelected(true);
}

void MoveCharacter::OnDisable() {
    // Without this test, a group that goes while not carried would clear MovingAUnit under another
    // one that is.
    if (isSelected) SetSelected(false);
}

void MoveCharacter::OnUpdate() {
    if (!isSelected) return;
    GM& gm = *GM::Instance;
    if (gm.gold <= 0) {
        gm.ResetGold();
    } else {
        // At 0 or less the timer restarts whether or not gold was taken: 26 gold drops to 25, and
        // the next charge takes nothing.
        if (timeBtwRessourceDecrease > 0.0f) {
            timeBtwRessourceDecrease -= engine().time().DeltaTime();
        } else {
            if (gm.gold > kKeptGold) gm.ChangeGold(-1);
            timeBtwRessourceDecrease = gm.startTimeBtwRessourceDecrease;
        }
        if (reef::Camera* cam = engine().render().mainCamera()) {
            const reef::Vec2 screen = engine().input().pointerPosition();
            const reef::Vec3 w = cam->ScreenToWorld({screen.x, screen.y, 0.0f});
            transform().SetPosition({w.x, w.y, 0.0f});
        }
    }
    // Tested outside the gold branches, so letting go ends the carry even when the gold has run
    // out.
    if (engine().input().PointerReleased(0)) {
        SetSelected(false);
        ShowRing(1);
        if (isPrincess)
            if (auto* wander = Get<PatrolTwo>()) wander->ChangeTarget();
    }
}

}  // namespace tidekeep
