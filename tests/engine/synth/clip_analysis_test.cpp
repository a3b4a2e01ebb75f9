/*
 * Builds one second of a sine in memory and checks three measurements on it: the step at the loop
 * join, the share of each octave band and the RMS level.
 */
#include "engine/synth/clip_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reef::synth {
namespace {

TEST(ClipAnalysis, LoopJoinAndSpectrum) {
    AudioClip whole;
    whole.sampleRate = 16000;
    whole.channels = 1;
    for (int i = 0; i < 16000; ++i)
        whole.samples.push_back(0.5f * std::sin(2 * 3.14159265f * 1000.0f * i / 16000));
    const LoopJoin clean = MeasureLoopJoin(whole);
    EXPECT_LE(clean.jump, clean.typicalStep);
    AudioClip broken = whole;
    // At 16 samples a cycle the last sample is now about -0.46, so the wrap back to 0 is a visible
    // jump.
    broken.samples.resize(16000 - 4);  // a quarter cycle short
    EXPECT_GT(MeasureLoopJoin(broken).jump, 1.5f * clean.typicalStep);

    const std::vector<float> bands = OctaveSpectrum(whole);
    float total = 0;
    for (float b : bands) total += b;
    EXPECT_NEAR(total, 1.0f, 0.01f);
    EXPECT_GT(bands[4], 0.95f);  // 512..1024 Hz
    EXPECT_NEAR(MeasureLevels(whole).rms, 0.5f / std::sqrt(2.0f), 0.005f);
}

}  // namespace
}  // namespace reef::synth
