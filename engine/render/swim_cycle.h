// reef::SwimCycle: a gentle, endless wobble of its object's local rotation (a small sway about z) and
// scale (a squash and stretch at twice the rate), the look of a sea creature swimming. Its rate is
// `cyclesPerSecond` times the animator's playback speed, so units whose animators run at different
// speeds do not move in step, and speed 0 holds the pose. Stopped (disabled, hidden, destroyed), the
// object returns exactly to its rest rotation and scale.
//
// If other code sets the rotation or scale (a unit turning to face its heading), that becomes the rest
// the wobble plays around.
#pragma once

#include "engine/core/math.h"
#include "engine/render/animator_reactor.h"

namespace reef {

class Transform;

class SwimCycle final : public AnimatorReactor {
  public:
    /// Largest sway about z in degrees, either way.
    float swayDegrees = 4.0f;
    /// Largest squash: x grows and y shrinks by this fraction of the rest scale, and the other way round.
    float squash = 0.04f;
    /// Full sways per second at animator speed 1.
    float cyclesPerSecond = 1.2f;

    /// Where in the cycle the wobble is, 0..1 (0 and 0.5 are the rest pose).
    float phase() const { return m_phase; }
    /// Jumps to `phase` (0..1, wrapped) of the cycle; the next step shows it.
    void SetPhase(float phase);
    /// The rest rotation the wobble plays around.
    Quat restRotation() const { return m_restRotation; }
    /// The rest scale the wobble plays around.
    Vec3 restScale() const { return m_restScale; }

  protected:
    void React(Animator& animator, float dt) override;
    void ReturnToRest() override;

  private:
    /// The pose the step would write is the one already there, to the bit: a step that does not move
    /// the cycle (frozen battle, speed 0) can leave the transform alone.
    bool HoldsWrittenPose(const Transform& t, float advance) const;

    bool m_started = false;
    float m_phase = 0.0f;
    Quat m_restRotation{};
    Vec3 m_restScale{1.0f, 1.0f, 1.0f};
    Quat m_writtenRotation{};
    Vec3 m_writtenScale{};
    // What the last written pose was worked out from.
    float m_writtenPhase = -1.0f;
    float m_writtenSway = 0.0f;
    float m_writtenSquash = 0.0f;
};

}  // namespace reef
