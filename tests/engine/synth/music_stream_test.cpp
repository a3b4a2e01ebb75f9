// A music track made as it plays: a pass of the stream sounds as the whole render of the same
// definition does (after its first pass, whose head has no tail before it), however the reads are cut,
// its passes join without a seam, and it keeps its reused notes within their budget.
#include "engine/synth/music_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/synth/sound_parser.h"
#include "engine/synth/sound_renderer.h"

namespace reef::synth {
namespace {

// Two bars of everything the renderer treats apart: a half-rate pad and bass (with and without a
// fixed filter), a lead with a moving filter and glides, drums with the same hit again and again, an
// echo and a reverb whose tails ring into the next pass.
constexpr const char* kTrack = R"(
instrument pad wave=saw unison=3 detune=14 attack=0.3 decay=0.6 sustain=0.8 release=0.6 filter=lp cutoff=1300 vol=0.15 send=0.7 rate=half
instrument sub wave=sine filter=lp cutoff=900 attack=0.01 decay=0.3 sustain=0.8 release=0.2 vol=0.3 oct=2 rate=half
instrument lead wave=pulse width=0.3 attack=0.01 decay=0.25 sustain=0.6 release=0.14 filter=lp cutoff=2800 fenv=1 fdecay=0.2 glide=0.04 vol=0.2 send=0.3 oct=5
instrument kick wave=sine attack=0.001 decay=0.3 sustain=0 sweep=30 sweep_time=0.06 pitch=A1 vol=0.9
instrument hat wave=noise attack=0.001 decay=0.045 sustain=0 filter=hp cutoff=7500 vol=0.45 pan=0.25
sound test_track music
tempo 120
steps 8
bars 2
key A minor
voice pad steps=1: 1+3+5 | 6,+1+3
voice sub steps=2: 1 5, | 6, 3,
voice lead: 5 - 3 1' - 7 5 3 | 6 - 1' 3' - 2' 1' 6
voice kick steps=4: x x x x
voice hat: x o x o x o x x
)";

std::shared_ptr<SoundDef> Track(int rate = 48000, bool room = true) {
    SoundParser parser;
    parser.ParseFile("test.txt", kTrack);
    EXPECT_TRUE(parser.errors().empty()) << parser.errors().front().ToString();
    auto def = std::make_shared<SoundDef>(parser.sounds().at(0));
    def->sampleRate = rate;
    if (room) {
        def->reverb = ReverbSettings{0.6f, 0.4f, 0.3f};
        def->echo = EchoSettings{0.375f, 0.3f, 0.2f, 3500.0f};
    }
    return def;
}

/// `frames` stereo frames of a new stream of `def`, read in pieces of `piece` frames.
std::vector<float> Stream(const std::shared_ptr<SoundDef>& def, size_t frames, size_t piece) {
    MusicStream s(def);
    std::vector<float> out(frames * 2);
    for (size_t at = 0; at < frames; at += piece) s.Read(out.data() + at * 2, std::min(piece, frames - at));
    return out;
}

double Correlation(const float* a, const float* b, size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb + 1e-30);
}

TEST(MusicStream, ASecondPassSoundsAsTheWholeRenderOfTheLoop) {
    struct Case {
        bool room;
        double alike;  // the least correlation of the two
    };
    // Dry, the two are the same sound. With the room and the echo, the whole render cuts the tail it
    // wraps into its head at its `tail` seconds, while a stream rings on: a little less alike.
    for (const Case c : {Case{false, 0.999}, Case{true, 0.99}}) {
        SCOPED_TRACE(c.room ? "with the room and the echo" : "dry");
        const auto def = Track(48000, c.room);
        const AudioClip whole = RenderSound(*def);
        const MusicStream probe(def);
        const auto pass = static_cast<size_t>(probe.loopFrames());
        ASSERT_EQ(whole.frames(), pass);
        const std::vector<float> streamed = Stream(def, 2 * pass, 4096);
        // The whole render wraps its tail into its head: the stream's second pass is that loop. Levels
        // differ (the whole render is scaled to its peak, the stream plays at its gain): the shape may not.
        EXPECT_GT(Correlation(whole.samples.data(), streamed.data() + 2 * pass, 2 * pass), c.alike);
        // The first pass has no tail before it: its head is quieter, its second half the same.
        const size_t half = pass / 2;
        EXPECT_GT(Correlation(whole.samples.data() + 2 * half, streamed.data() + 2 * half, 2 * (pass - half)),
                  c.alike);
    }
}

// Dry and unscaled (no room or echo, no peak scaling, a gain of 1), the stream and the whole render are
// the same sum: the first pass is the render of the track played once, the second the render of its
// loop, whose tail wraps into its head. They differ only by the rounding of floats added in another
// order. (The room runs at half rate and the stream hands its wet sound back a few samples later than a
// whole render: with it the two are alike, not equal; see the test above.)
TEST(MusicStream, DryAndUnscaledItsPassesAreTheWholeRendersSampleForSample) {
    auto def = Track(48000, false);
    def->normalize = false;
    def->gain = 1.0f;
    def->tail = 3.0;  // every release has died away within it
    const MusicStream probe(def);
    const auto pass = static_cast<size_t>(probe.loopFrames());
    const std::vector<float> streamed = Stream(def, 2 * pass, 4096);
    const AudioClip loop = RenderSound(*def);
    auto once = std::make_shared<SoundDef>(*def);
    once->loop = false;
    const AudioClip single = RenderSound(*once);
    ASSERT_EQ(loop.frames(), pass);
    ASSERT_GE(single.frames(), pass);
    float first = 0.0f, second = 0.0f, loudest = 0.0f;
    for (size_t i = 0; i < 2 * pass; ++i) {
        first = std::max(first, std::fabs(streamed[i] - single.samples[i]));
        second = std::max(second, std::fabs(streamed[2 * pass + i] - loop.samples[i]));
        loudest = std::max(loudest, std::fabs(loop.samples[i]));
    }
    EXPECT_GT(loudest, 0.1f);
    EXPECT_LE(first, 1e-5f);
    EXPECT_LE(second, 1e-5f);
}

TEST(MusicStream, HowTheReadsAreCutChangesNothing) {
    const auto def = Track(24000);
    const size_t frames = 24000 * 3;
    const std::vector<float> one = Stream(def, frames, frames);
    for (size_t piece : {1u, 7u, 255u, 256u, 1000u}) EXPECT_EQ(Stream(def, frames, piece), one) << piece;
}

TEST(MusicStream, PassesJoinWithoutASeamAndTheGainScalesIt) {
    const auto def = Track(24000);
    const MusicStream probe(def);
    const auto pass = static_cast<size_t>(probe.loopFrames());
    const std::vector<float> s = Stream(def, 2 * pass + 100, 512);
    // The largest step between neighbouring frames where the second pass begins is no larger than the
    // music's own largest steps elsewhere.
    float typical = 0.0f, atJoin = 0.0f;
    for (size_t i = 1; i < 2 * pass + 100; ++i) {
        const float step = std::fabs(s[2 * i] - s[2 * i - 2]);
        if (i + 20 > pass && i < pass + 20)
            atJoin = std::max(atJoin, step);
        else
            typical = std::max(typical, step);
    }
    EXPECT_LE(atJoin, typical);

    auto louder = std::make_shared<SoundDef>(*def);
    louder->gain = def->gain * 0.5f;
    const std::vector<float> half = Stream(louder, 2000, 2000);
    for (size_t i = 0; i < 4000; ++i) ASSERT_NEAR(half[i], s[i] * 0.5f, 1e-4f) << i;  // under the soft knee
}

TEST(MusicStream, KeepsItsReusedNotesWithinTheirBudget) {
    const auto def = Track();
    MusicStream s(def);
    std::vector<float> out(2 * 48000);
    for (int second = 0; second < 8; ++second) s.Read(out.data(), 48000);
    EXPECT_GT(s.cachedBytes(), 0u) << "the drum hits are kept";
    EXPECT_LE(s.cachedBytes(), MusicStream::kNoteCacheBytes);
    EXPECT_EQ(s.position(), 8u * 48000u);
}

TEST(MusicStream, AStreamedClipNamesItsPassAndRendersToSamples) {
    const auto def = Track(24000);
    const AudioClip clip = StreamedClip(def);
    EXPECT_TRUE(clip.streamed());
    EXPECT_EQ(clip.name, "test_track");
    EXPECT_EQ(clip.sampleRate, 24000);
    EXPECT_EQ(clip.values(), 0u) << "no samples held";
    EXPECT_NEAR(clip.length(), def->length, 1e-4);
    const AudioClip made = RenderStreamed(clip, 1.0);
    EXPECT_FALSE(made.streamed());
    EXPECT_EQ(made.frames(), clip.frames());
    EXPECT_EQ(made.samples, Stream(def, clip.frames(), 300));
}

}  // namespace
}  // namespace reef::synth
