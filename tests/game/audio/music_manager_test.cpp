// Music with cross-fades, and the one-shot sound player.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/audio/music_manager.h"
#include "game/audio/random_pitch.h"
#include "game/audio/random_sound.h"
#include "game/audio/sound_manager.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Each call makes a new clip object and the references compare by identity, so two clips of the
// same name still differ. The 4800 values are a constant 0.1, because the tests ask which clip
// plays and how loud, not what it sounds like.
reef::AudioClipRef Clip(const std::string& name) {
    auto c = std::make_shared<reef::AudioClip>();
    c->name = name;
    c->samples.assign(4800, 0.1f);
    return c;
}

struct MusicFixture : ::testing::Test {
    reef::testing::Harness h{1, 0.1f};
    reef::AudioClipRef a = Clip("A"), b = Clip("B");
    MusicManager& Make(const std::string& name, reef::AudioClipRef start = nullptr) {
        // Declared outside the scope because the manager is handed back only after the scope has
        // closed and the creation hook has run.
        MusicManager* mm = nullptr;
        {
            // Inside a build scope the fields are filled before the creation hook runs.
            reef::World::BuildScope scope(h.world());
            mm = &h.engine().CreateObject(name).Add<MusicManager>();
            mm->startMusic = std::move(start);
        }
        return *mm;
    }
    // The index must be 0 or 1. A change of music swaps the channels, so a test looks the active
    // one up again after PlayMusic; 1 minus the active index is the channel fading out.
    reef::AudioSource& Channel(MusicManager& m, int i) { return *m.musicSources[static_cast<size_t>(i)]; }
};

TEST_F(MusicFixture, MakesTwoLoopingChannelsAndPlaysItsStartMusic) {
    MusicManager& m = Make("Music", a);
    ASSERT_EQ(MusicManager::instance.Get(), &m);
    ASSERT_EQ(m.transform().numChildren(), 2);
    EXPECT_EQ(m.transform().Child(0)->owner().name(), "MusicSource1");
    EXPECT_EQ(m.transform().Child(1)->owner().name(), "MusicSource2");
    EXPECT_TRUE(Channel(m, 0).loop());
    EXPECT_TRUE(Channel(m, 1).loop());
    // The start music lands on channel 1, not 0, so the other tests go through
    // activeMusicSourceIndex instead of assuming a channel.
    EXPECT_EQ(m.activeMusicSourceIndex, 1);
    EXPECT_EQ(m.CurrentClip(), a);
    EXPECT_TRUE(Channel(m, 1).IsPlaying());
}

// Each tenth of a second adds 0.3 of the full volume: 0.3, 0.6, 0.9, and then 1.2, which is held
// at 1. The fifth reading shows that the volume stays there once the fade is over.
TEST_F(MusicFixture, ACrossFadeReachesFullVolumeInItsFourthStepWithTenthSecondFrames) {
    MusicManager& m = Make("Music");
    h.Step(5);  // the fade of the empty start music is over
    m.PlayMusic(a, true);
    reef::AudioSource& in = Channel(m, m.activeMusicSourceIndex);
    reef::AudioSource& out = Channel(m, 1 - m.activeMusicSourceIndex);
    // The first step runs in the call, with the last frame's delta time.
    std::vector<float> volumes{in.volume()};
    for (int i = 0; i < 4; ++i) {
        h.Step();
        volumes.push_back(in.volume());
    }
    const float v = m.musicVolume;
    EXPECT_NEAR(volumes[0], v * 0.3f, 1e-5f);
    EXPECT_NEAR(volumes[1], v * 0.6f, 1e-5f);
    EXPECT_NEAR(volumes[2], v * 0.9f, 1e-5f);
    EXPECT_NEAR(volumes[3], v, 1e-5f);
    EXPECT_NEAR(volumes[4], v, 1e-5f);
    EXPECT_NEAR(out.volume(), 0.0f, 1e-6f);
}

// A changed index would mean that the clip had started again on the other channel, and a higher
// count that a second fade ran beside the first.
TEST_F(MusicFixture, TheSameClipTwiceFadesOnce) {
    MusicManager& m = Make("Music");
    h.Step(5);
    m.PlayMusic(a, true);
    const int active = m.activeMusicSourceIndex;
    const size_t running = h.engine().scheduler().RunningCount();
    m.PlayMusic(a, true);
    EXPECT_EQ(m.activeMusicSourceIndex, active);
    EXPECT_EQ(h.engine().scheduler().RunningCount(), running);
}

// IsPlaying does not tell whether music can be heard: after a fade to nothing the old channel
// still runs its clip at volume 0, while the newly active channel has no clip at all.
TEST_F(MusicFixture, NoClipFadesTheMusicOutButTheOldChannelKeepsRunning) {
    MusicManager& m = Make("Music");
    h.Step(5);
    m.PlayMusic(a, true);
    h.Step(5);
    reef::AudioSource& playing = Channel(m, m.activeMusicSourceIndex);
    m.PlayMusic(nullptr, true);
    reef::AudioSource& silent = Channel(m, m.activeMusicSourceIndex);
    EXPECT_NE(&playing, &silent);
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(silent.clip(), nullptr);
    h.Step(5);
    EXPECT_NEAR(playing.volume(), 0.0f, 1e-6f);
    EXPECT_TRUE(playing.IsPlaying()) << "faded, not stopped";
    EXPECT_EQ(playing.clip(), a);
}

// The second change comes while the first clip is at 0.6 of its volume. If the first fade went on
// running, it would keep raising the channel that the second one lowers, and the two final volumes
// would not settle at full and zero.
TEST_F(MusicFixture, AChangeDuringAFadeTakesTheFadeOver) {
    MusicManager& m = Make("Music");
    h.Step(5);
    m.PlayMusic(a, true);
    h.Step();
    m.PlayMusic(b, true);
    h.Step(6);
    EXPECT_EQ(m.CurrentClip(), b);
    EXPECT_NEAR(Channel(m, m.activeMusicSourceIndex).volume(), m.musicVolume, 1e-5f);
    EXPECT_NEAR(Channel(m, 1 - m.activeMusicSourceIndex).volume(), 0.0f, 1e-5f);
}

// The first manager keeps the instance. The second makes no channels, so PlayMusic on it has to
// return without reaching for one.
TEST_F(MusicFixture, ASecondManagerStaysSilent) {
    MusicManager& first = Make("Music", a);
    MusicManager& second = Make("Music2", b);
    EXPECT_EQ(MusicManager::instance.Get(), &first);
    EXPECT_EQ(second.transform().numChildren(), 0);
    second.PlayMusic(b, true);  // changes nothing anywhere
    EXPECT_EQ(first.CurrentClip(), a);
    // Once the first is gone, a new manager takes over.
    h.engine().Destroy(first.owner());
    h.Step();
    MusicManager& third = Make("Music3", b);
    EXPECT_EQ(MusicManager::instance.Get(), &third);
}

// The pitch belongs to the shared source and stays as the last call left it. A call without a clip
// must leave before setting it: the pitch remains 1.0 instead of 3.0, and the count remains 2.
TEST(SoundManager, PlaysOneShotsAtThePitchAskedAndIgnoresNoClip) {
    reef::testing::Harness h;
    reef::GameObject& obj = h.engine().CreateObject("Sounds");
    auto& source = obj.Add<reef::AudioSource>();
    SoundManager& sm =
        reef::testing::AddWith<SoundManager>(obj, [&](SoundManager& s) { s._source = &source; });
    EXPECT_EQ(SoundManager::Instance.Get(), &sm);
    sm.PlaySound(Clip("yell"), -0.5f);
    EXPECT_FLOAT_EQ(source.pitch(), -0.5f);
    sm.PlaySound(Clip("place"), 1.0f);
    EXPECT_EQ(source.oneShotCount(), 2) << "one-shots overlap";
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
    sm.PlaySound(nullptr, 3.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
    EXPECT_EQ(source.oneShotCount(), 2);
}

// The detune is added to a pitch of 1, which gives 0.1 to 2.1. With an even spread, a tenth of the
// draws fall below 0.3 and a tenth above 1.9, so 200 voices practically must reach both ends.
TEST(RandomPitch, DetunesBetweenMinusPointNineAndOnePointOne) {
    reef::testing::Harness h(3);
    // Both start beyond the opposite end of the range, so the first voice replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 200; ++i) {
        reef::GameObject& obj = h.engine().CreateObject("Voice");
        reef::AudioSource* source = nullptr;
        {
            reef::World::BuildScope scope(h.world());
            source = &obj.Add<reef::AudioSource>();
            obj.Add<RandomPitch>();
        }
        lo = std::min(lo, source->pitch());
        hi = std::max(hi, source->pitch());
    }
    EXPECT_GE(lo, 0.1f - 1e-5f);
    EXPECT_LE(hi, 2.1f + 1e-5f);
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 1.9f);
}

TEST(RandomSound, StartsItsSourceOnOneOfItsClips) {
    reef::testing::Harness h(5);
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        reef::GameObject& obj = h.engine().CreateObject("Ambience");
        auto& source = obj.Add<reef::AudioSource>();
        // The source must not start by itself, or IsPlaying would prove nothing about RandomSound.
        source.SetPlayOnEnable(false);
        reef::testing::AddWith<RandomSound>(obj, [&](RandomSound& rs) {
            rs._source = &source;
            rs._clips = {Clip("bubbles"), Clip("whale"), Clip("current")};
        });
        h.Step();
        ASSERT_TRUE(source.clip());
        EXPECT_TRUE(source.IsPlaying());
        // Each round makes its three clips anew, so picks are told apart by name and not by
        // reference. Forty even draws miss one of three names about three times in ten million.
        picked.insert(source.clip()->name);
    }
    EXPECT_EQ(picked.size(), 3u);
}

}  // namespace
}  // namespace tidekeep
