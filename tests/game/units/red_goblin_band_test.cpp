// RedGoblinBand: the march at the castle, the units turned towards it, and the band's removal at the
// castle's centre without kills.
#include "game/units/red_goblin_band.h"

#include <gtest/gtest.h>

#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

// Sends a band of units at the castle and checks its path, its removal on arrival and its rest
// when the castle is gone. The units are children of the band, so they travel and vanish with it.
// Expected places and times are worked out from speed and distance at 60 frames a second.
class RedGoblinBandTest : public UnitsFixture {
  protected:
    RedGoblinBand& MakeBand(Vec2 at, float speed, int fish) {
        reef::GameObject& obj = h.engine().CreateObject("Band");
        obj.transform().SetPosition({at.x, at.y, 0});
        RedGoblinBand& band = obj.Add<RedGoblinBand>();
        band.speed = speed;
        band.deathEffect = Marker("BandGone");
        // Units stand 0.3 apart and slightly above the band's own position, each with 1000 health.
        for (int i = 0; i < fish; ++i)
            MakeUnit("BandFish", {at.x + 0.3f * static_cast<float>(i), at.y + 0.2f}, true, 1000.0f, 1.0f,
                     0.3f, &obj.transform());
        return band;
    }
};

TEST_F(RedGoblinBandTest, MarchesAtTheCastleAtItsSpeedWithItsUnitsFacingIt) {
    RedGoblinBand& band = MakeBand({3.4f, -0.4f}, 2.0f, 2);
    h.Step(1);
    EXPECT_EQ(band.castle.Get(), &castle());
    // One frame at speed 2 moves the band 2/60, about 0.033 units, to the left. It starts level
    // with the castle, so y does not change.
    EXPECT_NEAR(band.transform().position().x, 3.4f - 2.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(band.transform().position().y, -0.4f);
    for (reef::Transform* fish : band.transform().children()) {
        // The castle lies to the left: turned about 180 degrees and mirrored so as not to swim upside down.
        EXPECT_NEAR(fish->eulerDegrees().z, 180.0f, 2.0f);
        EXPECT_LT(fish->localScale().y, 0.0f);
    }
    // Completes 60 frames, one second, so the band has gone 2 units, from 3.4 to 1.4.
    h.Step(59);
    EXPECT_NEAR(band.transform().position().x, 3.4f - 2.0f, 1e-3f);
}

TEST_F(RedGoblinBandTest, ReachingTheCastleRemovesTheBandWithItsUnitsAndCountsNoKills) {
    const Vec2 start{field::kCastleX + 4.0f, field::kCastleY + 1.0f};
    MakeBand(start, 3.0f, 3);
    // The offset (4, 1) is about 4.12 units long, which takes about 1.37 seconds, or 82 frames, at
    // speed 3.
    const float seconds = Vec2::Distance(start, {field::kCastleX, field::kCastleY}) / 3.0f;
    const int frames = StepUntil([&] { return Count("Band") == 0; }, 600);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames / 60.0f, seconds, 2.0f / 60.0f);
    EXPECT_EQ(Count("BandFish"), 0);
    // The band's own effect appears once, however many units go with it.
    EXPECT_EQ(Count("BandGone"), 1);
    EXPECT_EQ(Kills(), 0);
    EXPECT_LT(castle().health, tuning.castleHealth) << "the units hit the castle on the way in";
}

TEST_F(RedGoblinBandTest, StandsStillWithoutACastle) {
    RedGoblinBand& band = MakeBand({3, 2}, 2.0f, 1);
    h.Step(1);
    h.engine().Destroy(castle().owner());
    // This frame lets the castle's removal take effect before the resting position is read.
    h.Step(1);
    const Vec3 at = band.transform().position();
    h.Step(30);
    EXPECT_EQ(band.transform().position(), at);
}

}  // namespace
}  // namespace tidekeep::testing
