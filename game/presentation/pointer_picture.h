// PointerPicture: a picture that rides on the pointer over the field: the cursor's picture, which shows
// the unit of a card being placed by click. Every frame its object goes to the pointer's world point at
// depth 0. Its renderer draws only while it shows something other than `plainLook`: the plain arrow is
// the system pointer's to draw for as long as the game has no cursor tool of its own.
#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class PointerPicture : public reef::Component {
  public:
    /// The picture (on this object; set in the scene).
    reef::Ref<reef::SpriteRenderer> renderer;
    /// The look the renderer is not drawn with.
    const reef::Sprite* plainLook = nullptr;

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
