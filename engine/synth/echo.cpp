/*
 * Runs two delay lines of equal length with one shared position, each fed from the other through a
 * one-pole low-pass. Position and filter state carry over between calls, so a signal can be
 * processed in consecutive blocks.
 */
#include "engine/synth/echo.h"

#include <algorithm>
#include <cmath>

namespace reef::synth {

Echo::Echo(const EchoSettings& settings, int sampleRate)
    : m_feedback(std::clamp(settings.feedback, 0.0f, 0.95f)),
      m_wet(std::max(0.0f, settings.wet)),
      m_toneA(1.0f - std::exp(-2.0f * 3.14159265f * std::clamp(settings.tone, 200.0f, 0.45f * sampleRate) /
                              static_cast<float>(sampleRate))) {
    // At least one sample, since Process reads the line before it checks for wrapping.
    const size_t length =
        std::max<size_t>(1, static_cast<size_t>(std::max(0.01f, settings.time) * sampleRate));
    m_left.assign(length, 0.0f);
    m_right.assign(length, 0.0f);
}

void Echo::Process(const float* in, float* left, float* right, size_t n) {
    for (size_t s = 0; s < n; ++s) {
        // Read before the slot is overwritten, which makes the delay exactly the line's length.
        const float dl = m_left[m_pos];
        const float dr = m_right[m_pos];
        m_toneL += m_toneA * (dl - m_toneL);
        m_toneR += m_toneA * (dr - m_toneR);
        // The input enters on the left; each channel feeds the other, so repeats bounce side to side.
        m_left[m_pos] = in[s] + m_toneR * m_feedback;
        m_right[m_pos] = m_toneL * m_feedback;
        if (++m_pos == m_left.size()) m_pos = 0;
        left[s] += dl * m_wet;
        right[s] += dr * m_wet;
    }
}

}  // namespace reef::synth
