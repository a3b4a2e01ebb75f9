// The recording of what played: each request with its clip, the source's pitch and volume at that
// moment, and the frame.
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/audio/audio_test_clips.h"

namespace reef {
namespace {

using testing::AudioFixture;
using testing::RampClip;

class RecordingAudioTest : public ::testing::Test, public AudioFixture {
  protected:
    RecordingAudioTest() { audio().SetRecorder(heard); }
    std::shared_ptr<RecordingAudio> heard = std::make_shared<RecordingAudio>();
};

TEST_F(RecordingAudioTest, SaysWhatPlayedWithThePitchAndVolumeOfThatMoment) {
    const AudioClipRef music = RampClip(480, 0.01f, "music_wave_1");
    const AudioClipRef place = RampClip(480, 0.01f, "sfx_place");
    source->SetClip(music);
    source->SetVolume(0.8f);
    source->Play();
    h.Step(2);
    source->SetPitch(-0.5f);
    source->PlayOnce(place, 0.5f);
    source->SetPitch(1.5f);  // later changes do not rewrite what was recorded
    h.Step();
    source->Stop();

    ASSERT_EQ(heard->events().size(), 3u);
    const AudioEvent& shot = heard->events()[1];
    EXPECT_EQ(shot.kind, AudioEventKind::PlayOnce);
    EXPECT_EQ(shot.clip, "sfx_place");
    EXPECT_EQ(shot.source, "Sound");
    EXPECT_EQ(shot.pitch, -0.5f);
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_EQ(shot.frame, 2u);
    EXPECT_EQ(heard->Lines(),
              (std::vector<std::string>{"0 play music_wave_1 on Sound pitch 1 volume 0.8",
                                        "2 one-shot sfx_place on Sound pitch -0.5 volume 0.4",
                                        "3 stop music_wave_1 on Sound pitch 1.5 volume 0.8"}));
}

TEST_F(RecordingAudioTest, CountsAndFindsRequestsByKindAndClip) {
    const AudioClipRef place = RampClip(48, 0.01f, "sfx_place");
    const AudioClipRef yell = RampClip(48, 0.01f, "sfx_yell");
    for (int i = 0; i < 3; ++i) source->PlayOnce(place);
    source->SetPitch(0.25f);
    source->PlayOnce(yell);
    source->SetMute(true);
    source->PlayOnce(yell);
    EXPECT_EQ(heard->Count(AudioEventKind::PlayOnce), 5);
    EXPECT_EQ(heard->Count(AudioEventKind::PlayOnce, "sfx_place"), 3);
    EXPECT_EQ(heard->Count(AudioEventKind::Play), 0);
    ASSERT_NE(heard->Last(AudioEventKind::PlayOnce), nullptr);
    EXPECT_TRUE(heard->Last(AudioEventKind::PlayOnce)->muted);
    EXPECT_EQ(heard->Last(AudioEventKind::Stop), nullptr);
    heard->Clear();
    EXPECT_TRUE(heard->events().empty());
}

TEST_F(RecordingAudioTest, RequestsThatPlayNothingAreNotRecorded) {
    source->Play();  // no clip
    source->PlayOnce(nullptr);
    source->SetEnabled(false);
    source->PlayOnce(RampClip(8));
    EXPECT_TRUE(heard->events().empty());
    audio().SetRecorder(nullptr);
    source->SetEnabled(true);
    source->PlayOnce(RampClip(8));
    EXPECT_TRUE(heard->events().empty()) << "detached";
}

}  // namespace
}  // namespace reef
