// FaceTravel: turns a picture to face the way its object travels across the screen. While the object
// moves right the picture is as drawn (it faces right); while it moves left it is mirrored; standing
// still or going straight up or down it keeps facing the way it last went.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tidekeep {

class FaceTravel : public reef::Component {
  public:
    /// The transform that is mirrored (a child holding the picture; set in the scene).
    reef::Ref<reef::Transform> look;

    /// The scene must give it the transform to mirror.
    void OnCreate() override;
    void OnStart() override;
    /// Compares the object's x with the last frame's and mirrors `look` by the sign of its x scale.
    void OnUpdate() override;

  private:
    float m_lastX = 0.0f;
};

}  // namespace tidekeep
