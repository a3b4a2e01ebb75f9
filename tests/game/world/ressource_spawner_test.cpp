// The resource spawner: fixed and difficulty intervals, the spawn-point cycle, interaction objects.
#include <gtest/gtest.h>

#include <deque>

#include "tests/game/battle_fixture.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

// The fixture has a single resource template that logs the frame and the scene time whenever an
// object is built from it, so one entry in spawnFrames stands for one resource spawned.
class Resources : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        tuning.startMana = 0;  // the tests switch spawning on themselves
        content.resources = {reef::MakeTemplate("TestGem", [this](reef::GameObject& root) {
            spawnFrames.push_back(root.engine().time().Frame());
            spawnTimes.push_back(root.engine().time().SinceSceneLoad());
        })};
    }
    std::deque<uint64_t> spawnFrames;
    std::deque<double> spawnTimes;
};

// Sixteen seconds are 960 frames. With the first spawn one frame after the switch and 301 frames
// from one to the next, spawns fall on frames 1, 302, 603 and 904; a fifth would need frame 1205.
TEST_F(Resources, NothingHappensUntilSwitchedOnThenAResourceEveryInterval) {
    tuning.resourceDifficultyMode = false;
    tuning.resourceEvery = 5.0f;
    Build();
    h.StepSeconds(20);
    EXPECT_TRUE(spawnFrames.empty());
    EXPECT_FLOAT_EQ(resources().timeBtwSpawn, 0.0f) << "the countdown does not run while off";
    resources().spawnObjects = true;
    const uint64_t on = h.engine().time().Frame();
    h.StepSeconds(16);
    ASSERT_EQ(spawnFrames.size(), 4u);
    EXPECT_EQ(spawnFrames[0], on + 1) << "the first comes in the first frame after switching on";
    for (size_t i = 1; i < spawnFrames.size(); ++i)
        EXPECT_NEAR(spawnFrames[i] - spawnFrames[i - 1], 301.0, 1.0);
}

// With startMana at 0 the first frame leaves the battle unstarted. The change of mana sets it off,
// and two frames are enough for the switch and one spawn.
TEST_F(Resources, TheBattleStartSwitchesSpawningOn) {
    Build();
    h.Step();
    EXPECT_FALSE(resources().spawnObjects);
    gm().ChangeMana(1);
    h.Step(2);
    EXPECT_TRUE(resources().spawnObjects);
    EXPECT_EQ(spawnFrames.size(), 1u);
}

TEST_F(Resources, TheDifficultySlidesFromEasyToHardWithTheScenesTime) {
    tuning.resourceDifficultyMode = true;
    tuning.resourceEasy = 10.0f;
    tuning.resourceHard = 2.0f;
    tuning.resourceTimeToMax = 100.0f;
    Build();
    h.StepSeconds(50);  // the time before the battle counts: the clock is the scene's
    EXPECT_NEAR(resources().GetDifficultyPercent(), 0.5f, 1e-3f);
    resources().spawnObjects = true;
    h.Step();
    ASSERT_EQ(spawnFrames.size(), 1u);
    // Halfway to the maximum the interval is 10 + (2 - 10) * 0.5 = 6. The spawn comes one frame
    // after the 50 s mark, which shifts the result by about 0.001.
    EXPECT_NEAR(resources().timeBtwSpawn, 6.0f, 0.01f);
    h.StepSeconds(100);
    EXPECT_FLOAT_EQ(resources().GetDifficultyPercent(), 1.0f);
    // From now on every spawn sets the hard interval.
    for (int i = 0; i < 3; ++i) {
        const size_t before = spawnFrames.size();
        // This stops in the very frame of the spawn, before the countdown takes anything off, so
        // the interval can be compared exactly.
        StepUntil([&] { return spawnFrames.size() > before; });
        EXPECT_FLOAT_EQ(resources().timeBtwSpawn, 2.0f);
    }
}

TEST_F(Resources, PeriodicAndInteractionSpawnsShareOneCycleOfPoints) {
    tuning.resourceDifficultyMode = false;
    tuning.resourceEvery = 1.0f;
    Build();
    h.Step();
    // A deque keeps its elements in place when it grows at the end; the address given to NotePlace
    // would dangle after a vector reallocated.
    std::deque<reef::Vec3> seen;
    const auto noted = [&](const char* name) {
        return reef::MakeTemplate(name, [&seen](reef::GameObject& g) {
            seen.emplace_back();
            g.Add<testing::NotePlace>(&seen.back());
        });
    };
    // Templates that note where they land.
    resources().ressources = {noted("G")};
    resources()._interactionObjects = {noted("I")};
    const auto& points = resources()._randomizedSpawnPoints;
    ASSERT_EQ(points.size(), 5u);
    resources().spawnObjects = true;
    h.Step();                        // periodic: point 0
    resources().SpawnInteraction();  // interaction: point 1
    // 63 frames are just over the 1 s interval: enough for one periodic spawn, too few for two.
    h.StepSeconds(1.05);             // periodic: point 2
    resources().SpawnInteraction();  // point 3
    resources().SpawnInteraction();  // point 4
    resources().SpawnInteraction();  // point 0 again
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(seen[i], points[i % 5]) << i;
}

TEST_F(Resources, WithoutSpawnPointsTheCountdownKeepsRunning) {
    Build();
    h.Step();  // the points are shuffled before the first frame
    resources()._randomizedSpawnPoints.clear();
    resources().spawnObjects = true;
    h.StepSeconds(3);
    EXPECT_TRUE(spawnFrames.empty());
    // The countdown starts at 0 and, with no spawn to reset it, runs down to about -3 in three
    // seconds.
    EXPECT_LT(resources().timeBtwSpawn, -2.9f);
}

}  // namespace
}  // namespace tidekeep
