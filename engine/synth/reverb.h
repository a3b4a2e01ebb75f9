// A small room reverb: parallel damped comb filters into series all-pass filters; the combs are shared
// and each channel has its own all-pass lengths, which gives the width. Linear and time-invariant, so a
// looped render can wrap its tail into its head.
#pragma once

#include <cstddef>
#include <vector>

namespace reef::synth {

struct ReverbSettings {
    /// 0..1: how long the room rings (0.5 is about a second).
    float size = 0.5f;
    /// 0..1: how fast high frequencies die away.
    float damping = 0.4f;
    /// Output level of the wet signal.
    float wet = 0.3f;
};

class Reverb {
  public:
    Reverb(const ReverbSettings& settings, int sampleRate);
    /// Adds the reverb of the mono signal `in` (n samples) into `left` and `right`.
    void Process(const float* in, float* left, float* right, size_t n);

  private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t pos = 0;
    };
    Comb m_combs[4];
    AllPass m_allPasses[2][2];
    float m_feedback;
    float m_damp;
    float m_wet;
};

}  // namespace reef::synth
