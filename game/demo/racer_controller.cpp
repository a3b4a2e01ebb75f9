#include "game/demo/racer_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace tidekeep {

void RacerController::OnCreate() {
    Require(audioSource, "audioSource");
}

void RacerController::OnStart() {
    instance = this;
}

void RacerController::Updates() {
    const reef::Input& input = engine().input();
    const float dt = engine().time().DeltaTime();

    // The speed eases towards 100 with W or the button, towards 150 with Space alone, and loses 2 % a
    // frame with nothing held. It changes by the frame, not by the frame's length.
    if (input.KeyHeld(reef::Key::W) || input.PointerHeld(0)) {
        speed = speed * 0.98f + 2.0f;
    } else if (input.KeyHeld(reef::Key::Space)) {
        speed = speed * 0.98f + 3.0f;
    } else {
        speed = speed * 0.98f;
    }

    if (input.KeyHeld(reef::Key::D)) transform().RotateZ(-45.0f * dt);
    if (input.KeyHeld(reef::Key::A)) transform().RotateZ(45.0f * dt);

    audioSource->SetPitch(speed / 70.0f + 0.5f);

    transform().Translate(transform().up() * (speed * dt));
}

}  // namespace tidekeep
