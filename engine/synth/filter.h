// Filters of the synthesizer: a one-pole low/high-pass, a state-variable filter whose cutoff may move
// every few samples (for filter envelopes), and a biquad (fixed low-pass, high-pass or band-pass).
#pragma once

#include <cstddef>

#include <optional>
#include <string_view>

namespace reef::synth {

enum class FilterMode { None, LowPass, HighPass, BandPass };

/// The mode named `name` ("none", "lp", "hp", "bp"), or nothing.
std::optional<FilterMode> FilterModeFromName(std::string_view name);

/// A one-pole filter: 6 dB an octave, no resonance.
class OnePole {
  public:
    /// Cutoff in Hz at `sampleRate`.
    void SetCutoff(float hz, float sampleRate);
    float LowPass(float x) {
        m_state += m_a * (x - m_state);
        return m_state;
    }
    float HighPass(float x) { return x - LowPass(x); }

  private:
    float m_a = 1.0f;
    float m_state = 0.0f;
};

/// A state-variable filter (trapezoidal integration): 12 dB an octave, stable while the cutoff moves.
class StateVariableFilter {
  public:
    /// Cutoff in Hz (clamped below the Nyquist frequency), resonance q (0.5 flat .. 10 ringing).
    void Set(float hz, float q, float sampleRate);
    float Process(float x, FilterMode mode) {
        const float v3 = x - m_ic2;
        const float v1 = m_a1 * m_ic1 + m_a2 * v3;
        const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0f * v1 - m_ic1;
        m_ic2 = 2.0f * v2 - m_ic2;
        switch (mode) {
            case FilterMode::None:
                return x;
            case FilterMode::LowPass:
                return v2;
            case FilterMode::BandPass:
                return v1;
            case FilterMode::HighPass:
                return x - m_k * v1 - v2;
        }
        return x;
    }

    /// Filters `n` samples of `data` in place (the fast path: the state stays in registers).
    void ProcessBlock(float* data, size_t n, FilterMode mode) {
        switch (mode) {
            case FilterMode::None:
                return;
            case FilterMode::LowPass:
                Run<FilterMode::LowPass>(data, n);
                return;
            case FilterMode::HighPass:
                Run<FilterMode::HighPass>(data, n);
                return;
            case FilterMode::BandPass:
                Run<FilterMode::BandPass>(data, n);
                return;
        }
    }

  private:
    template <FilterMode kMode>
    void Run(float* data, size_t n) {
        float ic1 = m_ic1, ic2 = m_ic2;
        const float a1 = m_a1, a2 = m_a2, a3 = m_a3, k = m_k;
        for (size_t i = 0; i < n; ++i) {
            const float x = data[i];
            const float v3 = x - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            if constexpr (kMode == FilterMode::LowPass) data[i] = v2;
            if constexpr (kMode == FilterMode::BandPass) data[i] = v1;
            if constexpr (kMode == FilterMode::HighPass) data[i] = x - k * v1 - v2;
        }
        m_ic1 = ic1;
        m_ic2 = ic2;
    }

    float m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1.4f;
    float m_ic1 = 0, m_ic2 = 0;
};

/// A biquad of the usual audio cookbook designs (transposed direct form II).
class Biquad {
  public:
    /// Designs the filter: cutoff or centre in Hz, q (0.707 is flat).
    void Design(FilterMode mode, float hz, float q, float sampleRate);
    float Process(float x) {
        const float y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

  private:
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_z1 = 0, m_z2 = 0;
};

}  // namespace reef::synth
