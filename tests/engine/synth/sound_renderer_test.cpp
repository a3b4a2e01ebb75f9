#include "engine/synth/sound_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/synth/clip_analysis.h"

namespace reef::synth {
namespace {

Patch Tone(Waveform wave, float pan = 0.0f) {
    Patch p;
    p.wave = wave;
    p.amp = {0.01f, 0.2f, 0.7f, 0.3f};
    p.pan = pan;
    p.volume = 0.5f;
    return p;
}

SoundDef Sound(bool loop) {
    SoundDef s;
    s.name = "test";
    s.sampleRate = 16000;
    s.channels = 2;
    s.loop = loop;
    s.length = 1.0;
    s.tail = 0.8;
    s.level = 0.7f;
    s.patches = {Tone(Waveform::Triangle), Tone(Waveform::Sine, -1.0f)};
    s.reverb = ReverbSettings{};
    s.patches[0].send = 0.5f;
    // A note that rings past the loop's end, which must come back in at its start.
    Note late;
    late.start = 0.7;
    late.length = 0.28;
    late.pitch = 57;
    Note early;
    early.start = 0.1;
    early.length = 0.3;
    early.pitch = 64;
    early.patch = 1;
    s.notes = {late, early};
    return s;
}

TEST(SoundRenderer, ALoopJoinsItsEndToItsStart) {
    const AudioClip looped = RenderSound(Sound(true));
    EXPECT_EQ(looped.frames(), 16000u);
    const LoopJoin join = MeasureLoopJoin(looped);
    EXPECT_GT(join.typicalStep, 0.0f);
    EXPECT_LE(join.jump, join.typicalStep);
    EXPECT_LE(join.slopeChange, join.typicalSlopeChange);

    // The same sound played once and cut at its length, tail dropped, jumps where it would join.
    SoundDef once = Sound(false);
    AudioClip cut = RenderSound(once);
    cut.samples.resize(looped.samples.size());
    const LoopJoin cutJoin = MeasureLoopJoin(cut);
    EXPECT_GT(cutJoin.jump, 4 * join.jump);
}

TEST(SoundRenderer, ScalesToItsLevelWithoutClipping) {
    for (float level : {0.3f, 0.9f}) {
        SoundDef s = Sound(false);
        s.level = level;
        s.patches[0].volume = 3.0f;  // far too loud before scaling
        const ClipLevels l = MeasureLevels(RenderSound(s));
        EXPECT_NEAR(l.peak, level, 0.01f);
        EXPECT_EQ(l.clipped, 0u);
    }
}

TEST(SoundRenderer, PanPlacesAnInstrumentInTheStereoField) {
    SoundDef s = Sound(false);
    s.reverb.reset();
    s.notes.erase(s.notes.begin());  // only the hard-left sine
    const AudioClip clip = RenderSound(s);
    double left = 0, right = 0;
    for (size_t i = 0; i < clip.frames(); ++i) {
        left += std::fabs(clip.samples[2 * i]);
        right += std::fabs(clip.samples[2 * i + 1]);
    }
    EXPECT_GT(left, 100 * right);

    s.channels = 1;
    const AudioClip mono = RenderSound(s);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples.size(), mono.frames());
}

TEST(SoundRenderer, InstrumentsRenderedOnThreadsMakeTheSameClip) {
    const SoundDef s = Sound(true);
    const AudioClip serial = RenderSound(s);
    SoundMix mix(s);
    std::thread other([&] {
        SoundMix::Scratch scratch;
        mix.RenderPatch(1, scratch);
    });
    SoundMix::Scratch scratch;
    mix.RenderPatch(0, scratch);
    other.join();
    const AudioClip parallel = mix.Finish();
    ASSERT_EQ(serial.samples.size(), parallel.samples.size());
    for (size_t i = 0; i < serial.samples.size(); ++i)
        ASSERT_NEAR(serial.samples[i], parallel.samples[i], 1e-6f) << i;
}

// Sums of floats depend on their order: however the patches are rendered, they are added in theirs, so
// the clip is the same to the bit (three patches sound together here, where the order shows).
TEST(SoundRenderer, PatchesRenderedInAnyOrderMakeTheSameClipToTheBit) {
    SoundDef s = Sound(true);
    s.patches.push_back(Tone(Waveform::Saw, 0.4f));
    for (Note n : std::vector<Note>(s.notes)) {
        n.patch = 2;
        n.pitch += 7.0f;
        s.notes.push_back(n);
    }
    s.notes[1].start = 0.6;  // the three overlap
    const AudioClip serial = RenderSound(s);
    for (const std::vector<size_t>& order : {std::vector<size_t>{2, 1, 0}, std::vector<size_t>{1, 2, 0}}) {
        SoundMix mix(s);
        SoundMix::Scratch scratch;
        for (size_t p : order) mix.RenderPatch(p, scratch);
        EXPECT_EQ(mix.Finish().samples, serial.samples);
    }
}

TEST(SoundRenderer, HalfRatePatchesKeepTheirPitchAndLength) {
    SoundDef s = Sound(false);
    s.reverb.reset();
    s.patches = {Tone(Waveform::Sine)};
    s.patches[0].halfRate = true;
    s.notes = {Note{}};
    s.notes[0].start = 0.0;
    s.notes[0].length = 0.5;
    s.notes[0].pitch = 69;  // 440 Hz
    const AudioClip clip = RenderSound(s);
    int crossings = 0;
    for (size_t i = 1; i < 8000; ++i)  // the first half second
        if ((clip.samples[2 * (i - 1)] < 0) != (clip.samples[2 * i] < 0)) ++crossings;
    EXPECT_NEAR(crossings, 440, 6);
}

}  // namespace
}  // namespace reef::synth
