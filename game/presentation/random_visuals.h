// RandomVisuals: gives its object one look picked at random from a list of templates, with the look's
// animation running at a random pace so that a crowd of the same unit does not move in step. The look is
// added once, before the first frame, and handed to the object's SortingOrder and to its HitFlash if
// that has no picture of its own yet.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace reef {
class Animator;
}

namespace tidekeep {

class RandomVisuals : public reef::Component {
  public:
    /// The animator of the chosen look (found before the first frame).
    reef::Ref<reef::Animator> anim;
    /// Not used.
    reef::Ref<reef::GameObject> rend;
    /// The possible looks; each holds an animator and a sprite renderer.
    std::vector<reef::Template> sprites;
    /// Whether to add a look at all.
    bool isRandomSprite = false;

    /// Slowest and fastest playback speed of the look's animation.
    static constexpr float kMinAnimSpeed = 0.6f;
    static constexpr float kMaxAnimSpeed = 1.4f;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tidekeep
