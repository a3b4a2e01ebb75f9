// Bomb: lit once (by a fire wall or LightFuse), the fuse sound, the explosion after the fuse time with
// its damage to every enemy collider in range, its effect, the camera's shake, and what it skips.
#include "game/cursor/bomb.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"

#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "tests/game/cursor/cursor_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;

// Drives bombs through the battle that the fixture sets up, stepping whole frames (60 to the
// second) and reading the results from the world: live objects by name, unit health, recorded
// sounds and the camera's shake. A typical test places units, makes a bomb from the shared
// template (radius 2, damage 5), lights it and steps past the 120 frames of its fuse. The units
// must be in place before the explosion, because the damage is dealt once, at that moment. The
// last test builds its bombs by hand instead, so that it can leave out one required field at a
// time.
class BombTest : public CursorFixture {
  protected:
    UnitBehaviour& Enemy(const std::string& name, Vec2 at, float health = 10.0f) {
        UnitBehaviour& unit = MakeUnit(name, at, true, health, 0.0f, 0.3f);
        // MakeUnit alone does not put the unit on the layer bombs hit; the OnAnotherLayer case
        // below relies on that.
        unit.owner().SetLayer(kTestEnemyLayer);
        return unit;
    }
    /// The camera's shake runs (the render step has taken the trigger "shake").
    bool CameraShakes() { return refs.camera->Get<reef::CameraShake>()->shaking(); }
};

TEST_F(BombTest, LitOnceItPlaysOneFuseSoundAndExplodesTwoSecondsLater) {
    Bomb& bomb = MakeBomb({2, 2});
    // The Ref turns false once the bomb is destroyed, so it can be tested after the explosion,
    // when the plain reference must no longer be used.
    reef::Ref<Bomb> ref(&bomb);
    h.Step(1);
    bomb.LightFuse();
    // The second call must change nothing: one sound is recorded and the fuse is not restarted.
    bomb.LightFuse();
    EXPECT_TRUE(bomb._isLit);
    EXPECT_EQ(Played("fuse"), 1);
    // 119 + 1 frames make 120, or 2 s at 60 frames a second; splitting them pins the explosion to
    // the exact frame.
    h.Step(119);
    EXPECT_TRUE(ref) << "still burning its fuse";
    EXPECT_EQ(Count("Explosion"), 0);
    h.Step(1);
    EXPECT_FALSE(ref) << "gone 2 s after the lighting";
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(BombTest, AFireWallOverAWaitingBombLightsIt) {
    Bomb& bomb = MakeBomb({2, 2});
    h.Step(1);
    fireManager->SpawnFirewall({2.3f, 2, 0});
    h.Step(1);
    EXPECT_TRUE(bomb._isLit);
    EXPECT_EQ(Played("fuse"), 1);
    EXPECT_EQ(Walls(), 1) << "the wall burns on";
}

TEST_F(BombTest, OtherThingsTouchingItLightNothing) {
    Bomb& bomb = MakeBomb({2, 2});
    // Both really overlap the bomb's 0.3 circle: the fish is 0.2 away with radius 0.3, the source
    // 0.2 away with radius 0.6.
    Enemy("Fish", {2.2f, 2});
    MakeFireSource({1.8f, 2});
    h.Step(60);
    EXPECT_FALSE(bomb._isLit);
}

struct BlastCase {
    const char* name;
    Vec2 offset;  // from the bomb
    bool enemyLayer;
    // Each target starts with 10 health, so 5 means hit once and 10 means missed.
    float healthAfter;
};

class Blast : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

// Radius 2, damage 5: every collider on the enemies' layer that the circle overlaps (touching counts)
// takes the damage once.
TEST_P(Blast, HitsEnemyCollidersWithinItsRadius) {
    const BlastCase& c = GetParam();
    const Vec2 at{0, 0};
    UnitBehaviour& unit = MakeUnit("Target", at + c.offset, true, 10.0f, 0.0f, 0.3f);
    if (c.enemyLayer) unit.owner().SetLayer(kTestEnemyLayer);
    MakeBomb(at).LightFuse();
    // One frame more than the 120 of the fuse.
    h.Step(121);
    EXPECT_FLOAT_EQ(unit.health, c.healthAfter);
}

// With a target circle of 0.3 the reach is 2 + 0.3 = 2.3 between centres: 2.29 is hit and 2.4 is
// missed, though both centres lie outside the radius of 2.
INSTANTIATE_TEST_SUITE_P(Bomb, Blast,
                         ::testing::Values(BlastCase{"AtTheBomb", {0, 0}, true, 5.0f},
                                           BlastCase{"InsideTheRadius", {1.5f, 0.5f}, true, 5.0f},
                                           BlastCase{"ItsEdgeTouchingTheCircle", {2.29f, 0}, true, 5.0f},
                                           BlastCase{"Outside", {2.4f, 0}, true, 10.0f},
                                           BlastCase{"OnAnotherLayer", {1, 0}, false, 10.0f}),
                         CaseName());

TEST_F(BombTest, AnExplosionKillsAndCountsTheKills) {
    UnitBehaviour& a = Enemy("A", {0.5f, 0}, 4.0f);
    // Health equal to the damage: 5 - 5 = 0 counts as a kill.
    UnitBehaviour& b = Enemy("B", {-0.5f, 0.5f}, 5.0f);
    UnitBehaviour& tough = Enemy("Tough", {0, -0.5f}, 50.0f);
    MakeBomb({0, 0}).LightFuse();
    h.Step(122);
    // A and B are gone by now, so they are looked up by name and not through their references.
    EXPECT_EQ(Count("A") + Count("B"), 0);
    EXPECT_EQ(Kills(), 2);
    EXPECT_FLOAT_EQ(tough.health, 45.0f);
    (void)a;
    (void)b;
}

TEST_F(BombTest, AUnitWithTwoCollidersInRangeIsHitTwice) {
    UnitBehaviour& unit = Enemy("Twin", {0.5f, 0}, 20.0f);
    // Damage goes by collider, not by unit: two colliders in range take 2 * 5 from 20, leaving 10.
    auto& second = unit.owner().Add<reef::CircleCollider2D>();
    second.FireTrigger(true);
    second.SetRadius(0.2f);
    MakeBomb({0, 0}).LightFuse();
    h.Step(121);
    EXPECT_FLOAT_EQ(unit.health, 10.0f);
}

// An enemy-layer collider that is no unit (a marker, a decoration) is passed over; the units around it
// still take their damage.
TEST_F(BombTest, AnEnemyLayerColliderWithoutAUnitIsSkipped) {
    reef::GameObject& rock = h.engine().CreateObject("Rock");
    rock.SetLayer(kTestEnemyLayer);
    rock.Add<reef::CircleCollider2D>().SetRadius(0.5f);
    UnitBehaviour& fish = Enemy("Fish", {1, 0});
    MakeBomb({0, 0}).LightFuse();
    h.Step(121);
    EXPECT_FLOAT_EQ(fish.health, 5.0f);
    EXPECT_EQ(Count("Rock"), 1);
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(BombTest, AnExplosionWithNoEnemyShowsTheEffectShakesTheCameraAndRemovesTheBomb) {
    reef::Ref<Bomb> bomb(&MakeBomb({-3, 1}));
    bomb->LightFuse();
    // One frame before the end of the fuse, lighting alone has not shaken the camera.
    h.Step(119);
    EXPECT_FALSE(CameraShakes());
    h.Step(1);
    EXPECT_FALSE(bomb);
    ASSERT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(h.world().Find("Explosion")->transform().position(), (reef::Vec3{-3, 1, 0}));
    EXPECT_TRUE(CameraShakes());
}

TEST_F(BombTest, AMissingPieceIsASetUpError) {
    const auto build = [&](const std::function<void(Bomb&)>& spoil) {
        reef::GameObject& obj = h.engine().CreateObject("Bomb");
        reef::testing::AddWith<Bomb>(obj, [&](Bomb& b) {
            b._fuseClip = h.engine().clips().Get("fuse");
            b.explosionEffect = Marker("Explosion");
            b.explosionRadius = 2.0f;
            // The field is a bit mask (1 << 9), while SetLayer takes the layer's index.
            b.enemyLayer = 1u << kTestEnemyLayer;
            // Runs last, so it overrides the valid values set above.
            spoil(b);
        });
    };
    // The unspoiled bomb must build, or the throws below could not be put down to the one field
    // each of them spoils.
    EXPECT_NO_THROW(build([](Bomb&) {}));
    EXPECT_THROW(build([](Bomb& b) { b._fuseClip = nullptr; }), reef::SetupError);
    EXPECT_THROW(build([](Bomb& b) { b.explosionEffect = nullptr; }), reef::SetupError);
    EXPECT_THROW(build([](Bomb& b) { b.explosionRadius = 0.0f; }), reef::SetupError);
    EXPECT_THROW(build([](Bomb& b) { b.enemyLayer = 0; }), reef::SetupError);
}

}  // namespace
}  // namespace tidekeep::testing
