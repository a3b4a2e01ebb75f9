/*
 * Produces the synthesizer's raw waves, either one sample at a time or added as a block into a
 * buffer. Phase is counted in cycles, and both paths use the current phase before moving it on, so
 * the first sample sounds at the phase that was set. Sines come from a shared interpolated table,
 * while saw and pulse edges are rounded by a correction on the samples beside each jump. The two
 * paths repeat the same wave formulas, so a change to one needs the same change in the other.
 */
#include "engine/synth/oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reef::synth {
namespace {

constexpr int kSineTableSize = 2048;

// Filled on the first call and shared afterwards. The extra last entry closes the cycle, so
// interpolation can read entry i + 1 even when i is 2047.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
        return t;
    }();
    return table;
}

// The correction that rounds off a step of height 2 at phase 0, for a phase advancing `dt` a sample
// (polynomial band-limited step); it removes most of the aliasing of a naive saw or square.
inline float PolyBlep(float t, float dt) {
    // Just after the step the correction climbs from -1 at t = 0 to 0 at t = dt. With dt = 0 and t
    // below 1 neither branch is taken, so there is no division by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::optional<Waveform> WaveformFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        Waveform wave;
    };
    static constexpr Named kNames[] = {{"sine", Waveform::Sine},   {"triangle", Waveform::Triangle},
                                       {"saw", Waveform::Saw},     {"square", Waveform::Square},
                                       {"pulse", Waveform::Pulse}, {"noise", Waveform::Noise}};
    for (const Named& n : kNames)
        if (n.name == name) return n.wave;
    return std::nullopt;
}

float FastSine(float phase) {
    return FastSineUnit(phase - std::floor(phase));
}

float FastSineUnit(float phase) {
    const float x = phase * kSineTableSize;
    // A tiny negative phase can round to exactly 1 in FastSine. The cap then gives i = 2047 and f
    // = 1, which reads the last entry and not one past it.
    const int i = std::min(static_cast<int>(x), kSineTableSize - 1);
    const float f = x - static_cast<float>(i);
    const auto& t = SineTable();
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

Oscillator::Oscillator(Waveform wave, float pulseWidth, uint32_t seed)
    : m_wave(wave), m_width(std::clamp(pulseWidth, 0.05f, 0.95f)), m_noise(seed) {
    // Square runs through the Pulse code; a width of 0.5 makes its offset zero.
    if (m_wave == Waveform::Square) m_width = 0.5f;
}

void Oscillator::Add(float* out, size_t n, float step, float gain) {
    // With a step of at most half a cycle, one subtraction is enough to wrap the phase.
    step = std::clamp(step, 0.0f, 0.5f);
    float p = m_phase;
    const auto advance = [&] {
        p += step;
        if (p >= 1.0f) p -= 1.0f;
    };
    switch (m_wave) {
        case Waveform::Sine: {
            const auto& t = SineTable();
            for (size_t i = 0; i < n; ++i) {
                const float x = p * kSineTableSize;
                const int k = static_cast<int>(x);
                const float f = x - static_cast<float>(k);
                out[i] += gain * (t[static_cast<size_t>(k)] +
                                  (t[static_cast<size_t>(k) + 1] - t[static_cast<size_t>(k)]) * f);
                advance();
            }
            break;
        }
        case Waveform::Triangle:
            for (size_t i = 0; i < n; ++i) {
                out[i] += gain * (4.0f * std::fabs(p - 0.5f) - 1.0f);
                advance();
            }
            break;
        case Waveform::Saw:
            for (size_t i = 0; i < n; ++i) {
                out[i] += gain * (2.0f * p - 1.0f - PolyBlep(p, step));
                advance();
            }
            break;
        case Waveform::Square:
        case Waveform::Pulse: {
            // The mean of the raw pulse. A width of 0.25 gives -0.5, and subtracting that moves
            // the levels 1 and -1 to 1.5 and -0.5, which average to zero over a cycle.
            const float offset = 2.0f * m_width - 1.0f;
            for (size_t i = 0; i < n; ++i) {
                float v = (p < m_width ? 1.0f : -1.0f) + PolyBlep(p, step);
                // The phase counted from the falling edge: at p = m_width it reaches 1 and wraps
                // to 0, which is where PolyBlep expects the jump.
                float q = p + 1.0f - m_width;
                if (q >= 1.0f) q -= 1.0f;
                v -= PolyBlep(q, step);
                out[i] += gain * (v - offset);
                advance();
            }
            break;
        }
        case Waveform::Noise:
            for (size_t i = 0; i < n; ++i) out[i] += gain * m_noise.Next();
            break;
    }
    m_phase = p;
}

float Oscillator::Next(float step) {
    step = std::clamp(step, 0.0f, 0.5f);
    const float p = m_phase;
    m_phase += step;
    if (m_phase >= 1.0f) m_phase -= 1.0f;
    switch (m_wave) {
        case Waveform::Sine:
            return FastSine(p);
        case Waveform::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Waveform::Saw:
            return 2.0f * p - 1.0f - PolyBlep(p, step);
        case Waveform::Square:
        case Waveform::Pulse: {
            float v = p < m_width ? 1.0f : -1.0f;
            v += PolyBlep(p, step);
            float q = p + 1.0f - m_width;
            if (q >= 1.0f) q -= 1.0f;
            v -= PolyBlep(q, step);
            // Keep a narrow pulse centred on zero, so it carries no offset.
            return v - (2.0f * m_width - 1.0f);
        }
        case Waveform::Noise:
            return m_noise.Next();
    }
    return 0.0f;
}

}  // namespace reef::synth
