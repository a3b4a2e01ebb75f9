// Audio sources: play from the start (or the end, backwards), stop, overlapping one-shots that follow
// the source's current pitch and volume, and what silences them.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/audio/audio_test_clips.h"

namespace reef {
namespace {

using testing::AudioFixture;
using testing::RampClip;

// A size mismatch ends this helper before the loop indexes both vectors, but not the test that
// called it, which runs on. The tolerance leaves room for float rounding in gains and sums.
void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "frame " << i;
}

// Each test gets an engine and a source of its own from AudioFixture, which turns play-on-enable
// off, so nothing sounds until the test asks for it.
class AudioSourceTest : public ::testing::Test, public AudioFixture {};

TEST_F(AudioSourceTest, PlayStartsAtTheBeginningAndStopEndsIt) {
    source->SetClip(RampClip(64));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ExpectSamples(Pull(3), {0, .01f, .02f});
    EXPECT_FLOAT_EQ(source->time(), 3.0f / testing::kAudioRate);
    source->Play();  // again: from the start
    ExpectSamples(Pull(2), {0, .01f});
    // Stop also rewinds: the source stood at frame 2 and must now report time 0.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    ExpectSamples(Pull(2), {0, 0});
}

TEST_F(AudioSourceTest, ANegativePitchPlaysFromTheEndBackwards) {
    source->SetClip(RampClip(8, 0.1f));
    source->SetPitch(-1.0f);
    source->Play();
    // The clip has frames 0 to 7, so playback begins at .7. The eighth value is the clip's own
    // frame 0, and only the last two zeros are silence after the end.
    ExpectSamples(Pull(10), {.7f, .6f, .5f, .4f, .3f, .2f, .1f, 0, 0, 0});
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipGoesOnPastItsEnd) {
    source->SetClip(RampClip(4, 0.1f));
    source->SetLoop(true);
    source->Play();
    ExpectSamples(Pull(10), {0, .1f, .2f, .3f, 0, .1f, .2f, .3f, 0, .1f});
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false);  // takes effect while playing
    // Ten frames into a four-frame loop leave the position at frame 2, so the last pass still
    // plays .2 and .3 before it ends.
    ExpectSamples(Pull(4), {.2f, .3f, 0, 0});
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TwoOneShotsOverlapAndSum) {
    const AudioClipRef ramp = RampClip(64);
    source->PlayOnce(ramp);
    ExpectSamples(Pull(2), {0, .01f});
    source->PlayOnce(ramp);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the source's own clip";
    // The first voice is at frame 2 when the second begins at 0: .02 + 0, .03 + .01, .04 + .02.
    ExpectSamples(Pull(3), {.02f, .04f, .06f});
}

TEST_F(AudioSourceTest, OneShotsFollowTheSourcesCurrentPitchAndVolume) {
    const AudioClipRef ramp = RampClip(64);
    source->PlayOnce(ramp);
    source->PlayOnce(ramp, 0.5f);
    ExpectSamples(Pull(2), {0, .015f});
    source->SetPitch(2.0f);  // both voices jump two frames a step from here on
    // The voices started together at gains 1 and 0.5, so they sum to 1.5 x the ramp. From frame 2
    // at pitch 2 they read frames 2, 4 and 6: 1.5 x .02, .04 and .06.
    ExpectSamples(Pull(3), {.03f, .06f, .09f});
    source->SetVolume(0.5f);
    (void)Pull(4);  // the volume ramps down across one block
    // At positions 16, 18, 20 the two voices give 1.5 x the ramp value, now at half volume.
    ExpectSamples(Pull(3), {.12f, .135f, .15f});
}

TEST_F(AudioSourceTest, StopLeavesOneShotsPlaying) {
    source->SetClip(RampClip(64));
    source->SetLoop(true);
    source->Play();
    // The step is a tenth of the looping clip's, so the samples tell which of the two is sounding.
    source->PlayOnce(RampClip(64, 0.001f, "tick"));
    (void)Pull(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->oneShotCount(), 1);
    // Frames 2 and 3 of the one-shot alone. The source's own clip would have added .02 and .03, so
    // Stop cuts it at once, without a fade.
    ExpectSamples(Pull(2), {.002f, .003f});
}

TEST_F(AudioSourceTest, DisablingHidingOrDestroyingCutsEveryVoice) {
    // Each silencer acts on the fixture passed to it, because the loop builds a new one per case:
    // a destroyed owner could not serve the next.
    const std::vector<std::function<void(AudioFixture&)>> silencers = {
        [](AudioFixture& f) { f.source->SetEnabled(false); },
        [](AudioFixture& f) { f.source->owner().SetActiveFlag(false); },
        [](AudioFixture& f) {
            f.h.engine().Destroy(f.source->owner());
            f.h.Step();
        },
    };
    for (size_t i = 0; i < silencers.size(); ++i) {
        SCOPED_TRACE(i);
        AudioFixture f;
        f.source->SetClip(RampClip(64));
        f.source->Play();
        f.source->PlayOnce(RampClip(64));
        f.source->PlayOnce(RampClip(64));
        // The source's own clip and two one-shots.
        ASSERT_EQ(f.audio().activeVoiceCount(), 3);
        silencers[i](f);
        // From here on only the audio system is asked, not f.source, whose owner the last case has
        // destroyed.
        EXPECT_EQ(f.audio().activeVoiceCount(), 0);
        EXPECT_TRUE(f.audio().sources().empty());
        ExpectSamples(f.Pull(2), {0, 0});
    }
}

TEST_F(AudioSourceTest, MutingSilencesWithoutStopping) {
    source->SetClip(RampClip(64));
    source->Play();
    source->SetMute(true);
    (void)Pull(4);  // the ramp down to silence
    ExpectSamples(Pull(2), {0, 0});
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    (void)Pull(4);
    SCOPED_TRACE("time went on while muted");
    // Four frames of ramp down, two silent and four of ramp up make ten, so the next frames read
    // are 10 and 11.
    ExpectSamples(Pull(2), {.10f, .11f});
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    source->SetClip(RampClip(64));
    source->Play();
    // Setting the clip it already holds must not interrupt playback. RampClip makes a new object
    // on each call, so the test passes the source's own reference back.
    source->SetClip(source->clip());
    EXPECT_TRUE(source->IsPlaying()) << "the same clip changes nothing";
    source->SetClip(RampClip(64, 0.02f, "other"));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesThePlayingClip) {
    // One second long with a step of 1/48000, so each sample's value equals its time in seconds:
    // 0.5 s is frame 24000, which holds 0.5.
    source->SetClip(RampClip(48000, 1.0f / 48000.0f));
    source->Play();
    source->SetTime(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    ExpectSamples(Pull(1), {0.5f});
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 47999.0f / 48000.0f) << "clamped to the last frame";
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceIsRefusedAndLogged) {
    source->SetClip(RampClip(64));
    source->SetEnabled(false);
    source->Play();
    source->PlayOnce(RampClip(64));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio().activeVoiceCount(), 0);
    // One line for Play and one for PlayOnce.
    EXPECT_EQ(h.log().Count("disabled or hidden"), 2u);
}

TEST_F(AudioSourceTest, NoClipIsIgnoredAndABrokenClipIsLogged) {
    source->Play();
    source->PlayOnce(nullptr);
    EXPECT_EQ(audio().activeVoiceCount(), 0);
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    broken->channels = 6;
    // Six values fill one whole frame of six channels, so the clip is not empty: what makes it
    // unplayable is the channel count.
    broken->samples = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    source->SetClip(broken);
    source->Play();
    source->PlayOnce(broken);
    EXPECT_EQ(audio().activeVoiceCount(), 0);
    // Two lines name the clip, one per refused call. The calls without a clip above are ignored.
    EXPECT_EQ(h.log().Count("\"broken\""), 2u);
}

// This test does without the fixture, whose source has play-on-enable off. It makes the source
// from a template, once with the flag and once without.
TEST(AudioSource, PlaysOnAwakeOnceWhenItHasAClip) {
    for (bool awake : {true, false}) {
        testing::Harness h;
        auto heard = std::make_shared<RecordingAudio>();
        // The recorder is in place before the object is made, since playback begins inside
        // Instantiate: IsPlaying is checked with no frame in between.
        h.engine().audio().SetRecorder(heard);
        Template tpl = MakeTemplate("Jukebox", [&](GameObject& root) {
            AudioSource& s = root.Add<AudioSource>();
            s.SetClip(RampClip(480));
            s.SetPlayOnEnable(awake);
        });
        Ref<GameObject> made = h.engine().Instantiate(tpl);
        AudioSource* s = made->Get<AudioSource>();
        EXPECT_EQ(s->IsPlaying(), awake);
        // A count of exactly 1 also shows that building the template did not play the clip a
        // second time.
        EXPECT_EQ(heard->Count(AudioEventKind::Play), awake ? 1 : 0);
    }
}

}  // namespace
}  // namespace reef
