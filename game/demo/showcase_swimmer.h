// ShowcaseSwimmer: a fish of the showcase swimming across the view: a steady speed along x with a slow
// bob up and down; once it has left the view it comes back in on the other side, facing the way it swims.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class ShowcaseSwimmer final : public reef::Component {
  public:
    /// World units per second; negative swims left.
    float speed = 1.0f;
    /// Height of the bob in world units, and its rate in bobs per second.
    float bobHeight = 0.25f;
    float bobRate = 0.6f;
    /// The x (either side of the middle, world units) past which a fish comes back in on the far side.
    float wrapX = 11.5f;
    /// The picture to mirror so that the fish faces where it swims.
    reef::Ref<reef::SpriteRenderer> picture;
    /// The picture faces left when not mirrored.
    bool facesLeft = true;

    void OnStart() override;
    void OnUpdate() override;

  private:
    float m_baseY = 0.0f;
    float m_phase = 0.0f;
};

}  // namespace tidekeep
