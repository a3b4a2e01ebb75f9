#include "engine/render/swim_cycle.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/render/float_lanes.h"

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

using lanes::All;
using lanes::Any;
using lanes::Float4;
using lanes::Int4;
using lanes::Load;
using lanes::Store;

Float4 Load(const Quat& q) {
    Float4 v;
    std::memcpy(&v, &q, sizeof v);
    return v;
}
/// The rotation `r * q`, with the bits Quat::operator* gives: each component's four products are summed
/// in its order (a product taken away as the negated product added, which is the same float), the four
/// components at once.
Quat Turned(const Quat& r, Float4 v) {
    const Float4 a = r.w * v;
    const Float4 b = r.x * (__builtin_shuffle(v, Int4{3, 2, 1, 0}) * Float4{1.0f, -1.0f, 1.0f, -1.0f});
    const Float4 c = r.y * (__builtin_shuffle(v, Int4{2, 3, 0, 1}) * Float4{1.0f, 1.0f, -1.0f, -1.0f});
    const Float4 d = r.z * (__builtin_shuffle(v, Int4{1, 0, 3, 2}) * Float4{-1.0f, 1.0f, 1.0f, -1.0f});
    const Float4 sum = ((a + b) + c) + d;
    return {sum[0], sum[1], sum[2], sum[3]};
}

/// The waves of four fish at their phases (0..1): the squash's stretch and the sway's turn about z.
struct Waves {
    float stretch[4];
    // Each fish's turn as a quaternion's x, y, z, w; taken from the series where its half turn is small
    // enough (`small`, -1 per lane), else left for Quat::FromZ of the sway's `degrees`.
    Float4 sway[4];
    float degrees[4];
    Int4 small;
};

/// The sine and cosine of each `phase` of a whole turn: the quarter turns are taken off exactly (a
/// quarter of a float phase is exact), and the rest, at most an eighth of a turn either way, comes from
/// the series, within a few ulps of the library's sin and cos of 2 pi phase (and nearer the true value,
/// as its angle is rounded before it starts), without the library's call. From them the squash's sin 2a
/// as 2 sin a cos a, and the sway's small turn about z from its series.
Waves WorkOutWaves(const float (&phases)[4], const float (&sways)[4], const float (&squashes)[4]) {
    const Float4 quarters = Load(phases) * 4.0f;
    const Int4 nearest = __builtin_convertvector(quarters + 0.5f, Int4);  // phase >= 0: the floor
    const Float4 x = (quarters - __builtin_convertvector(nearest, Float4)) * (0.5f * kPi);
    const Float4 x2 = x * x;
    const Float4 s =
        x * (1.0f +
             x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
    const Float4 c =
        1.0f + x2 * (-0.5f + x2 * (1.0f / 24.0f + x2 * (-1.0f / 720.0f +
                                                        x2 * (1.0f / 40320.0f - x2 * (1.0f / 3628800.0f)))));
    // Quarter q turns (s, c) into (s, c), (c, -s), (-s, -c), (-c, s): chosen lane by lane.
    const Float4 plus{1.0f, 1.0f, 1.0f, 1.0f}, minus{-1.0f, -1.0f, -1.0f, -1.0f};
    const Int4 odd = (nearest & 1) != 0;
    const Float4 sin = (odd ? c : s) * (((nearest >> 1) & 1) != 0 ? minus : plus);
    const Float4 cos = (odd ? s : c) * ((((nearest + 1) >> 1) & 1) != 0 ? minus : plus);

    Waves w;
    Store(w.stretch, Load(squashes) * (2.0f * sin * cos));
    const Float4 degrees = Load(sways) * sin;
    const Float4 half = degrees * kDegToRad * 0.5f;
    // Half turns up to this many radians take the series: within about an ulp of the library's there,
    // at a fraction of the cost (the sway's half turn is a few hundredths). NaN fails both tests.
    constexpr float kSeriesHalfTurn = 0.25f;
    w.small = (half <= kSeriesHalfTurn) & (half >= -kSeriesHalfTurn);
    // The first terms left out are below a hundredth of an ulp at the bound.
    const Float4 h2 = half * half;
    Store(w.degrees, degrees);
    const Float4 hs = half * (1.0f + h2 * (-1.0f / 6.0f + h2 * (1.0f / 120.0f - h2 * (1.0f / 5040.0f))));
    const Float4 hc = 1.0f + h2 * (-0.5f + h2 * (1.0f / 24.0f - h2 * (1.0f / 720.0f)));
    const Float4 zero = 0.0f * hs;  // Quat::FromZ's x and y
    // Lanes to quaternions: {0 s, 0 s, s, c} for each fish.
    const Float4 first = __builtin_shuffle(hs, hc, Int4{0, 4, 1, 5}),
                 last = __builtin_shuffle(hs, hc, Int4{2, 6, 3, 7});
    w.sway[0] = __builtin_shuffle(zero, first, Int4{0, 0, 4, 5});
    w.sway[1] = __builtin_shuffle(zero, first, Int4{1, 1, 6, 7});
    w.sway[2] = __builtin_shuffle(zero, last, Int4{2, 2, 4, 5});
    w.sway[3] = __builtin_shuffle(zero, last, Int4{3, 3, 6, 7});
    if (!All(w.small)) {
        for (int i = 0; i < 4; ++i) {
            if (w.small[i]) continue;
            const Quat q = Quat::FromZ(degrees[i]);
            w.sway[i] = Float4{q.x, q.y, q.z, q.w};
        }
    }
    return w;
}
}  // namespace

bool SwimCycle::HoldsWrittenPose(const Transform& t) const {
    // The pose follows from the phase, the amplitudes and the rest, which is the written pose's while
    // the transform still holds it.
    return m_started && SameBits(swayDegrees, m_writtenSway) && SameBits(squash, m_writtenSquash) &&
           SameBits(t.localRotation(), m_writtenRotation) && SameBits(t.localScale(), m_writtenScale);
}

inline bool SwimCycle::Advance(float advance) {
    // The phase stays put only when nothing is added and it is already inside [0, 1) (SetPhase wraps).
    const bool stands = advance == 0.0f && m_phase == m_writtenPhase && m_phase < 1.0f;
    // Inside the cycle the wrap leaves a phase as it is (phase - floor(phase) is the phase itself, to
    // the bit, for any phase in (0, 1)): only one that reaches or passes an end goes through SetPhase.
    const float next = m_phase + advance;
    if (next > 0.0f && next < 1.0f)
        m_phase = next;
    else
        SetPhase(next);
    return stands;
}

__attribute__((always_inline)) inline void SwimCycle::WritePose(bool stands, float stretch,
                                                                const Float4& sway) {
    Transform& t = transform();
    if (stands && HoldsWrittenPose(t)) return;
    if (!m_started) {
        m_started = true;
        m_restRotation = t.localRotation();
        m_restScale = t.localScale();
    } else {
        // Set by someone else since our last write: that is the new rest.
        if (Any(Load(t.localRotation()) != Load(m_writtenRotation))) m_restRotation = t.localRotation();
        if (t.localScale() != m_writtenScale) m_restScale = t.localScale();
    }
    m_writtenRotation = Turned(m_restRotation, sway);
    m_writtenScale = {m_restScale.x * (1.0f + stretch), m_restScale.y * (1.0f - stretch), m_restScale.z};
    m_writtenPhase = m_phase;
    m_writtenSway = swayDegrees;
    m_writtenSquash = squash;
    t.SetLocalRotationAndScale(m_writtenRotation, m_writtenScale);
}

/// Up to four cycles whose phase has moved, waiting for their poses.
struct SwimCycle::Group {
    SwimCycle* cycles[4] = {};
    bool stands[4] = {};
    float phases[4] = {}, sways[4] = {}, squashes[4] = {};
    int size = 0;

    void Add(SwimCycle& cycle, bool phaseStands) {
        cycles[size] = &cycle;
        stands[size] = phaseStands;
        phases[size] = cycle.m_phase;
        sways[size] = cycle.swayDegrees;
        squashes[size] = cycle.squash;
        if (++size == 4) Write();
    }
    /// Writes the poses of the cycles held, in the order they came, and empties the group.
    void Write() {
        if (size == 0) return;
        const Waves w = WorkOutWaves(phases, sways, squashes);
        for (int i = 0; i < size; ++i) cycles[i]->WritePose(stands[i], w.stretch[i], w.sway[i]);
        size = 0;
    }
};

void SwimCycle::React(Animator& animator, float dt) {
    (void)animator;
    Group group;
    group.Add(*this, Advance(dt * cyclesPerSecond));
    group.Write();
}

void SwimCycle::StepAll(std::span<AnimatorReactor* const> cycles, float scaledDt, float unscaledDt) {
    // Each cycle's phase moves as its own step would move it; the poses are written four at a time,
    // in order, each reading its transform only when its turn comes (as its own step would).
    Group group;
    for (AnimatorReactor* reactor : cycles) {
        if (!reactor) continue;
        auto* const cycle = static_cast<SwimCycle*>(reactor);
        float dt;
        if (cycle->StepAnimator(scaledDt, unscaledDt, dt))
            group.Add(*cycle, cycle->Advance(dt * cycle->cyclesPerSecond));
    }
    group.Write();
}

void SwimCycle::ReturnToRest() {
    if (!m_started) return;
    m_started = false;
    Transform& t = transform();
    if (t.localRotation() == m_writtenRotation) t.SetLocalRotation(m_restRotation);
    if (t.localScale() == m_writtenScale) t.SetLocalScale(m_restScale);
}

}  // namespace reef
