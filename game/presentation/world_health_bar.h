// WorldHealthBar: a health bar that floats on the field over a unit. Its slider (on the same object) holds
// the health; a fill sprite drawn from its left edge shows the fraction, from red when empty to green when
// full, over a dark back the scene places beside it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace reef {
class Slider;
class SpriteRenderer;
}  // namespace reef

namespace tidekeep {

class WorldHealthBar final : public reef::Component {
  public:
    /// The health shown (set in the scene; the unit's UnitBehaviour writes it).
    reef::Ref<reef::Slider> slider;
    /// The fill, anchored at its left edge (set in the scene).
    reef::Ref<reef::SpriteRenderer> fill;
    /// The full bar's size in world units.
    float width = 1.0f;
    float height = 0.14f;
    /// The fill's colour when empty and when full (it blends between them).
    reef::Color emptyColor = reef::Color::Hex(0xFF5A4A);
    reef::Color fullColor = reef::Color::Hex(0x5BE37D);

    void OnCreate() override;
    /// The fill's width and colour follow the slider's fraction.
    void OnUpdate() override;
};

}  // namespace tidekeep
