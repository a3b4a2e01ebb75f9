// FollowRacer: the camera of the racer's scene. Every frame it steps the racer (RacerController is not
// stepped by the engine), then looks ahead of it and zooms out as it speeds up, both up to a speed of 95.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class Camera;
}

namespace tidekeep {

class FollowRacer : public reef::Component {
  public:
    /// The camera on this object, taken before the first frame.
    reef::Ref<reef::Camera> Camera;

    /// Its object must carry a camera.
    void OnCreate() override;
    void OnStart() override;
    /// With a racer in the scene: steps it, puts the camera s = min(speed, 95) / 2.5 units ahead of it
    /// in world y and sets the camera's orthographic size (half the view height) to s / 2 + 30.
    void OnUpdate() override;
};

}  // namespace tidekeep
