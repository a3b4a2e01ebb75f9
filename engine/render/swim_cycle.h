// reef::SwimCycle: a gentle, endless wobble of its object's local rotation (a small sway about z) and
// scale (a squash and stretch at twice the rate), the look of a sea creature swimming. Its rate is
// `cyclesPerSecond` times the animator's playback speed, so units whose animators run at different
// speeds do not move in step, and speed 0 holds the pose. Stopped (disabled, hidden, destroyed), the
// object returns exactly to its rest rotation and scale.
//
// If other code sets the rotation or scale (a unit turning to face its heading), that becomes the rest
// the wobble plays around.
//
// The render world steps its swim cycles together (StepAll), after the other reactors: the waves of four
// fish are worked out at once, each lane with the arithmetic a lone fish's step takes, so a fish's pose
// is the same to the bit whichever fish it is stepped with.
#pragma once

#include <span>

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

    /// One step of every swim cycle in `cycles` (each one a SwimCycle; null entries skipped), in order,
    /// each what its own Step(scaledDt, unscaledDt) would do. Called by the render world.
    static void StepAll(std::span<AnimatorReactor* const> cycles, float scaledDt, float unscaledDt);

  protected:
    void React(Animator& animator, float dt) override;
    void ReturnToRest() override;

  private:
    struct Group;
    // Four floats, one a lane (the GCC and clang vector extension).
    using Float4 = float __attribute__((vector_size(16)));
    /// Moves the phase on by `advance` cycles; gives whether it stands where the last pose was written
    /// (nothing added to a phase already inside the cycle).
    bool Advance(float advance);
    /// Writes the pose of the wave at the phase (the squash's `stretch`, the turn `sway` about z as a
    /// quaternion's x, y, z, w) onto the rest, unless the phase `stands` and the pose it would write is
    /// the one already there.
    void WritePose(bool stands, float stretch, const Float4& sway);
    /// Given a phase that stands, the pose the step would write is the one already there, to the bit:
    /// a step that does not move the cycle (frozen battle, speed 0) can leave the transform alone.
    bool HoldsWrittenPose(const Transform& t) const;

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
