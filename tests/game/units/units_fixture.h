// A battle for the field units' tests: the common battle (game manager, castle, spawners) from the
// battle fixture, plus a splat manager and a fire manager with plain test templates, and a maker of
// fighting units (a trigger circle, a UnitBehaviour, a SetMoveforward and a Flickable).
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_wall.h"
#include "game/cursor/flickable.h"
#include "game/presentation/splat.h"
#include "game/presentation/splat_manager.h"
#include "game/units/move_character.h"
#include "game/units/set_moveforward.h"
#include "game/units/unit_behaviour.h"
#include "tests/game/battle_fixture.h"
#include "tests/support/assemble.h"

namespace tidekeep::testing {

/// The fire wall of the tests: a trigger circle of radius 0.5 with a FireWall.
inline reef::Template TestFireWall() {
    return reef::MakeTemplate("FireWall", [](reef::GameObject& root) {
        auto& c = root.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.5f);
        root.Add<FireWall>();
    });
}

class UnitsFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        MoveCharacter::MovingAUnit = false;
        Build();

        reef::testing::AddWith<SplatManager>(h.engine().CreateObject("SplatManager"), [](SplatManager& m) {
            m._splatPrefab = reef::MakeTemplate("Splat", [](reef::GameObject& root) { root.Add<Splat>(); });
        });
        fireManager =
            &reef::testing::AddWith<FireManager>(h.engine().CreateObject("FireManager"), [](FireManager& m) {
                m._unitOnFirePrefab = Marker("OnFire");
                m._fireWallPrefab = TestFireWall();
            });
    }

    /// A fighting unit at `at` with a trigger circle of `radius`.
    UnitBehaviour& MakeUnit(const std::string& name, reef::Vec2 at, bool enemy, float health = 10.0f,
                            float damage = 1.0f, float radius = 0.4f, reef::Transform* parent = nullptr) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject(name, parent);
        if (enemy) obj.SetTag("Enemy");
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(radius);
        auto& unit = obj.Add<UnitBehaviour>();
        unit.isEnemy = enemy;
        unit.health = health;
        unit.damage = damage;
        unit.deathEffect = Marker("DeathFx");
        obj.Add<SetMoveforward>();
        obj.Add<Flickable>();
        return unit;
    }

    int Kills() { return gm()._totalEnemiesKilledThisGame; }

    reef::Ref<FireManager> fireManager;
};

}  // namespace tidekeep::testing
