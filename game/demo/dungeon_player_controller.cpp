/*
 * Moves its object by adding the held keys' steps to a copy of its position, written back once a
 * frame.
 */
#include "game/demo/dungeon_player_controller.h"

#include "engine/engine.h"
#include "engine/input/input.h"

namespace tidekeep {

void DungeonPlayerController::OnUpdate() {
    const reef::Input& input = engine().input();
    // A 0.02 second frame gives a step of 0.08 units.
    const float step = 4.0f * engine().time().DeltaTime();
    reef::Vec3 p = transform().position();
    if (input.KeyHeld(reef::Key::W)) p.y += step;
    if (input.KeyHeld(reef::Key::S)) p.y -= step;
    if (input.KeyHeld(reef::Key::A)) p.x -= step;
    if (input.KeyHeld(reef::Key::D)) p.x += step;
    transform().SetPosition(p);
}

}  // namespace tidekeep
