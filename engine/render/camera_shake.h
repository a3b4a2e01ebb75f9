// reef::CameraShake: on the animator trigger "shake", jolts its object (the main camera) about its rest
// position for a quarter of a second with an offset that dies away, then puts it back exactly where it
// rested. A new trigger during a shake starts the shake again from full strength.
//
// The shake owns the object's local position only while it shakes. If something else places the object
// during a shake (a follow camera), that placement becomes the new rest, and the shake continues around it.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/animator_reactor.h"

namespace reef {

class CameraShake final : public AnimatorReactor {
  public:
    /// The trigger that starts a shake.
    std::string trigger = "shake";
    /// Length of one shake in seconds of animation time.
    float duration = 0.25f;
    /// Largest offset in world units, at the start; it falls off with the square of the time left.
    float amplitude = 0.15f;
    /// Oscillations per second along x (y runs a little slower so the path is not a line).
    float frequency = 22.0f;

    /// A shake is running.
    bool shaking() const { return m_shaking; }
    /// The local position the object returns to.
    Vec3 restPosition() const { return m_rest; }
    /// The offset from rest `t` seconds into a shake (zero at and after `duration`).
    Vec3 OffsetAt(float t) const;

  protected:
    void React(Animator& animator, float dt) override;
    void ReturnToRest() override;

  private:
    bool m_shaking = false;
    float m_elapsed = 0.0f;
    Vec3 m_rest{};
    Vec3 m_written{};  // what this shake last wrote, to tell its own writes from someone else's
};

}  // namespace reef
