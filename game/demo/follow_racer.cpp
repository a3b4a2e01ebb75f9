/*
 * Steps the racer each frame, then derives the camera's position and zoom from its new state.
 */
#include "game/demo/follow_racer.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/render/camera.h"
#include "game/demo/racer_controller.h"

namespace tidekeep {

void FollowRacer::OnCreate() {
    RequireThat(Get<reef::Camera>() != nullptr, "Camera", "its object has no camera");
}

void FollowRacer::OnStart() {
    Camera = Get<reef::Camera>();
}

void FollowRacer::OnUpdate() {
    if (!RacerController::instance) return;
    RacerController& racer = *RacerController::instance;
    // Must come before the reads below, or the camera would trail by one frame.
    racer.Updates();

    // Speed 50 gives s = 20 and half height 40.
    const float s = std::min(racer.speed, 95.0f) / 2.5f;
    const reef::Vec3 at = racer.transform().position();
    transform().SetPosition({at.x, at.y + s, transform().position().z});
    Camera->SetHalfHeight(s * 0.5f + 30.0f);
}

}  // namespace tidekeep
