// The wave spawner: wave sizes and gaps, the banner, the music per wave, the spawn-point cycle, game
// over and revive.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/render/particle_emitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/music_manager.h"
#include "game/cursor/fire_effect.h"
#include "game/world/spawn_points.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

// The fixture starts the battle by itself through startMana and swaps the enemies for one template
// that logs its spawns. Tests change the tuning before Build() and then step frames.
class Waves : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        tuning.startMana = 1;  // the battle starts in the first frame, the first wave in the second
        tuning.waveDelay = 10.0f;
        // Record every enemy spawned: the frame and the position.
        content.enemies = {reef::MakeTemplate("TestFish", [this](reef::GameObject& root) {
            root.SetTag("Enemy");
            // The entry must exist before NotePlace is added, because that component gets the
            // address of its position field. The frame is known at once; the position is filled in
            // through the pointer.
            spawns.push_back({root.engine().time().Frame(), {}});
            root.Add<testing::NotePlace>(&spawns.back().position);
        })};
    }
    struct Spawn {
        uint64_t frame;
        reef::Vec3 position;
    };
    // The lookup goes through the static music manager, so it needs a built scene. With no current
    // clip it gives an empty name, which spares the callers a null check.
    std::string Music() {
        auto clip = MusicManager::instance->CurrentClip();
        return clip ? clip->name : "";
    }
    // Must stay a container that keeps its elements in place when it grows at the end, since every
    // entry's position is handed out as a raw pointer.
    std::deque<Spawn> spawns;
};

TEST_F(Waves, TheFirstWaveBeginsOneFrameAfterTheStart) {
    Build();
    h.Step();
    EXPECT_TRUE(gm().startedGame);
    EXPECT_EQ(waves().WaveNum(), 0);
    h.Step();
    EXPECT_EQ(waves().WaveNum(), 1);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].frame, 2u);
    EXPECT_EQ(waves().waveCount->text, "-关卡 1-");
    EXPECT_TRUE(waves().waveCount->owner().activeFlag());
    EXPECT_EQ(Music(), "music_wave_1");
    EXPECT_TRUE(waves().partAttack->IsPlaying());
    EXPECT_EQ(Count("InteractionA") + Count("InteractionB"), 0) << "no interaction object in the first wave";
}

// One row of the expected schedule: the number of enemies in a wave and the frames between two of
// them.
struct WaveShape {
    int wave;
    int enemies;
    int gapFrames;  // at 60 frames per second
};

// The rows follow 2n + 1 enemies and a gap of 2/n + 0.5 seconds for wave n. Wave 2 has 5 enemies
// 1.5 s or 90 frames apart, wave 4 has 9 enemies 1 s or 60 frames apart.
TEST_F(Waves, SizesAndGapsGrowAndShrinkWaveByWave) {
    Build();
    h.StepSeconds(200);
    // Group the spawns into waves by the wave number that was current when they came.
    const WaveShape expected[] = {{1, 3, 150}, {2, 5, 90}, {3, 7, 70}, {4, 9, 60}};
    // Index in spawns of the current wave's first enemy; it moves on by the size of each wave.
    size_t at = 0;
    for (const WaveShape& w : expected) {
        // Fatal on purpose: the loop below indexes the whole wave and would read past the end if
        // enemies were missing.
        ASSERT_LE(at + static_cast<size_t>(w.enemies), spawns.size()) << "wave " << w.wave;
        for (int j = 1; j < w.enemies; ++j)
            EXPECT_EQ(spawns[at + j].frame - spawns[at + j - 1].frame, static_cast<uint64_t>(w.gapFrames))
                << "wave " << w.wave << " enemy " << j;
        if (at + w.enemies < spawns.size()) {
            // Next wave: its first enemy after the last gap, 8 s of tail, 1 s of calm and the delay.
            const uint64_t between = spawns[at + w.enemies].frame - spawns[at + w.enemies - 1].frame;
            // The gap also runs after the last enemy of a wave. After wave 1 this makes 150 + 19 *
            // 60 = 1290 frames.
            EXPECT_EQ(between, static_cast<uint64_t>(w.gapFrames + (8 + 1 + 10) * 60))
                << "after wave " << w.wave;
        }
        at += static_cast<size_t>(w.enemies);
    }
}

TEST_F(Waves, TheSpawnerPublishesSizeAndGapAtEachWaveStart) {
    Build();
    h.Step(2);
    // The published count is one less than the number of enemies that come: 2 for the three of
    // wave 1, 6 for the seven of wave 3.
    EXPECT_EQ(waves().spawnCount, 2);
    EXPECT_FLOAT_EQ(waves().unitDelay, 2.5f);
    StepUntil([&] { return waves().WaveNum() == 3; });
    EXPECT_EQ(waves().spawnCount, 6);
    EXPECT_FLOAT_EQ(waves().unitDelay, 2.0f / 3.0f + 0.5f);
    EXPECT_EQ(waves().waveCount->text, "-关卡 3-");
}

TEST_F(Waves, MusicIsClampedToTheLastClipOfEachList) {
    Build();
    std::vector<std::string> waveTracks, lullTracks;
    std::string last;
    // 150 seconds reach wave 6, so there are enough tracks to see both lists run out and stay on
    // their last clip.
    for (int i = 0; i < 60 * 150; ++i) {
        h.Step();
        const std::string now = Music();
        // Only changes are logged. The last wave clip still shows up several times in a row in
        // waveTracks because a lull clip plays between two waves.
        if (now != last) {
            if (now.rfind("music_wave", 0) == 0) waveTracks.push_back(now);
            if (now.rfind("music_lull", 0) == 0) lullTracks.push_back(now);
            last = now;
        }
    }
    ASSERT_GE(waveTracks.size(), 5u);
    EXPECT_EQ(waveTracks[0], "music_wave_1");
    EXPECT_EQ(waveTracks[1], "music_wave_2");
    EXPECT_EQ(waveTracks[2], "music_wave_3");
    EXPECT_EQ(waveTracks[3], "music_wave_3");
    EXPECT_EQ(waveTracks[4], "music_wave_3");
    ASSERT_GE(lullTracks.size(), 3u);
    EXPECT_EQ(lullTracks[0], "music_lull_1");
    EXPECT_EQ(lullTracks[1], "music_lull_2");
    EXPECT_EQ(lullTracks[2], "music_lull_2");
}

TEST_F(Waves, SpawnPointsComeInAShuffledCycleThatRepeats) {
    Build();
    h.StepSeconds(60);  // waves 1 and 2: 8 enemies
    ASSERT_GE(spawns.size(), 8u);
    // A set of coordinates: four entries after four spawns mean that no point was used twice in
    // the first round.
    std::set<std::tuple<float, float>> firstFour;
    for (size_t i = 0; i < 4; ++i) firstFour.insert({spawns[i].position.x, spawns[i].position.y});
    EXPECT_EQ(firstFour.size(), 4u) << "the four points come in turn";
    // The cycle does not restart with a wave: wave 1 takes the first three points, and wave 2
    // begins with the fourth.
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(spawns[i].position, spawns[i - 4].position);
    const auto& points = waves()._randomizedSpawnPoints;
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(spawns[i].position, points[i]);
}

TEST(SpawnPoints, TheShuffleIsAStableSortByRandomKeys) {
    reef::testing::Harness h;
    std::vector<reef::Ref<reef::Transform>> spots;
    for (int i = 0; i < 6; ++i) {
        reef::GameObject& g = h.engine().CreateObject("s");
        // The x coordinate serves as the label of a spot, so the order after the shuffle can be
        // read back from the positions.
        g.transform().SetPosition({static_cast<float>(i), 0, 0});
        spots.push_back(&g.transform());
    }
    // Two generators with the same seed give the same sequence, so b replays the keys that the
    // shuffle drew from a.
    reef::Random a(11), b(11);
    const auto shuffled = ShuffleSpawnPoints(spots, a);
    // The same keys, drawn in the same order, sorted by hand.
    std::vector<std::pair<float, float>> keyed;
    // One key per spot, drawn in list order; another order or an extra draw would pair the keys
    // with other spots.
    for (int i = 0; i < 6; ++i) keyed.push_back({b.Value(), static_cast<float>(i)});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& l, auto& r) { return l.first < r.first; });
    ASSERT_EQ(shuffled.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shuffled[i].x, keyed[i].second);
    int32_t index = 0;
    // The index counts on without wrapping, and only the lookup takes it modulo the size: after
    // seven calls it is 7, and 7 % 6 picks point 1.
    for (int i = 0; i < 7; ++i) (void)NextSpawnPoint(shuffled, index);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(NextSpawnPoint(shuffled, index), shuffled[1]);
}

TEST_F(Waves, InteractionObjectsComeFromTheSecondWaveOnInTurn) {
    Build();
    std::vector<std::string> order;
    int seenA = 0, seenB = 0;
    for (int i = 0; i < 60 * 150; ++i) {
        h.Step();
        const int a = Count("InteractionA"), b = Count("InteractionB");
        // A rise of the count since the last frame means a new object of that kind.
        if (a > seenA) order.push_back("A");
        if (b > seenB) order.push_back("B");
        // The counts are also followed downwards, so an object that disappears does not hide the
        // next one.
        seenA = a;
        seenB = b;
    }
    ASSERT_GE(waves().WaveNum(), 5);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 4)),
              (std::vector<std::string>{"A", "B", "A", "B"}));
    // One object for each wave but the first: at wave 6 that makes five.
    EXPECT_EQ(order.size(), static_cast<size_t>(waves().WaveNum() - 1));
}

TEST_F(Waves, AGameOverMidWaveStopsSpawningAndTheReviveGoesOnWithTheNextWave) {
    Build();
    StepUntil([&] { return waves().WaveNum() == 5; });
    // Wave 5 has a gap of 2/5 + 0.5 = 0.9 s, so three seconds bring out four enemies.
    h.StepSeconds(3);  // some of the eleven enemies of wave 5 are out
    const size_t before = spawns.size();
    gm().GameOver();
    // A minute is longer than the rest of wave 5 and all the pauses after it, about 29 s, so a
    // sequence still running would have reached wave 6.
    h.StepSeconds(60);
    EXPECT_EQ(spawns.size(), before) << "no enemy after the game over";
    EXPECT_EQ(waves().WaveNum(), 5);
    EXPECT_TRUE(waves().partAttack->IsPlaying()) << "the particles stay as they were";

    gm().GameAgain();
    // The new sequence waits the wave delay, then begins wave 6 (13 enemies).
    const int frames = StepUntil([&] { return waves().WaveNum() == 6; });
    // Only the 10 s delay is waited for; the tail and the calm of the interrupted wave are not
    // made up.
    EXPECT_NEAR(frames, 10 * 60, 1);
    EXPECT_EQ(waves().waveCount->text, "-关卡 6-");
    EXPECT_EQ(waves().spawnCount, 12);
    EXPECT_EQ(spawns.size(), before + 1);
}

TEST_F(Waves, TheBannerFadesInHoldsAndFadesOut) {
    Build();
    h.Step(2);
    // The wave begins in the second frame and the fade takes its first step of 1/60 in that same
    // frame.
    EXPECT_NEAR(waves().waveCount->color.a, 1.0f / 60.0f, 1e-4f);
    h.StepSeconds(0.5);
    // Thirty more steps make 31/60, which is the 0.5 plus one frame expected here.
    EXPECT_NEAR(waves().waveLight->color.a, 0.5f + 1.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(waves().waveImage->color.a, waves().waveCount->color.a, 1e-6f);
    h.StepSeconds(1.5);
    // Held for two seconds at the alpha the fade ended on: 1, or a frame's step past it when the summed
    // steps fall a hair short of 1.
    EXPECT_GE(waves().waveCount->color.a, 1.0f - 1e-6f);
    EXPECT_LE(waves().waveCount->color.a, 1.0f + 1.0f / 60.0f + 1e-4f);
    // The banner takes 1 s to fade in, 2 s to hold and 1 s to fade out; this brings the total to
    // 4.1 s, just past its end.
    h.StepSeconds(2.1);
    EXPECT_FALSE(waves().waveCount->owner().activeFlag());
    EXPECT_FALSE(waves().waveImage->owner().activeFlag());
    EXPECT_TRUE(waves().waveLight->owner().activeFlag()) << "the light stays, transparent";
    EXPECT_LE(waves().waveLight->color.a, 0.0f);
}

TEST_F(Waves, AGameOverWhileTheBannerFadesLeavesItUntilTheNextBanner) {
    Build();
    h.StepSeconds(0.4);
    const float alpha = waves().waveCount->color.a;
    // The alpha is about 23/60 here. The check makes sure the game over lands in the middle of the
    // fade, not before it.
    ASSERT_GT(alpha, 0.2f);
    gm().GameOver();
    h.StepSeconds(20);
    EXPECT_TRUE(waves().waveCount->owner().activeFlag());
    EXPECT_FLOAT_EQ(waves().waveCount->color.a, alpha);
    gm().GameAgain();
    StepUntil([&] { return waves().WaveNum() == 2; });
    EXPECT_EQ(waves().waveCount->text, "-关卡 2-");
    // Longer than the 4 s of a whole banner, so the interrupted one has been taken over and
    // finished properly.
    h.StepSeconds(5);
    EXPECT_FALSE(waves().waveCount->owner().activeFlag());
}

TEST_F(Waves, WithEverySpawnPointGoneTheWavesGoOnWithoutSpawning) {
    Build();
    h.Step();  // the points are shuffled before the first frame
    // Enemies and interaction objects take their points from separate lists, so both have to be
    // emptied.
    waves()._randomizedSpawnPoints.clear();
    resources()._randomizedSpawnPoints.clear();
    ASSERT_GT(StepUntil([&] { return waves().WaveNum() == 3; }), 0);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(Count("InteractionA") + Count("InteractionB"), 0);
    // Waves 2 and 3 have each asked for one object, which moves the index to 2 although nothing
    // was placed.
    EXPECT_EQ(resources()._interactionObjectIndex, 2)
        << "the interaction objects are still handed out in turn";
}

TEST_F(Waves, TheFireEffectsArePutOutWhenTheSequenceStarts) {
    Build();
    // The fires are lit between Build() and the first frame, because the sequence starts in that
    // frame and puts them out. Without lighting them the check below could pass for fires that
    // never burned.
    for (const auto& fire : waves().fireEffects) {
        fire->ActivateFire();
        EXPECT_TRUE(fire->partActive->IsPlaying());
    }
    h.Step();
    for (const auto& fire : waves().fireEffects) {
        EXPECT_TRUE(fire->partIdle->IsPlaying());
        EXPECT_FALSE(fire->partActive->IsPlaying());
    }
}

}  // namespace
}  // namespace tidekeep
