// RacerController: a top-down racer. W or the primary pointer button drives it forward, Space alone
// drives it harder, A and D steer it, and its engine hum rises with the speed. It is not driven by the
// engine's frame: the camera that follows it (FollowRacer) steps it once a frame, so that the camera
// always sees where the racer is this frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class RacerController : public reef::Component {
  public:
    /// The racer of the scene (the last one started), for the camera to step and follow.
    static inline reef::Ref<RacerController> instance;

    /// The engine hum (set in the scene); its pitch follows the speed.
    reef::Ref<reef::AudioSource> audioSource;
    /// Forward speed in world units per second (the scene may start it moving).
    float speed = 0.0f;

    /// One step of the racer: speed (per frame, whatever the frame's length), steering, the hum's pitch,
    /// then the move along the racer's own up axis.
    void Updates();

    /// The scene must give it its hum.
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tidekeep
