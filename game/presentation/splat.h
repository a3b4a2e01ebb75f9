// Splat: the stain left where a unit dies. It has no behaviour of its own: it stays as made, and its
// template decides how it goes (a Destroyer) and how it looks (a RandomVisuals over several stains).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class Splat : public reef::Component {
  public:
    reef::Ref<reef::SpriteRenderer> _renderer;
    /// Seconds to fade (not read).
    float _timeToFade = 3.0f;
    /// Alternative pictures (not read).
    std::vector<const reef::Sprite*> _variants;

    /// Does nothing: a splat looks the same whatever colour it is given.
    void Init(reef::Color color) { (void)color; }
};

}  // namespace tidekeep
