// The castle: damage stages, the fall, the revive, heals, income and the fire that follows the mana.
#include <gtest/gtest.h>

#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

// Checks the castle in two ways: StageTable tests the mapping from health ratio to damage stage,
// and CastleTest steps a whole battle and compares health, bar and look after each event.
// ExpectStage ties the stage number to the picture, the overlay, the collider radius and the fire
// scale, so a stage change that updates just part of the look fails. SetUp fixes the tuning but
// leaves Build to each test, because settings such as income or added health must be in place
// before the battle is built.
struct StageCase {
    float r;
    int stage;
};

class StageTable : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageTable, EachBoundBelongsToTheStageBelowIt) {
    EXPECT_EQ(Castle::StageFor(GetParam().r), GetParam().stage) << "r = " << GetParam().r;
}

// Each bound appears with a value just above it: 0.81 is still stage 0, while exactly 0.8 is
// already stage 1.
INSTANTIATE_TEST_SUITE_P(Bounds, StageTable,
                         ::testing::Values(StageCase{1.0f, 0}, StageCase{0.81f, 0}, StageCase{0.8f, 1},
                                           StageCase{0.61f, 1}, StageCase{0.6f, 2}, StageCase{0.41f, 2},
                                           StageCase{0.4f, 3}, StageCase{0.21f, 3}, StageCase{0.2f, 4},
                                           StageCase{0.0f, 4}));

class CastleTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // With full health at 20 the ratios are easy to follow: 16 left is 0.8, 12 is 0.6.
        tuning.castleHealth = 20.0f;
        tuning.startMana = 0;
    }
    const reef::Sprite* Picture() { return castle().castleSprite->Get<reef::SpriteRenderer>()->sprite(); }
    int ShownOverlay() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < castle().paopaos.size(); ++i)
            if (castle().paopaos[i]->activeFlag()) {
                shown = static_cast<int>(i);
                ++count;
            }
        // A result outside 0 to 4 marks a broken look: no active overlay gives -10, two give -12,
        // so neither can match a stage.
        return count == 1 ? shown : -10 - count;
    }
    float Radius() { return castle().Get<reef::CircleCollider2D>()->radius(); }
    float FireScale() { return castle()._fireParticles[0]->transform().localScale().x; }
    // Reading the trigger also clears it. Some tests therefore call this once to discard earlier
    // shakes before the event they watch.
    bool Shaken() { return h.engine().render().mainCamera()->Get<reef::Animator>()->ConsumeTrigger("shake"); }
    void ExpectStage(int stage) {
        EXPECT_EQ(castle().stage(), stage);
        EXPECT_EQ(Picture(), castle()._CastleSprotes[static_cast<size_t>(stage)]);
        EXPECT_EQ(ShownOverlay(), stage);
        EXPECT_FLOAT_EQ(Radius(), Castle::StageRadius(stage));
        EXPECT_FLOAT_EQ(FireScale(), Castle::StageFireScale(stage));
    }
};

TEST_F(CastleTest, AHitOfFourOnTwentyIsStageOne) {
    Build();
    h.Step();
    (void)Shaken();
    // 20 - 4 leaves 16, a ratio of exactly 0.8, which belongs to stage 1.
    castle().TakeDamage(4.0f);
    EXPECT_FLOAT_EQ(castle().health, 16.0f);
    EXPECT_FLOAT_EQ(castle().healthbar->value(), 16.0f);
    ExpectStage(1);
    EXPECT_FLOAT_EQ(Radius(), 1.7f);
    EXPECT_FLOAT_EQ(FireScale(), 0.8f);
    EXPECT_TRUE(Shaken());
}

TEST_F(CastleTest, AHitToExactlyZeroFallsOnce) {
    Build();
    h.Step();
    castle().TakeDamage(20.0f);
    ExpectStage(4);
    EXPECT_TRUE(castle().dead);
    EXPECT_TRUE(gm().gameOver);
    castle().TakeDamage(3.0f);  // two enemies hitting the fallen castle in the same frame
    castle().TakeDamage(3.0f);
    h.Step();
    EXPECT_EQ(h.log().Count("SendGrade"), 1u);
    // Health itself may go below zero after the fall; just the bar is held at its minimum.
    EXPECT_LT(castle().health, 0.0f);
    EXPECT_FLOAT_EQ(castle().healthbar->value(), 0.0f) << "the bar stops at its minimum";
}

TEST_F(CastleTest, ItExplodesOneSecondAfterTheFall) {
    Build();
    h.Step();
    castle().TakeDamage(25.0f);
    EXPECT_TRUE(castle().partLose->IsPlaying());
    // The fall slows time to half: one second of game time is two of real time.
    h.StepSeconds(1.9);
    // 1.9 s of real time are 0.95 s of game time, just short of the explosion; the next 0.2 s
    // bring it to 1.05 s.
    EXPECT_TRUE(castle().castleSprite->activeFlag());
    EXPECT_EQ(Count("CastleExplosion"), 0);
    h.StepSeconds(0.2);
    EXPECT_FALSE(castle().castleSprite->activeFlag());
    EXPECT_EQ(Count("CastleExplosion"), 1);
    EXPECT_TRUE(castle().partExplode->IsPlaying());
}

TEST_F(CastleTest, ResetGameObjectRestoresEverythingAndShakesOnce) {
    Build();
    h.Step();
    castle().TakeDamage(30.0f);
    // 2.5 real seconds are 1.25 s at half speed, past the explosion, so the reset has a hidden
    // picture to bring back.
    h.StepSeconds(2.5);
    ASSERT_FALSE(castle().castleSprite->activeFlag());
    (void)Shaken();
    castle().ResetGameObject();
    EXPECT_FALSE(castle().dead);
    EXPECT_FLOAT_EQ(castle().health, 20.0f);
    EXPECT_FLOAT_EQ(castle().healthbar->value(), 20.0f);
    ExpectStage(0);
    EXPECT_TRUE(castle().castleSprite->activeFlag());
    EXPECT_TRUE(Shaken());
    // The call before consumed the trigger, so true here would mean it had been set again.
    EXPECT_FALSE(Shaken());
    // A new fall after the revive is a new fall.
    castle().TakeDamage(20.0f);
    EXPECT_TRUE(castle().dead);
}

TEST_F(CastleTest, HealsStayWithinTheBarAndKeepTheStagesLook) {
    Build();
    h.Step();
    castle().Heal(1.5f);
    EXPECT_FLOAT_EQ(castle().health, 20.0f);
    castle().TakeDamage(9.0f);
    ExpectStage(2);
    castle().Heal(1.5f);
    EXPECT_FLOAT_EQ(castle().health, 12.5f);
    EXPECT_FLOAT_EQ(castle().healthbar->value(), 12.5f);
    ExpectStage(2);  // 0.625 of full health, but the look waits for the next hit
    // A hit of zero leaves the health at 12.5 but works the stage out anew, so 0.625 now shows as
    // stage 1.
    castle().TakeDamage(0.0f);
    ExpectStage(1);
    castle().Heal(-100.0f);
    EXPECT_FLOAT_EQ(castle().health, 0.0f);
}

TEST_F(CastleTest, TheHealthUpgradeRaisesTheFullHealth) {
    // Set before Build so that the castle starts with it: 20 + 5 = 25.
    ConfigNumber::StartAddHp = 5;
    Build();
    h.Step();
    EXPECT_FLOAT_EQ(castle().health, 25.0f);
    EXPECT_FLOAT_EQ(castle().healthbar->maximum(), 25.0f);
    castle().TakeDamage(5.0f);
    ExpectStage(1);  // 20 of 25 is 0.8
}

TEST_F(CastleTest, NoIncomeBeforeTheFirstWaveThenATickEveryInterval) {
    tuning.incomeSeconds = 4.0f;
    tuning.goldIncome = 15;
    tuning.manaIncome = 10;
    tuning.startGold = 0;
    Build();
    h.Step();
    castle().startedGame = true;  // the battle runs, yet no wave has begun
    h.StepSeconds(10);
    EXPECT_EQ(gm().gold, 0);
    EXPECT_LT(castle().timeBtwRessources, -9.0f) << "the countdown runs on below zero";

    gm().StartGame();  // the first wave begins a frame later
    // The countdown is long overdue, so the first income does not wait another 4 s once a wave
    // runs.
    const int frames = StepUntil([&] { return gm().gold > 0; }, 10);
    EXPECT_EQ(frames, 2) << "the first tick comes in the first frame that finds a wave begun";
    EXPECT_EQ(gm().gold, 15);
    EXPECT_EQ(gm().mana, 10);
    EXPECT_EQ(gm()._totalGoldThisGame, 15);
    const int next = StepUntil([&] { return gm().gold > 15; });
    // 240 frames count the 4 s down, the frame of the tick itself does not count (the summed float
    // steps may leave a hair above zero, which costs one more frame).
    EXPECT_NEAR(next, 4 * 60 + 1, 1);
}

TEST_F(CastleTest, TheFireBurnsWhileThereIsManaAndTheFirstManaStartsTheBattle) {
    Build();
    h.Step();
    for (const auto& fire : castle()._fireParticles) EXPECT_FALSE(fire->emissionEnabled());
    EXPECT_FALSE(gm().startedGame);
    gm().ChangeMana(1);
    h.Step();
    EXPECT_TRUE(gm().startedGame);
    for (const auto& fire : castle()._fireParticles) EXPECT_TRUE(fire->emissionEnabled());
    gm().ChangeMana(-3);  // below zero nothing changes
    h.Step();
    for (const auto& fire : castle()._fireParticles) EXPECT_TRUE(fire->emissionEnabled());
    // Exactly zero puts the fire out, unlike the negative change above.
    gm().mana = 0;
    h.Step();
    for (const auto& fire : castle()._fireParticles) EXPECT_FALSE(fire->emissionEnabled());
}

TEST_F(CastleTest, TheFireScaleFollowsTheManaAtItsSpeedAndSizesTheFlames) {
    Build();
    gm().mana = 700;
    h.Step();
    // The scale climbs by 0.3 per second, so one frame adds 0.005.
    EXPECT_NEAR(castle()._currentFireScale, 0.3f / 60.0f, 1e-5f);
    // At that speed 0.7 takes about 2.33 s, so three seconds reach the target and stop there.
    h.StepSeconds(3);
    EXPECT_NEAR(castle()._currentFireScale, 0.7f, 1e-5f);
    const reef::ParticleEmitter& fire = *castle()._fireParticles[1];
    const float fullSize = fire.startSize.max;
    gm().mana = 350;
    h.StepSeconds(1);
    EXPECT_NEAR(castle()._currentFireScale, 0.5f, 1e-5f);
    // At 0.5 of the largest scale, 0.7, the flames are 5/7 of their full size.
    EXPECT_NEAR(fire.startSize.max, fullSize * 0.5f / 0.7f, 1e-4f);
    // With a full size of zero the ratio check above would hold whatever the scale, so this keeps
    // it meaningful.
    EXPECT_GT(fullSize, 0.0f);
}

}  // namespace
}  // namespace tidekeep
