// A ping-pong echo: the signal repeats after a delay, alternating between the channels, each repeat
// quieter and duller. Linear and time-invariant (a looped render can wrap its tail into its head).
#pragma once

#include <cstddef>
#include <vector>

namespace reef::synth {

struct EchoSettings {
    /// Seconds between repeats.
    float time = 0.3f;
    /// 0..0.95: level of each repeat relative to the one before.
    float feedback = 0.35f;
    /// Output level of the repeats.
    float wet = 0.3f;
    /// Hz: the repeats lose the highs above this.
    float tone = 3500.0f;
};

class Echo {
  public:
    Echo(const EchoSettings& settings, int sampleRate);
    /// Adds the echoes of the mono signal `in` (n samples) into `left` and `right`.
    void Process(const float* in, float* left, float* right, size_t n);

  private:
    std::vector<float> m_left, m_right;
    size_t m_pos = 0;
    float m_feedback;
    float m_wet;
    float m_toneA;
    float m_toneL = 0.0f, m_toneR = 0.0f;
};

}  // namespace reef::synth
