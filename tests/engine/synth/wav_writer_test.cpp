/*
 * Encodes a six-sample stereo clip in memory and reads header and samples back by byte offset,
 * then checks that a write into a missing directory fails with the path in its message.
 */
#include "engine/synth/wav_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace reef::synth {
namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened first: as an int, 0x80 or more shifted by 24 would run into the sign
    // bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, HeaderAndSamples) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f};
    const std::vector<uint8_t> b = EncodeWav(clip);
    // 6 samples of 2 bytes follow the header; the reads below are unchecked, so a wrong size ends
    // the test here.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read16(b, 20), 1);       // PCM
    EXPECT_EQ(Read16(b, 22), 2);       // channels
    EXPECT_EQ(Read32(b, 24), 22050u);  // rate
    EXPECT_EQ(Read32(b, 28), 22050u * 4);
    EXPECT_EQ(Read16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(b, 40), 12u);
    // 0.5 * 32767 is 16383.5, so either rounding passes; 2.0 and -3.0 are held at full scale.
    const int16_t expected[] = {0, 16384, -16384, 32767, 32767, -32767};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(Read16(b, 44 + 2 * i), expected[i], 1) << i;
}

TEST(WavWriter, AnUnwritablePathIsAnError) {
    AudioClip clip;
    clip.samples = {0.1f};
    std::string error;
    EXPECT_FALSE(WriteWav(clip, "/nonexistent-dir/x/y.wav", error));
    EXPECT_NE(error.find("/nonexistent-dir/x/y.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace reef::synth
