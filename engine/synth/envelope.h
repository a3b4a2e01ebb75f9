// The ADSR envelope of a note: a linear attack to full level, an exponential decay to the sustain level,
// held until the note is released, then an exponential release to silence.
#pragma once

#include <cstddef>

namespace reef::synth {

/// Envelope shape. Times in seconds (the decay and release reach 1% of their span in that time); the
/// sustain level is 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};

class Envelope {
  public:
    /// An envelope of `shape` running at `sampleRate` samples a second; it starts at once.
    Envelope(const Adsr& shape, float sampleRate);
    /// Starts the release from the current level.
    void NoteOff();
    /// The next level, 0..1.
    float Next() {
        switch (m_stage) {
            case Stage::Attack:
                m_level += m_attackStep;
                if (m_level >= 1.0f) {
                    m_level = 1.0f;
                    m_stage = Stage::Decay;
                }
                break;
            case Stage::Decay:
                m_level = m_sustain + (m_level - m_sustain) * m_decayCoef;
                // A note with no sustain is over once its decay has died away.
                if (m_sustain <= 0.0f && m_level < kSilent) {
                    m_level = 0.0f;
                    m_stage = Stage::Done;
                }
                break;
            case Stage::Release:
                m_level *= m_releaseCoef;
                if (m_level < kSilent) {
                    m_level = 0.0f;
                    m_stage = Stage::Done;
                }
                break;
            case Stage::Done:
                return 0.0f;
        }
        return m_level;
    }
    /// The level below which a fading note counts as over: -60 dB, under everything else playing.
    static constexpr float kSilent = 1e-3f;
    /// True once the release has faded below kSilent.
    /// Fills `out` with the next `n` levels; the release starts at index `releaseAt` (or never when it is
    /// n or more). Returns how many levels were written before the envelope finished (n if it did not).
    size_t Render(float* out, size_t n, size_t releaseAt) {
        size_t i = 0;
        while (i < n) {
            if (i == releaseAt) NoteOff();
            // The long stretches (sustain, release) run in tight loops on a local level.
            const size_t stop = releaseAt > i && releaseAt < n ? releaseAt : n;
            float level = m_level;
            if (m_stage == Stage::Decay && m_sustain > 0.0f) {
                for (; i < stop; ++i) out[i] = level = m_sustain + (level - m_sustain) * m_decayCoef;
                m_level = level;
                continue;
            }
            if (m_stage == Stage::Release && level * PowerOf(m_releaseCoef, stop - i) >= kSilent) {
                for (; i < stop; ++i) out[i] = level *= m_releaseCoef;
                m_level = level;
                continue;
            }
            out[i] = Next();
            if (m_stage == Stage::Done) return i;
            ++i;
        }
        return n;
    }
    bool Done() const { return m_stage == Stage::Done; }
    bool Released() const { return m_stage == Stage::Release || m_stage == Stage::Done; }

  private:
    static float PowerOf(float x, size_t n) {
        float r = 1.0f;
        for (; n; n >>= 1, x *= x)
            if (n & 1) r *= x;
        return r;
    }

    enum class Stage { Attack, Decay, Release, Done };
    Stage m_stage = Stage::Attack;
    float m_level = 0.0f;
    float m_attackStep;
    float m_decayCoef;
    float m_releaseCoef;
    float m_sustain;
};

}  // namespace reef::synth
