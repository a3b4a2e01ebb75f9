/*
 * Lays a one-line hint over a tinted panel at the top of a canvas.
 */
#include "game/scenes/demo_kit.h"

#include "engine/ui/text.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep::demo_kit {

reef::Text& KeyHint(reef::Engine& engine, reef::Transform& canvasRoot, const std::string& hint) {
    const reef::Color panel = reef::Color::Hex(0x0e3558, 0.8f);
    ui::Picture(engine, canvasRoot, "Hint panel", "panel", panel,
                {{0.5f, 1}, {0.5f, 1}, {0, -20}, {1060, 66}});
    // The panel spans -20 to -86 from the top edge, so -53 is its middle, where the label's
    // centred pivot goes.
    return ui::Label(canvasRoot, "Hint", hint, 30, reef::Color::Hex(0xe8f6ff),
                     {{0.5f, 1}, {0.5f, 0.5f}, {0, -53}, {1020, 56}});
}

}  // namespace tidekeep::demo_kit
