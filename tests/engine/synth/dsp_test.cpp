// The synthesizer's building blocks: oscillators, envelopes, filters, echo and reverb, soft clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/synth/echo.h"
#include "engine/synth/envelope.h"
#include "engine/synth/filter.h"
#include "engine/synth/oscillator.h"
#include "engine/synth/reverb.h"
#include "engine/synth/soft_clip.h"

namespace reef::synth {
namespace {

constexpr float kRate = 44100.0f;

TEST(Oscillator, EveryPitchedWaveRunsAtItsFrequency) {
    for (Waveform w :
         {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square, Waveform::Pulse}) {
        SCOPED_TRACE(static_cast<int>(w));
        Oscillator osc(w, 0.3f);
        std::vector<float> out(44100, 0.0f);
        // 441 / 44100 is 0.01 cycle a sample, a period of 100 samples. The last block has only 4
        // samples (689 * 64 = 44096), and the phase must carry over from call to call or the count
        // below goes wrong.
        for (size_t i = 0; i < out.size(); i += 64)
            osc.Add(out.data() + i, std::min<size_t>(64, out.size() - i), 441.0f / kRate, 1.0f);
        int rising = 0;
        double mean = 0;
        for (size_t i = 1; i < out.size(); ++i) {
            // Counted once a cycle, so one second gives 441; the 2 to spare allow for a crossing
            // lost at either end.
            if (out[i - 1] < 0 && out[i] >= 0) ++rising;
            mean += out[i];
        }
        EXPECT_NEAR(rising, 441, 2);
        EXPECT_NEAR(mean / out.size(), 0.0, 0.02);  // no offset, even for the narrow pulse
        // A pulse without offset swings unevenly about zero: 1.4 up and 0.6 down at 30% width.
        for (float v : out) ASSERT_LE(std::fabs(v), 1.5f);
    }
}

TEST(Oscillator, NoiseIsTheSameForTheSameSeedOnly) {
    NoiseSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Gathered over all 100 draws, since two seeds may agree on a single value.
        differs |= x != c.Next();
        EXPECT_LE(std::fabs(x), 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(Envelope, AttackDecaySustainRelease) {
    // By these times the attack takes 441 samples and the decay ends at 2646, so 4410 samples
    // reach well into the sustain.
    Envelope env({0.01f, 0.05f, 0.5f, 0.1f}, kRate);
    std::vector<float> levels;
    for (int i = 0; i < 4410; ++i) levels.push_back(env.Next());
    EXPECT_NEAR(levels[440], 1.0f, 0.01f);   // the top at the end of the attack
    EXPECT_LT(levels[100], levels[300]);     // rising on the way
    EXPECT_NEAR(levels[4409], 0.5f, 0.01f);  // down to the sustain
    env.NoteOff();
    int samples = 0;
    // The cap of one second ends the loop if the envelope never finishes; the check after it then
    // fails instead of the test hanging.
    while (!env.Done() && samples < 44100) {
        env.Next();
        ++samples;
    }
    EXPECT_TRUE(env.Done());
    // About 0.135 s, or 5950 samples: longer than the set release of 0.1 s.
    EXPECT_NEAR(samples / kRate, 0.1f * 1.5f * std::log(500.0f) / std::log(1000.0f), 0.02f);
}

TEST(Envelope, BlockRenderingMatchesStepByStep) {
    const Adsr shape{0.02f, 0.1f, 0.6f, 0.05f};
    Envelope stepped(shape, kRate), blocked(shape, kRate);
    std::vector<float> a, b(64);
    const size_t releaseAt = 3000;
    for (size_t i = 0; i < 8000; ++i) {
        if (i == releaseAt) stepped.NoteOff();
        a.push_back(stepped.Next());
    }
    for (size_t base = 0; base < 8000; base += 64) {
        // The release's offset inside this block, or 64 for none: 3000 falls in the block that
        // starts at 2944, at offset 56.
        const size_t at = releaseAt >= base && releaseAt < base + 64 ? releaseAt - base : 64;
        const size_t n = blocked.Render(b.data(), 64, at);
        for (size_t i = 0; i < n; ++i) ASSERT_NEAR(a[base + i], b[i], 1e-6f) << base + i;
        // A short count means the envelope ended inside the block; the stepped one must be at 0
        // from that same sample.
        if (n < 64) {
            EXPECT_EQ(a[base + n], 0.0f);
            break;
        }
    }
}

// RMS of a full-scale sine after one of the two filters, both with a cutoff of 1000 Hz; untouched,
// the sine gives 0.707. The state variable filter takes its mode with each sample, the biquad when
// it is designed.
float FilteredRms(float hz, FilterMode mode, bool biquad) {
    StateVariableFilter svf;
    svf.Set(1000.0f, 0.7f, kRate);
    Biquad bq;
    bq.Design(mode, 1000.0f, 0.7f, kRate);
    double sum = 0;
    for (int i = 0; i < 44100; ++i) {
        const float x = std::sin(2.0f * 3.14159265f * hz * i / kRate);
        const float y = biquad ? bq.Process(x) : svf.Process(x, mode);
        // The first tenth of a second is left out so that the filter's start-up does not colour
        // the result.
        if (i > 4410) sum += y * y;
    }
    return static_cast<float>(std::sqrt(sum / (44100 - 4410)));
}

TEST(Filter, LowAndHighPassKeepTheirSide) {
    for (bool biquad : {false, true}) {
        SCOPED_TRACE(biquad ? "biquad" : "state variable");
        EXPECT_NEAR(FilteredRms(100, FilterMode::LowPass, biquad), 0.707f, 0.03f);
        EXPECT_LT(FilteredRms(8000, FilterMode::LowPass, biquad), 0.02f);
        EXPECT_NEAR(FilteredRms(8000, FilterMode::HighPass, biquad), 0.707f, 0.03f);
        EXPECT_LT(FilteredRms(100, FilterMode::HighPass, biquad), 0.02f);
        EXPECT_GT(FilteredRms(1000, FilterMode::BandPass, biquad),
                  5 * FilteredRms(100, FilterMode::BandPass, biquad));
    }
}

TEST(Effects, EchoRepeatsAfterItsTimeAndReverbDiesAway) {
    std::vector<float> in(44100, 0.0f), left(44100, 0.0f), right(44100, 0.0f);
    in[0] = 1.0f;
    Echo({0.1f, 0.5f, 1.0f, 20000.0f}, 44100).Process(in.data(), left.data(), right.data(), in.size());
    size_t first = 0;
    while (first < left.size() && std::fabs(left[first]) < 0.1f) ++first;
    EXPECT_NEAR(static_cast<double>(first), 4410.0, 2.0);
    // The second repeat, 2 * 4410 samples in, is looked for on the right. Three neighbouring
    // samples are summed, as it need not land on one exactly.
    EXPECT_GT(std::fabs(right[8820 + 1]) + std::fabs(right[8820]) + std::fabs(right[8819]),
              0.1f);  // bounced over

    std::vector<float> rl(3 * 44100, 0.0f), rr(3 * 44100, 0.0f), impulse(3 * 44100, 0.0f);
    impulse[0] = 1.0f;
    Reverb({0.5f, 0.4f, 1.0f}, 44100).Process(impulse.data(), rl.data(), rr.data(), impulse.size());
    float early = 0, late = 0;
    for (size_t i = 0; i < 22050; ++i) early = std::max(early, std::fabs(rl[i]));
    for (size_t i = 2 * 44100; i < rl.size(); ++i) late = std::max(late, std::fabs(rl[i]));
    EXPECT_GT(early, 0.01f);
    EXPECT_LT(late, early * 0.01f);
    EXPECT_NE(rl[5000], rr[5000]);  // the channels differ: width
}

TEST(SoftClip, BendsLoudSamplesUnderFullScaleSmoothly) {
    EXPECT_NEAR(SoftClip(0.01f), 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(SoftClip(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(SoftLimit(0.5f, 0.8f), 0.5f);
    float last = 0.0f;
    for (float x = 0.0f; x < 6.0f; x += 0.01f) {
        const float y = SoftLimit(x, 0.8f);
        EXPECT_LT(y, 1.0f);
        EXPECT_GE(y, last);
        // Inputs are 0.01 apart, so a slope of about 1 or less stays within 0.011; a jump at the
        // knee would show here.
        EXPECT_LT(y - last, 0.011f);  // no step
        last = y;
    }
}

}  // namespace
}  // namespace reef::synth
