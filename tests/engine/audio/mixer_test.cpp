// The mixer against a known clip, a ramp 0, 0.1, ... 0.7: exact samples at pitch 1, 2, 0.5 and -1,
// interpolation, clip rate against output rate, looping wraps, volumes and their ramps, summing, and
// arguments it must refuse.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace reef {
namespace {

constexpr int kRate = 48000;

AudioClipRef Clip(std::vector<float> samples, int channels = 1, int rate = kRate, const char* name = "clip") {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

/// 0, 0.1, ... 0.7 (8 frames, mono).
AudioClipRef Ramp(int rate = kRate) {
    std::vector<float> s;
    for (int i = 0; i < 8; ++i) s.push_back(0.1f * static_cast<float>(i));
    return Clip(s, 1, rate, "ramp");
}

MixVoice Voice(AudioClipRef clip, float pitch = 1.0f, bool loop = false) {
    MixVoice v;
    v.position = Mixer::StartPosition(*clip, pitch);
    v.clip = std::move(clip);
    v.pitch = pitch;
    v.loop = loop;
    v.active = true;
    return v;
}

/// Renders `frames` stereo frames of `voices` and returns the left channel (checking right == left).
std::vector<float> Left(Mixer& mixer, std::vector<MixVoice>& voices, int frames, int rate = kRate) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Render(voices, out.data(), frames, 2, rate);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "a mono clip plays the same on both channels, frame " << i;
        left.push_back(out[i * 2]);
    }
    return left;
}

/// The left channel of `frames` stereo frames of `voices` (a stereo clip's sides may differ).
std::vector<float> Left2(Mixer& mixer, std::vector<MixVoice>& voices, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Render(voices, out.data(), frames, 2, kRate);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[i * 2]);
    return left;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "frame " << i;
}

struct PitchCase {
    float pitch;
    std::vector<float> samples;  // 18 frames of output
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, PlaysTheRampAtThePitchThenEnds) {
    const PitchCase& c = GetParam();
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Ramp(), c.pitch)};
    ExpectSamples(Left(mixer, voices, 18), c.samples);
    EXPECT_FALSE(voices[0].active) << "a voice that does not loop ends";
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, MixerPitch,
    ::testing::Values(PitchCase{1.0f, {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      PitchCase{2.0f, {0, .2f, .4f, .6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      // Half speed: every other output frame lies halfway between two clip frames.
                      PitchCase{0.5f,
                                {0, .05f, .1f, .15f, .2f, .25f, .3f, .35f, .4f, .45f, .5f, .55f, .6f, .65f,
                                 .7f, 0, 0, 0}},
                      // Backwards from the last frame.
                      PitchCase{-1.0f, {.7f, .6f, .5f, .4f, .3f, .2f, .1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PitchCase>& param) {
        switch (param.index) {
            case 0:
                return "Normal";
            case 1:
                return "Double";
            case 2:
                return "Half";
            default:
                return "Backwards";
        }
    });

TEST(Mixer, AClipAtHalfTheOutputRatePlaysAtHalfSpeed) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Ramp(kRate / 2))};
    ExpectSamples(Left(mixer, voices, 4), {0, .05f, .1f, .15f});
    SCOPED_TRACE("twice the rate at half pitch: normal speed");
    std::vector<MixVoice> fast{Voice(Ramp(kRate * 2), 0.5f)};
    ExpectSamples(Left(mixer, fast, 4), {0, .1f, .2f, .3f});
}

TEST(Mixer, ALoopWrapsSeamlesslyBothWays) {
    Mixer mixer;
    std::vector<MixVoice> forward{Voice(Ramp(), 1.0f, true)};
    ExpectSamples(Left(mixer, forward, 10), {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, 0, .1f});
    std::vector<MixVoice> half{Voice(Ramp(), 0.5f, true)};
    half[0].position = 6.0;
    // Between the last frame and the first the loop blends 0.7 into 0.
    ExpectSamples(Left(mixer, half, 6), {.6f, .65f, .7f, .35f, 0, .05f});
    std::vector<MixVoice> back{Voice(Ramp(), -0.5f, true)};
    back[0].position = 1.0;
    ExpectSamples(Left(mixer, back, 5), {.1f, .05f, 0, .35f, .7f});
    EXPECT_TRUE(back[0].active);
    EXPECT_DOUBLE_EQ(back[0].position, 6.5);
}

TEST(Mixer, ARenderSplitInTwoEqualsOneRender) {
    Mixer mixer;
    std::vector<MixVoice> whole{Voice(Ramp(), 0.75f, true)};
    std::vector<MixVoice> split{Voice(Ramp(), 0.75f, true)};
    const std::vector<float> once = Left(mixer, whole, 20);
    std::vector<float> twice = Left(mixer, split, 7);
    const std::vector<float> rest = Left(mixer, split, 13);
    twice.insert(twice.end(), rest.begin(), rest.end());
    ExpectSamples(twice, once);
}

TEST(Mixer, VoiceGroupAndMasterVolumesMultiply) {
    Mixer mixer;
    mixer.SetMasterVolume(0.5f);
    mixer.SetGroupVolume(AudioGroup::Music, 0.5f);
    std::vector<MixVoice> voices{Voice(Ramp())};
    voices[0].volume = 0.5f;
    voices[0].group = AudioGroup::Music;
    ExpectSamples(Left(mixer, voices, 4), {0, .0125f, .025f, .0375f});
    SCOPED_TRACE("the effects group is at full volume");
    std::vector<MixVoice> effects{Voice(Ramp())};
    ExpectSamples(Left(mixer, effects, 4), {0, .05f, .1f, .15f});
}

TEST(Mixer, AVolumeChangeRampsAcrossTheNextBlock) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Clip({0.5f}), 0.0f, true)};  // a held, constant 0.5
    ExpectSamples(Left(mixer, voices, 4), {.5f, .5f, .5f, .5f});
    voices[0].volume = 0.0f;
    ExpectSamples(Left(mixer, voices, 4), {.375f, .25f, .125f, 0});
    ExpectSamples(Left(mixer, voices, 2), {0, 0});
}

TEST(Mixer, VoicesAreSummedAndALoudSumIsHeldAtTheCeiling) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Ramp()), Voice(Ramp(), -1.0f)};
    ExpectSamples(Left(mixer, voices, 8), {.7f, .7f, .7f, .7f, .7f, .7f, .7f, .7f});
    EXPECT_EQ(mixer.limiterGain(), 1.0f) << "under the ceiling the limiter does nothing";
    std::vector<MixVoice> loud{Voice(Clip({0.8f}), 0.0f, true), Voice(Clip({0.8f}), 0.0f, true)};
    ExpectSamples(Left(mixer, loud, 2), {Mixer::kCeiling, Mixer::kCeiling});
}

/// A loud clip of noise, `frames` long, from a fixed seed (values in -1..1).
AudioClipRef Noise(uint32_t seed, int frames) {
    std::vector<float> s;
    uint32_t x = seed * 2654435761u + 1u;
    for (int i = 0; i < frames; ++i) {
        x = x * 1664525u + 1013904223u;
        s.push_back(static_cast<float>(x >> 8) / static_cast<float>(1u << 23) - 1.0f);
    }
    return Clip(s, 1, kRate, "noise");
}

TEST(Mixer, ABusyMixNeverPassesTheCeilingAndComesBackToFullGainAfterIt) {
    Mixer mixer;
    std::vector<MixVoice> voices;
    for (uint32_t i = 0; i < 64; ++i) {
        voices.push_back(
            Voice(Noise(i, 4000 + 97 * static_cast<int>(i)), 0.5f + 0.03f * static_cast<float>(i), true));
        voices.back().volume = 0.4f + 0.01f * static_cast<float>(i % 50);
    }
    float loudest = 0.0f;
    std::vector<float> out(800 * 2);
    for (int block = 0; block < 60; ++block) {  // a second of a busy wave, in the device's blocks
        mixer.Render(voices, out.data(), 800, 2, kRate);
        for (float v : out) loudest = std::max(loudest, std::fabs(v));
    }
    EXPECT_LE(loudest, Mixer::kCeiling);
    EXPECT_GT(loudest, 0.9f) << "the busy mix is loud, not silenced";
    EXPECT_LT(mixer.limiterGain(), 0.5f) << "sixty-four loud voices are held well down";

    // The wave is over: a quiet hum comes back to its own level within half a second.
    std::vector<MixVoice> hum{Voice(Clip({0.5f}), 0.0f, true)};
    for (int block = 0; block < 30; ++block) mixer.Render(hum, out.data(), 800, 2, kRate);
    EXPECT_NEAR(out.back(), 0.5f, 0.5f * 0.02f);
}

TEST(Mixer, AStoppingVoiceFadesOutAcrossTheNextBlockThenEnds) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Clip({0.5f}), 0.0f, true)};
    ExpectSamples(Left(mixer, voices, 2), {.5f, .5f});
    voices[0].stopping = true;
    ExpectSamples(Left(mixer, voices, 4), {.375f, .25f, .125f, 0});
    EXPECT_FALSE(voices[0].active);
    ExpectSamples(Left(mixer, voices, 2), {0, 0});
}

TEST(Mixer, StereoClipsKeepTheirSidesAndMonoOutputAveragesThem) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Clip({0.2f, -0.4f, 0.6f, -0.8f}, 2))};
    std::vector<float> out(4);
    mixer.Render(voices, out.data(), 2, 2, kRate);
    EXPECT_EQ(out, (std::vector<float>{0.2f, -0.4f, 0.6f, -0.8f}));
    std::vector<MixVoice> mono{Voice(Clip({0.2f, -0.4f, 0.6f, -0.8f}, 2))};
    std::vector<float> one(2);
    mixer.Render(mono, one.data(), 2, 1, kRate);
    EXPECT_FLOAT_EQ(one[0], -0.1f);
    EXPECT_FLOAT_EQ(one[1], -0.1f);
}

TEST(Mixer, RefusesBadArgumentsAndUnplayableClips) {
    Mixer mixer;
    std::vector<MixVoice> voices{Voice(Ramp())};
    std::vector<float> out(8, 7.0f);
    mixer.Render(voices, nullptr, 4, 2, kRate);
    mixer.Render(voices, out.data(), 0, 2, kRate);
    mixer.Render(voices, out.data(), 4, 3, kRate);
    EXPECT_EQ(out, std::vector<float>(8, 7.0f));
    EXPECT_EQ(voices[0].position, 0.0) << "nothing advanced";
    mixer.Render(voices, out.data(), 4, 2, 0);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f)) << "no rate: silence";

    std::vector<MixVoice> bad{Voice(Ramp()), Voice(Ramp())};
    bad[0].clip = Clip({});
    bad[1].clip = Clip({0.1f, 0.2f}, 3);
    mixer.Render(bad, out.data(), 4, 2, kRate);
    EXPECT_FALSE(bad[0].active);
    EXPECT_FALSE(bad[1].active);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    mixer.SetMasterVolume(std::nanf(""));
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
    mixer.SetGroupVolume(AudioGroup::Effects, 3.0f);
    EXPECT_EQ(mixer.groupVolume(AudioGroup::Effects), 1.0f);
}

TEST(Mixer, AdvancingWithoutOutputEndsOrWrapsLikeRendering) {
    std::vector<MixVoice> voices{Voice(Ramp()), Voice(Ramp(), 1.0f, true), Voice(Ramp(), -2.0f)};
    Mixer::Advance(voices, 5.0 / kRate);
    EXPECT_TRUE(voices[0].active);
    EXPECT_DOUBLE_EQ(voices[0].position, 5.0);
    EXPECT_FALSE(voices[2].active) << "backwards from 7 by 10 frames passed the start";
    Mixer::Advance(voices, 5.0 / kRate);
    EXPECT_FALSE(voices[0].active);
    EXPECT_TRUE(voices[1].active);
    EXPECT_DOUBLE_EQ(voices[1].position, 2.0);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

// A clip kept as 16-bit values plays as its float original, to within half a 16-bit step, at every
// pitch, stereo as well as mono, looping or not.
TEST(MixerSixteenBit, AClipKeptAs16BitPlaysAsItsFloatOriginal) {
    std::vector<float> wave;
    for (int i = 0; i < 64; ++i) wave.push_back(0.8f * std::sin(0.3f * static_cast<float>(i)));
    for (int channels : {1, 2})
        for (float pitch : {1.0f, 0.37f, 2.5f, -1.0f})
            for (bool loop : {false, true}) {
                auto exact = std::make_shared<AudioClip>(*Clip(wave, channels));
                auto compact = std::make_shared<AudioClip>(*exact);
                compact->KeepAs16Bit();
                ASSERT_TRUE(compact->samples.empty());
                ASSERT_EQ(compact->frames(), exact->frames());
                Mixer mixer;
                std::vector<MixVoice> a{Voice(exact, pitch, loop)}, b{Voice(compact, pitch, loop)};
                std::vector<float> outA(200, 0.0f), outB(200, 0.0f);
                mixer.Render(a, outA.data(), 100, 2, kRate);
                mixer.Render(b, outB.data(), 100, 2, kRate);
                for (size_t i = 0; i < outA.size(); ++i)
                    ASSERT_NEAR(outA[i], outB[i], 0.5f / 32767.0f + 1e-6f)
                        << channels << " channels, pitch " << pitch << (loop ? ", looping" : "") << ", value "
                        << i;
                EXPECT_EQ(a[0].active, b[0].active);
            }
}

TEST(MixerSixteenBit, KeepingAs16BitRoundsHoldsFullScaleAndZeroesWhatIsNotFinite) {
    AudioClip c;
    c.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, std::nanf(""), 1.0f / 32767.0f * 0.49f};
    c.KeepAs16Bit();
    EXPECT_EQ(c.pcm16, (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767, 0, 0}));
    EXPECT_EQ(c.values(), 8u);
    EXPECT_FLOAT_EQ(c.Value(1), 1.0f);
    EXPECT_FLOAT_EQ(c.Value(3), 16384.0f / 32767.0f);
}

/// A streamed clip whose frame k is k x 1e-4 on the left and its negative on the right, `frames` a pass;
/// it counts how many streams were opened and how many frames were made.
struct CountingSource : ClipStreamSource {
    struct Stream : ClipStream {
        explicit Stream(const CountingSource& s) : source(s) {}
        void Read(float* out, size_t frames) override {
            for (size_t i = 0; i < frames; ++i, ++next) {
                out[2 * i] = static_cast<float>(next) * 1e-4f;
                out[2 * i + 1] = -out[2 * i];
            }
            source.made += frames;
        }
        const CountingSource& source;
        uint64_t next = 0;
    };
    std::unique_ptr<ClipStream> Open() const override {
        ++opened;
        return std::make_unique<Stream>(*this);
    }
    mutable int opened = 0;
    mutable size_t made = 0;
};

AudioClipRef Streamed(std::shared_ptr<CountingSource> source, size_t frames, int rate = kRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = "streamed";
    c->sampleRate = rate;
    c->channels = 2;
    c->stream = std::move(source);
    c->streamFrames = frames;
    return c;
}

/// One streamed voice of `passFrames` a pass at full volume through a mixer of its own: the source that
/// counts what it made and a stereo block to render into.
struct StreamedVoice {
    explicit StreamedVoice(size_t passFrames, bool loop = true, int rate = kRate)
        : voices{Voice(Streamed(source, passFrames, rate), 1.0f, loop)} {}
    /// Renders `frames` frames into `out`, which holds 5 everywhere first: what the mixer does not
    /// write shows.
    void Render(int frames) {
        out.assign(2 * static_cast<size_t>(frames), 5.0f);
        mixer.Render(voices, out.data(), frames, 2, kRate);
    }
    MixVoice& voice() { return voices[0]; }

    std::shared_ptr<CountingSource> source = std::make_shared<CountingSource>();
    Mixer mixer;
    std::vector<MixVoice> voices;
    std::vector<float> out;
};

TEST(MixerStreamed, AStreamedClipPlaysWhatItsStreamMakesAcrossChunksAndPasses) {
    StreamedVoice v(300);  // shorter than a chunk: passes run on
    for (int block = 0; block < 3; ++block) {
        v.Render(700);
        for (int i = 0; i < 700; ++i) {
            const float want = static_cast<float>(block * 700 + i) * 1e-4f;
            ASSERT_NEAR(v.out[2 * i], want, 1e-6f) << "frame " << block * 700 + i;
            ASSERT_NEAR(v.out[2 * i + 1], -want, 1e-6f);
        }
    }
    EXPECT_EQ(v.source->opened, 1) << "one stream, read on and on";
    EXPECT_TRUE(v.voice().active);
}

TEST(MixerStreamed, AtHalfTheOutputRateItIsInterpolatedAndAStreamThatDoesNotLoopEnds) {
    StreamedVoice v(100, false, kRate / 2);
    const std::vector<float> left = Left2(v.mixer, v.voices, 210);
    for (int i = 0; i < 199; ++i) ASSERT_NEAR(left[i], static_cast<float>(i) * 0.5e-4f, 1e-6f) << i;
    EXPECT_FALSE(v.voice().active) << "past its one pass";
    EXPECT_EQ(left[205], 0.0f);
}

TEST(MixerStreamed, SilentItMakesNothingAndHeardAgainItBeginsFromTheTop) {
    StreamedVoice v(100000);
    v.Render(400);
    const size_t made = v.source->made;
    v.voice().volume = 0.0f;
    v.Render(400);  // fades out over this block
    v.Render(400);
    v.Render(400);
    EXPECT_LE(v.source->made, made + 512) << "a silent stream makes nothing";
    v.voice().volume = 1.0f;
    v.Render(400);
    EXPECT_NEAR(v.out[2 * 399], 399e-4f, 1e-6f) << "from the top, ramping up over the block";
    EXPECT_EQ(v.out[0], 0.0f);
}

TEST(MixerStreamed, APitchItCannotPlayHoldsItSilentAndAPassOfNoFramesIsRefused) {
    // A stream plays forwards only: backwards, at 0 or at a pitch that is no number it stands still.
    for (const float pitch : {-0.5f, 0.0f, std::nanf(""), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(pitch);
        StreamedVoice v(1000);
        v.voice().pitch = pitch;
        v.Render(256);
        for (float x : v.out) ASSERT_EQ(x, 0.0f);
        EXPECT_EQ(v.source->made, 0u);
        EXPECT_TRUE(v.voice().active) << "held, not ended";
    }
    StreamedVoice empty(0);
    empty.Render(64);
    for (float x : empty.out) ASSERT_EQ(x, 0.0f);
    EXPECT_FALSE(empty.voice().active) << "a stream with no frames to a pass cannot play";
    EXPECT_EQ(empty.source->opened, 0);
}

TEST(MixerStreamed, MovedAheadWithoutOutputItPlaysOnFromWhereItStandsInItsPass) {
    StreamedVoice v(1000);
    v.Render(100);
    v.mixer.Advance(v.voices, 2.5 * 1000 / kRate);  // two passes and a half on, with no device
    v.Render(100);
    // Frame 600 of the pass (100 played, 2500 skipped: 2600 is two passes and 600): ahead of what its
    // stream has made, which reads on to it.
    EXPECT_NEAR(v.out[0], 600e-4f, 1e-6f);
    EXPECT_NEAR(v.out[2 * 99], 699e-4f, 1e-6f);
    EXPECT_EQ(v.source->opened, 1);
    // Half a pass on from 700 is frame 200 of the next: behind what the stream holds, so a new stream of
    // the clip makes it from the top (one pass sounds as the next).
    v.mixer.Advance(v.voices, 0.5 * 1000 / kRate);
    v.Render(100);
    EXPECT_NEAR(v.out[0], 200e-4f, 1e-6f);
    EXPECT_EQ(v.source->opened, 2);
}

}  // namespace
}  // namespace reef
