/*
 * Turns a cutoff in Hz and a resonance into the coefficients that the sample loops of the filter
 * classes apply. Each design holds the cutoff in range through ClampCutoff and leaves the filter's
 * running state alone, so a filter can be set again in mid-sound.
 */
#include "engine/synth/filter.h"

#include <algorithm>
#include <cmath>

namespace reef::synth {
namespace {

constexpr float kPiF = 3.14159265358979f;

// The upper bound keeps the tangent in StateVariableFilter::Set short of its pole at half the
// rate: at 48000 the cutoff stops at 21600 Hz.
float ClampCutoff(float hz, float sampleRate) {
    return std::clamp(hz, 10.0f, 0.45f * sampleRate);
}

}  // namespace

std::optional<FilterMode> FilterModeFromName(std::string_view name) {
    if (name == "none") return FilterMode::None;
    if (name == "lp") return FilterMode::LowPass;
    if (name == "hp") return FilterMode::HighPass;
    if (name == "bp") return FilterMode::BandPass;
    return std::nullopt;
}

void OnePole::SetCutoff(float hz, float sampleRate) {
    m_a = 1.0f - std::exp(-2.0f * kPiF * ClampCutoff(hz, sampleRate) / sampleRate);
}

void StateVariableFilter::Set(float hz, float q, float sampleRate) {
    const float g = std::tan(kPiF * ClampCutoff(hz, sampleRate) / sampleRate);
    // The damping is the inverse of the resonance: q 0.5 gives 2, q 10 gives 0.1. The clamp also
    // rules out a division by zero.
    m_k = 1.0f / std::clamp(q, 0.3f, 20.0f);
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

void Biquad::Design(FilterMode mode, float hz, float q, float sampleRate) {
    const float w0 = 2.0f * kPiF * ClampCutoff(hz, sampleRate) / sampleRate;
    const float cw = std::cos(w0);
    const float alpha = std::sin(w0) / (2.0f * std::max(0.1f, q));
    float b0 = 1, b1 = 0, b2 = 0;
    const float a0 = 1.0f + alpha;
    switch (mode) {
        case FilterMode::None:
            m_b0 = 1;
            m_b1 = m_b2 = m_a1 = m_a2 = 0;
            return;
        case FilterMode::LowPass:
            b0 = b2 = (1.0f - cw) / 2.0f;
            b1 = 1.0f - cw;
            break;
        case FilterMode::HighPass:
            b0 = b2 = (1.0f + cw) / 2.0f;
            b1 = -(1.0f + cw);
            break;
        case FilterMode::BandPass:
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here saves Process a division on every sample.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0f * cw / a0;
    m_a2 = (1.0f - alpha) / a0;
}

}  // namespace reef::synth
