// What a player feels of the battle, in the assembled battle: a hit shows on the unit hit and sounds, the
// player's units carry health bars, a friendly loss looks and sounds unlike a fish beaten (and counts no
// kill), and the castle's hits, income and fall are heard.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/presentation/hit_flash.h"
#include "game/scenes/field_kit.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

class BattleFeedback : public UnitsFixture {
  protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        h.engine().audio().SetRecorder(heard);
    }
    /// A net of the player's, as the cards and the skirmish make it, on the field at `at`.
    UnitBehaviour& Defender(reef::Vec2 at) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& group = h.engine().CreateObject("Group", refs.field.Get());
        group.transform().SetPosition({at.x, at.y, 0});
        return kit::MakeDefender(group, kit::kNet, kit::FriendLoss());
    }
    /// A fish as the skirmish makes one: beaten with the pop, its hits shown.
    UnitBehaviour& Fish(reef::Vec2 at, float health = 10.0f) {
        UnitBehaviour& fish = MakeUnit("Fish", at, true, health);
        reef::World::BuildScope assemble(h.world());
        h.engine().CreateObject("Look", &fish.transform()).Add<reef::SpriteRenderer>();
        fish.deathEffect = kit::FishPop();
        kit::AddHitFeedback(fish);
        return fish;
    }
    int Heard(const char* clip) { return heard->Count(reef::AudioEventKind::PlayOnce, clip); }
    int Played(const char* clip) { return heard->Count(reef::AudioEventKind::Play, clip); }

    std::shared_ptr<reef::RecordingAudio> heard = std::make_shared<reef::RecordingAudio>();
};

TEST_F(BattleFeedback, AHitThatLeavesAUnitStandingShowsOnItAndIsHeard) {
    UnitBehaviour& net = Defender({-2, 2});
    h.Step();
    net.TakeDamage(5.0f);
    EXPECT_TRUE(net.Get<HitFlash>()->flashing());
    EXPECT_EQ(Heard(kit::kHitSound), 1);
    net.TakeDamage(0.0f);
    EXPECT_EQ(Heard(kit::kHitSound), 1) << "no damage, no hit";
    h.Step();
    ASSERT_TRUE(net.healthbar) << "the player's units carry health bars";
    EXPECT_EQ(net.healthbar->maximum(), kit::kNet.health);
    EXPECT_EQ(net.healthbar->value(), kit::kNet.health - 5.0f);
    EXPECT_TRUE(net.healthbar->owner().activeInTree());

    UnitBehaviour& fish = Fish({3, 0});
    h.Step();
    fish.TakeDamage(1.0f);
    EXPECT_TRUE(fish.Get<HitFlash>()->flashing()) << "a fish hit shows too";
    EXPECT_EQ(Heard(kit::kHitSound), 2);
}

TEST_F(BattleFeedback, AFriendlyLossLooksAndSoundsUnlikeAFishBeatenAndCountsNoKill) {
    UnitBehaviour& net = Defender({-2, 2});
    UnitBehaviour& fish = Fish({3, 0});
    h.Step();
    const int kills = Kills();

    net.TakeDamage(1000.0f);
    h.Step();
    EXPECT_EQ(Count("FriendLoss"), 1);
    EXPECT_EQ(Count("FishPop"), 0);
    EXPECT_EQ(Played(kit::kLossSound), 1);
    EXPECT_EQ(Played(kit::kKillSound), 0);
    EXPECT_EQ(Kills(), kills);
    EXPECT_EQ(Heard(kit::kHitSound), 0) << "a killing hit is the death's, not a hit's";

    fish.TakeDamage(1000.0f);
    h.Step();
    EXPECT_EQ(Count("FishPop"), 1);
    EXPECT_EQ(Played(kit::kKillSound), 1);
    EXPECT_EQ(Kills(), kills + 1);

    h.StepSeconds(kit::kFriendLoss.seconds + 0.1);
    EXPECT_EQ(Count("FriendLoss"), 0) << "the loss's mark sinks, fades and goes";
}

TEST_F(BattleFeedback, TheCastlesHitsIncomeAndFallAreHeard) {
    tuning.startMana = 1;
    Build();
    h.engine().audio().SetRecorder(heard);
    h.Step(2);  // started, the first wave begun
    h.Step(2);
    EXPECT_EQ(Heard("sfx_coin"), 1) << "the first income tick";
    h.StepSeconds(tuning.incomeSeconds + 0.05);
    EXPECT_EQ(Heard("sfx_coin"), 2);

    castle().TakeDamage(2.0f);
    EXPECT_EQ(Heard("sfx_hit"), 1);
    castle().TakeDamage(castle().health + 10.0f);
    EXPECT_EQ(Heard("sfx_hit"), 2);
    EXPECT_EQ(Played("sfx_explosion"), 0);
    h.StepSeconds(2.2);  // the explosion comes one second of the lose sequence's half-speed time later
    EXPECT_EQ(Played("sfx_explosion"), 1);
}

}  // namespace
}  // namespace tidekeep::testing
