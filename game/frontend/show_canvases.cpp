/*
 * Switches a list of canvases on and off with the component's own state; creation applies the
 * starting state, and a canvas already gone is skipped.
 */
#include "game/frontend/show_canvases.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/ui/canvas.h"

namespace tidekeep {

void ShowCanvases::OnCreate() {
    Require(canvases, "canvases");
    Show(owner().activeInTree() && enabled());
}

void ShowCanvases::OnEnable() {
    Show(true);
}

void ShowCanvases::OnDisable() {
    Show(false);
}

void ShowCanvases::Show(bool on) {
    for (const reef::Ref<reef::Canvas>& c : canvases)
        if (c) c->SetEnabled(on);
}

}  // namespace tidekeep
