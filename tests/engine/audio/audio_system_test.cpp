// The audio system: group and master volumes, pause, the frame clock when no device pulls audio, and
// the voice limit, the cap on copies of one effect and the ceiling of a busy mix.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/engine/audio/audio_test_clips.h"

namespace reef {
namespace {

using testing::AudioFixture;
using testing::RampClip;

class AudioSystemTest : public ::testing::Test, public AudioFixture {};

TEST_F(AudioSystemTest, MusicAndEffectsVolumesScaleOnlyTheirOwnSources) {
    AudioSource& music = h.engine().CreateObject("Music").Add<AudioSource>();
    music.SetGroup(AudioGroup::Music);
    music.SetClip(RampClip(64, 0.01f));
    source->SetClip(RampClip(64, 0.001f));
    audio().SetMusicVolume(0.5f);
    music.Play();
    source->Play();
    std::vector<float> got = Pull(3);
    EXPECT_NEAR(got[2], 0.02f * 0.5f + 0.002f, 1e-7f);
    audio().SetMasterVolume(0.5f);
    audio().SetEffectsVolume(2.0f);  // clamped to 1
    EXPECT_EQ(audio().effectsVolume(), 1.0f);
    (void)Pull(4);  // the master ramps down across one block
    got = Pull(1);
    EXPECT_NEAR(got[0], (0.07f * 0.5f + 0.007f) * 0.5f, 1e-7f);
}

TEST_F(AudioSystemTest, PauseSilencesAndFreezesPlaybackWhereItStands) {
    source->SetClip(RampClip(64));
    source->Play();
    (void)Pull(5);
    audio().Pause();
    EXPECT_EQ(Pull(3), std::vector<float>(3, 0.0f));
    h.Step(10);
    EXPECT_FLOAT_EQ(source->time(), 5.0f / testing::kAudioRate);
    EXPECT_TRUE(source->IsPlaying());
    audio().Resume();
    EXPECT_NEAR(Pull(1)[0], 0.05f, 1e-7f);
}

TEST_F(AudioSystemTest, WithoutADeviceTheFrameClockPlaysSoundsOutInRealTime) {
    // 0.1 s of sound at 60 frames a second: still playing after 5 frames, over after 7, even while the
    // game is frozen (sound runs on real time).
    source->SetClip(RampClip(4800));
    h.engine().time().SetScale(0.0f);
    source->Play();
    source->PlayOnce(RampClip(4800));
    h.Step(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->time(), 5.0f / 60.0f, 1e-4f);
    EXPECT_EQ(source->oneShotCount(), 1);
    h.Step(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(audio().hasOutput());
}

TEST_F(AudioSystemTest, OnceADevicePullsAudioOnlyItAdvancesPlayback) {
    source->SetClip(RampClip(4800));
    source->Play();
    (void)Pull(100);
    EXPECT_TRUE(audio().hasOutput());
    h.Step(30);
    EXPECT_FLOAT_EQ(source->time(), 100.0f / testing::kAudioRate) << "the frame clock stepped aside";
    audio().DetachOutput();
    h.Step(1);
    EXPECT_GT(source->time(), 100.0f / testing::kAudioRate);
}

TEST_F(AudioSystemTest, PastTheVoiceLimitTheOldestOneShotMakesRoom) {
    source->SetClip(RampClip(64));
    source->Play();
    // Each a clip of its own: copies of one clip are capped long before the voice limit.
    for (int i = 0; i < 300; ++i) source->PlayOnce(RampClip(64));
    EXPECT_EQ(audio().activeVoiceCount(), static_cast<int>(AudioSystem::kMaxVoices));
    EXPECT_TRUE(source->IsPlaying()) << "the source's own clip is never the one replaced";
    EXPECT_EQ(audio().voices().size(), AudioSystem::kMaxVoices);
}

TEST_F(AudioSystemTest, TheFifthCopyOfOneEffectMakesTheOldestFadeOut) {
    const AudioClipRef hit = RampClip(48000, 0.00001f, "hit");
    const AudioClipRef other = RampClip(48000, 0.00001f, "other");
    source->SetClip(hit);
    source->Play();  // the source's own clip is not a copy that the cap counts
    for (int i = 0; i < AudioSystem::kMaxCopiesOfAClip; ++i) source->PlayOnce(hit);
    source->PlayOnce(other);
    EXPECT_EQ(audio().CopiesSounding(hit.get()), AudioSystem::kMaxCopiesOfAClip);
    Pull(100);

    source->PlayOnce(hit);
    EXPECT_EQ(audio().CopiesSounding(hit.get()), AudioSystem::kMaxCopiesOfAClip) << "the newest takes a turn";
    EXPECT_EQ(audio().activeVoiceCount(), 1 + AudioSystem::kMaxCopiesOfAClip + 2) << "the oldest still fades";
    Pull(800);
    EXPECT_EQ(audio().activeVoiceCount(), 1 + AudioSystem::kMaxCopiesOfAClip + 1) << "faded out and gone";
    EXPECT_EQ(audio().CopiesSounding(other.get()), 1) << "another effect is not touched";
    EXPECT_EQ(source->oneShotCount(), AudioSystem::kMaxCopiesOfAClip + 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSystemTest, ManyCopiesAtOnceNeverPassTheCeiling) {
    auto loud = std::make_shared<AudioClip>();
    loud->name = "boom";
    loud->sampleRate = testing::kAudioRate;
    loud->samples.assign(4800, 0.9f);
    for (int i = 0; i < 40; ++i) source->PlayOnce(loud);
    EXPECT_EQ(audio().CopiesSounding(loud.get()), AudioSystem::kMaxCopiesOfAClip);
    float loudest = 0.0f;
    for (float v : Pull(4800)) loudest = std::max(loudest, std::fabs(v));
    EXPECT_LE(loudest, Mixer::kCeiling);
}

TEST_F(AudioSystemTest, RenderingIntoABadBufferDoesNothing) {
    source->SetClip(RampClip(64));
    source->Play();
    std::vector<float> out(6, 3.0f);
    audio().Render(nullptr, 3, testing::kAudioRate);
    audio().Render(out.data(), -1, testing::kAudioRate);
    audio().Render(out.data(), 3, testing::kAudioRate, 5);
    EXPECT_EQ(out, std::vector<float>(6, 3.0f));
    audio().Render(out.data(), 3, 0);
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
}  // namespace reef
