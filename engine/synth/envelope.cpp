#include "engine/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace reef::synth {
namespace {

// Per-sample factor that brings a span down to 1% in `seconds`.
float FallCoefficient(float seconds, float sampleRate) {
    const float samples = std::max(1.0f, seconds * sampleRate);
    return std::exp(-4.6052f / samples);
}

}  // namespace

Envelope::Envelope(const Adsr& shape, float sampleRate)
    // A attack shorter than a millisecond clicks; every note gets at least that.
    : m_attackStep(1.0f / std::max(0.001f * sampleRate, shape.attack * sampleRate)),
      m_decayCoef(FallCoefficient(shape.decay, sampleRate)),
      m_releaseCoef(FallCoefficient(std::max(0.002f, shape.release), sampleRate)),
      m_sustain(std::clamp(shape.sustain, 0.0f, 1.0f)) {}

void Envelope::NoteOff() {
    if (m_stage != Stage::Done) m_stage = Stage::Release;
}

}  // namespace reef::synth
