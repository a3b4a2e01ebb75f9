/*
 * Adds a stereo room sound to a mono signal. The input feeds four damped delay loops whose sum
 * then passes through two all-pass stages per channel before it is scaled and mixed into the
 * outputs. Delay contents and positions stay in the object between calls, so a signal may be
 * passed in consecutive pieces.
 */
#include "engine/synth/reverb.h"

#include <algorithm>

namespace reef::synth {
namespace {

// Mutually prime delay lengths in samples at 44.1 kHz; the right channel's are a little longer.
constexpr int kCombLengths[4] = {1116, 1277, 1356, 1491};
constexpr int kAllPassLengths[2] = {556, 341};
constexpr int kStereoSpread = 23;

size_t Scaled(int samples44k, int sampleRate) {
    // Multiplies in 64 bits before dividing, which avoids overflow. At 24000 Hz a length of 1116
    // becomes 607, and the floor of 8 keeps a buffer from being empty.
    return std::max<size_t>(8, static_cast<size_t>(static_cast<long long>(samples44k) * sampleRate / 44100));
}

}  // namespace

// Clamping the size keeps the feedback between 0.7 and 0.98; below 1, the loops die away.
Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : m_feedback(0.7f + 0.28f * std::clamp(settings.size, 0.0f, 1.0f)),
      m_damp(0.05f + 0.5f * std::clamp(settings.damping, 0.0f, 1.0f)),
      m_wet(std::max(0.0f, settings.wet) * 0.25f) {
    for (int i = 0; i < 4; ++i) m_combs[i].buffer.assign(Scaled(kCombLengths[i], sampleRate), 0.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2; ++i)
            m_allPasses[ch][i].buffer.assign(Scaled(kAllPassLengths[i] + ch * kStereoSpread, sampleRate),
                                             0.0f);
}

void Reverb::Process(const float* in, float* left, float* right, size_t n) {
    // Blocks keep the comb sums in a small buffer between the two stages.
    constexpr size_t kChunk = 256;
    float combed[kChunk];
    float* outs[2] = {left, right};
    for (size_t base = 0; base < n; base += kChunk) {
        const size_t count = std::min(kChunk, n - base);
        std::fill(combed, combed + count, 0.0f);
        for (Comb& c : m_combs) {
            float store = c.store;
            size_t pos = c.pos;
            float* buf = c.buffer.data();
            const size_t len = c.buffer.size();
            for (size_t s = 0; s < count; ++s) {
                const float y = buf[pos];
                // A one-pole low-pass inside the loop: a larger m_damp keeps more of the old
                // value, so high frequencies fade sooner on each pass.
                store = y + (store - y) * m_damp;
                buf[pos] = in[base + s] + store * m_feedback;
                if (++pos == len) pos = 0;
                combed[s] += y;
            }
            c.store = store;
            c.pos = pos;
        }
        for (int ch = 0; ch < 2; ++ch) {
            float* out = outs[ch] + base;
            for (size_t s = 0; s < count; ++s) {
                float acc = combed[s];
                for (AllPass& a : m_allPasses[ch]) {
                    const float b = a.buffer[a.pos];
                    // The buffer must take the incoming acc before the next line replaces it with
                    // this stage's output.
                    a.buffer[a.pos] = acc + b * 0.5f;
                    acc = b - acc;
                    if (++a.pos == a.buffer.size()) a.pos = 0;
                }
                out[s] += acc * m_wet;
            }
        }
    }
}

}  // namespace reef::synth
