#include "engine/render/swim_cycle.h"

#include <cmath>
#include <cstring>

#include "engine/core/transform.h"

namespace reef {

void SwimCycle::SetPhase(float phase) {
    const float wrapped = phase - std::floor(phase);
    m_phase = std::isfinite(wrapped) ? wrapped : 0.0f;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Half turns up to this many radians take the sine and cosine from their series: within about an ulp
// of the library's there, at a fraction of the cost (the sway's half turn is a few hundredths).
constexpr float kSeriesHalfTurn = 0.25f;

struct SinCos {
    float sin, cos;
};

/// The sine and cosine of `phase` (0..1) of a whole turn. The quarter turns are taken off exactly (a
/// quarter of a float phase is exact), and the rest, at most an eighth of a turn either way, comes from
/// the series: within a few ulps of the library's sin and cos of 2 pi phase (and nearer the true value,
/// as its angle is rounded before it starts), without the library's call.
SinCos SinCosOfTurn(float phase) {
    const float quarters = phase * 4.0f;
    const int nearest = static_cast<int>(quarters + 0.5f);  // phase >= 0: truncation is the floor
    const float x = (quarters - static_cast<float>(nearest)) * (0.5f * kPi);
    const float x2 = x * x;
    const float s =
        x * (1.0f +
             x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
    const float c =
        1.0f + x2 * (-0.5f + x2 * (1.0f / 24.0f + x2 * (-1.0f / 720.0f +
                                                        x2 * (1.0f / 40320.0f - x2 * (1.0f / 3628800.0f)))));
    // Quarter q turns (s, c) into (s, c), (c, -s), (-s, -c), (-c, s): picked by index, not by branch, as
    // the quarter of each fish's phase is anyone's guess.
    static constexpr float kSign[2] = {1.0f, -1.0f};
    const float pair[2] = {s, c};
    const auto q = static_cast<unsigned>(nearest);
    return {pair[q & 1u] * kSign[(q >> 1) & 1u], pair[(q & 1u) ^ 1u] * kSign[((q + 1u) >> 1) & 1u]};
}

/// A turn about z by `degrees`, as Quat::FromZ makes it; a small one from the series.
Quat SwayAboutZ(float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    if (!(std::fabs(half) <= kSeriesHalfTurn)) return Quat::FromZ(degrees);  // NaN too
    // The first terms left out are below a hundredth of an ulp at the bound.
    const float h2 = half * half;
    const float s = half * (1.0f + h2 * (-1.0f / 6.0f + h2 * (1.0f / 120.0f - h2 * (1.0f / 5040.0f))));
    const float c = 1.0f + h2 * (-0.5f + h2 * (1.0f / 24.0f - h2 * (1.0f / 720.0f)));
    return {0.0f * s, 0.0f * s, s, c};
}
}  // namespace

bool SwimCycle::HoldsWrittenPose(const Transform& t, float advance) const {
    // The phase stays put only when nothing is added and it is already inside [0, 1) (SetPhase wraps),
    // and the pose follows from the phase, the amplitudes and the rest, which is the written pose's
    // while the transform still holds it.
    return m_started && advance == 0.0f && m_phase == m_writtenPhase && m_phase < 1.0f &&
           SameBits(swayDegrees, m_writtenSway) && SameBits(squash, m_writtenSquash) &&
           SameBits(t.localRotation(), m_writtenRotation) && SameBits(t.localScale(), m_writtenScale);
}

void SwimCycle::React(Animator& animator, float dt) {
    (void)animator;
    Transform& t = transform();
    const float advance = dt * cyclesPerSecond;
    if (advance == 0.0f && HoldsWrittenPose(t, advance)) return;  // a moving cycle skips the call
    // Inside the cycle the wrap leaves a phase as it is (phase - floor(phase) is the phase itself, to
    // the bit, for any phase in (0, 1)): only one that reaches or passes an end goes through SetPhase.
    const float next = m_phase + advance;
    if (next > 0.0f && next < 1.0f)
        m_phase = next;
    else
        SetPhase(next);
    // The wave first, with no library call for the usual sway: the angle's sine and cosine from the
    // phase, the squash's sin 2a as 2 sin a cos a, and the sway's small turn from its series.
    const SinCos wave = SinCosOfTurn(m_phase);
    const float stretch = squash * (2.0f * wave.sin * wave.cos);
    const Quat sway = SwayAboutZ(swayDegrees * wave.sin);
    if (!m_started) {
        m_started = true;
        m_restRotation = t.localRotation();
        m_restScale = t.localScale();
    } else {
        // Set by someone else since our last write: that is the new rest.
        if (t.localRotation() != m_writtenRotation) m_restRotation = t.localRotation();
        if (t.localScale() != m_writtenScale) m_restScale = t.localScale();
    }
    m_writtenRotation = m_restRotation * sway;
    m_writtenScale = {m_restScale.x * (1.0f + stretch), m_restScale.y * (1.0f - stretch), m_restScale.z};
    m_writtenPhase = m_phase;
    m_writtenSway = swayDegrees;
    m_writtenSquash = squash;
    t.SetLocalRotationAndScale(m_writtenRotation, m_writtenScale);
}

void SwimCycle::ReturnToRest() {
    if (!m_started) return;
    m_started = false;
    Transform& t = transform();
    if (t.localRotation() == m_writtenRotation) t.SetLocalRotation(m_restRotation);
    if (t.localScale() == m_writtenScale) t.SetLocalScale(m_restScale);
}

}  // namespace reef
