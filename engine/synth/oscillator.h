// Oscillators of the synthesizer: sine, triangle, saw, square and pulse (band-limited edges), and noise.
// Pure code, no platform; every source is deterministic from its seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace reef::synth {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse, Noise };

/// The waveform named `name` ("sine", "triangle", "saw", "square", "pulse", "noise"), or nothing.
std::optional<Waveform> WaveformFromName(std::string_view name);

/// White noise from a 32-bit xorshift generator, -1..1. The same seed gives the same noise.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed = 0x2545F491u) : m_state(seed ? seed : 1u) {}
    /// The next noise value, -1..1.
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(static_cast<int32_t>(m_state)) * (1.0f / 2147483648.0f);
    }
    /// The next value 0..1.
    float Uniform() { return 0.5f * (Next() + 1.0f); }

  private:
    uint32_t m_state;
};

/// sin(2 pi phase) from a table, phase in cycles (any value; only the fraction counts).
float FastSine(float phase);
/// FastSine for a phase already in 0..1.
float FastSineUnit(float phase);

/// One oscillator with its own phase. Frequencies are given per call as cycles per sample.
class Oscillator {
  public:
    /// `pulseWidth` (0.05..0.95) shapes the Pulse wave; `seed` the Noise wave.
    explicit Oscillator(Waveform wave = Waveform::Sine, float pulseWidth = 0.5f, uint32_t seed = 1u);
    /// Sets the phase, in cycles 0..1.
    void SetPhase(float phase) { m_phase = phase - static_cast<float>(static_cast<int>(phase)); }
    /// The next sample, -1..1; `step` is frequency / sample rate (0 to 0.5).
    float Next(float step);
    /// Adds the next `n` samples times `gain` into `out`, at a steady `step` (the fast path).
    void Add(float* out, size_t n, float step, float gain);

  private:
    Waveform m_wave;
    float m_width;
    float m_phase = 0.0f;
    NoiseSource m_noise;
};

}  // namespace reef::synth
