// HitFlash: shows a hit on the unit that took it. Flash() tints the unit's picture towards flashColor
// and jolts it a little about its place, both dying away over `seconds` of game time (so a paused battle
// holds the flash where it stands). A new hit starts it again at full strength. When it is over the
// picture has its own colour and place back, unless something else changed them meanwhile. No random
// numbers: a battle plays the same with and without it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class HitFlash final : public reef::Component {
  public:
    /// The picture that flashes; empty: the first sprite renderer on or under this object that does not
    /// lie underfoot (a ring on the ground is not the unit's picture), found at the first hit (a random
    /// look is made only before the unit's first frame).
    reef::Ref<reef::SpriteRenderer> look;
    /// The tint at the moment of the hit (multiplied into the picture's colour).
    reef::Color flashColor = reef::Color::Hex(0xFF4A3D);
    /// How long the flash lasts, seconds of game time.
    float seconds = 0.18f;
    /// The largest jolt, world units, at the moment of the hit.
    float jolt = 0.07f;
    /// Jolts a second.
    float frequency = 28.0f;

    /// The unit was hit: the flash starts (again) at full strength.
    void Flash();
    /// A flash is showing.
    bool flashing() const { return m_left > 0.0f; }
    /// The tint and the offset from rest `t` seconds into a flash (none at and after `seconds`).
    reef::Color TintAt(float t) const;
    reef::Vec3 JoltAt(float t) const;

    void OnUpdate() override;
    /// Gives the picture its colour and place back.
    void OnDisable() override;

  private:
    /// What a flash needs while it shows, besides its time: the picture's own colour and place, and
    /// what the flash wrote last (to tell what someone else changed meanwhile). Few units flash at once:
    /// it is made when a flash starts and goes when it ends, instead of lying in every unit.
    struct Shown {
        reef::Color restColor;
        reef::Vec3 restPlace;
        reef::Color writtenColor = reef::Color::White();
        reef::Vec3 writtenPlace{};
    };

    void Apply(float t);
    void Restore();
    /// The flash is over: its time and what it kept while it showed.
    void End();

    float m_left = 0.0f;
    std::unique_ptr<Shown> m_shown;  // set exactly while flashing
};

}  // namespace tidekeep
