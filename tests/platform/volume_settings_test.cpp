// The stored volumes reach the audio system: 80 when nothing is stored, the stored value when it
// changes (clamped to 0..100), and a volume the game set directly stays until the setting changes.
#include "platform/sdl/volume_settings.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "tests/support/harness.h"

namespace reef::platform {
namespace {

class Volumes : public ::testing::Test {
  protected:
    Settings& settings() { return h.engine().settings(); }
    AudioSystem& audio() { return h.engine().audio(); }
    reef::testing::Harness h;
    VolumeSettings volumes;
};

TEST_F(Volumes, NothingStoredMeansEighty) {
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.8f);
}

TEST_F(Volumes, StoredValuesApplyAndFollowChanges) {
    settings().WriteInt("MusicVolume", 30);
    settings().WriteInt("EffectsVolume", 65);
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.30f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.65f);
    settings().WriteInt("MusicVolume", 0);
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.65f);
}

TEST_F(Volumes, OutOfRangeValuesAreClamped) {
    settings().WriteInt("MusicVolume", 250);
    settings().WriteInt("EffectsVolume", -40);
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
}

TEST_F(Volumes, AVolumeTheGameSetsIsNotUndoneEveryFrame) {
    settings().WriteInt("MusicVolume", 50);
    volumes.Apply(settings(), audio());
    audio().SetMusicVolume(0.1f);  // the game fades the music down
    volumes.Apply(settings(), audio());
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
    settings().WriteInt("MusicVolume", 70);  // the player moves the slider
    volumes.Apply(settings(), audio());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
}

}  // namespace
}  // namespace reef::platform
