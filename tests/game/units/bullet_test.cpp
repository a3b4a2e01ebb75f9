// Bullet: straight ahead along its own right axis at its speed, gone after its lifetime, and (with the
// unit its template gives it) one hit on the first fish it meets.
#include "game/units/bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/units/cannon_kit.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec3;

// Fires bullet templates from a chosen place at a chosen angle and lets frames run, 60 to the
// second. The returned handle reads false once the bullet is gone, so a test can still ask after
// it then.
class BulletTest : public UnitsFixture {
  protected:
    reef::Ref<reef::GameObject> Fire(const reef::Template& bullet, Vec3 at, float degrees) {
        return h.engine().Instantiate(bullet, at, reef::Quat::FromZ(degrees));
    }
};

TEST_F(BulletTest, FliesAlongItsRightAxisAtItsSpeed) {
    reef::Ref<reef::GameObject> b = Fire(TestBullet(6.0f, 5.0f), {1, 1, 0}, 30.0f);
    h.Step(60);
    const float r = 30.0f * reef::kPi / 180.0f;
    // One second at speed 6 covers 6 units, so at 30 degrees the bullet ends near (6.196, 4).
    const Vec3 expected{1 + 6 * std::cos(r), 1 + 6 * std::sin(r), 0};
    EXPECT_LT(Vec3::Distance(b->transform().position(), expected), 1e-3f);
}

TEST_F(BulletTest, IsGoneAfterItsLifetime) {
    reef::Ref<reef::GameObject> b = Fire(TestBullet(1.0f, 0.5f), {0, 0, 0}, 0.0f);
    h.Step(30);
    EXPECT_TRUE(b);
    h.Step(1);
    EXPECT_FALSE(b) << "half a second after its first frame";
}

TEST_F(BulletTest, WithADieOnImpactUnitItHitsTheFirstFishOnceAndIsGone) {
    UnitBehaviour& near = MakeUnit("Near", {3, 0}, true, 3.0f, 0.0f, 0.3f);
    UnitBehaviour& far = MakeUnit("Far", {6, 0}, true, 3.0f, 0.0f, 0.3f);
    reef::Ref<reef::GameObject> b = Fire(TestBullet(10.0f, 2.0f, 2.0f), {0, 0, 0}, 0.0f);
    // In 60 frames it could fly 10 units, past both fish and within its 2 seconds, so its end here
    // comes from the hit. The near fish keeps 3 - 2 = 1 health.
    h.Step(60);
    EXPECT_FALSE(b);
    EXPECT_FLOAT_EQ(near.health, 1.0f);
    EXPECT_FLOAT_EQ(far.health, 3.0f);
    EXPECT_EQ(Kills(), 0) << "a bullet is no enemy";
}

TEST_F(BulletTest, AHitThatEmptiesAFishKillsIt) {
    MakeUnit("Fish", {2, 0}, true, 2.0f, 0.0f, 0.3f);
    Fire(TestBullet(10.0f, 2.0f, 2.0f), {0, 0, 0}, 0.0f);
    // Damage 2 takes health 2 to exactly 0, which already counts as a kill.
    h.Step(30);
    EXPECT_EQ(Count("Fish"), 0);
    EXPECT_EQ(Kills(), 1);
}

}  // namespace
}  // namespace tidekeep::testing
