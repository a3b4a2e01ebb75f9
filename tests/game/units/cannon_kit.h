// Cannons for the tests: a bullet (a Bullet and, for hitting, a unit that dies on impact), and a cannon
// template with a barrel that turns, a muzzle at its tip, that bullet and a bare muzzle flash.
#pragma once

#include "engine/physics/circle_collider2d.h"
#include "game/units/bullet.h"
#include "game/units/canon.h"
#include "game/units/unit_behaviour.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep::testing {

/// A bullet of `speed` world units a second living `lifeTime` seconds; with `damage` above 0 it carries
/// a trigger circle and a player's unit that dies on its first hit, dealing that damage.
inline reef::Template TestBullet(float speed, float lifeTime, float damage = 0.0f) {
    return reef::MakeTemplate("Bullet", [=](reef::GameObject& root) {
        Bullet& b = root.Add<Bullet>();
        b.speed = speed;
        b.lifeTime = lifeTime;
        if (damage <= 0.0f) return;
        auto& c = root.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.1f);
        UnitBehaviour& hit = root.Add<UnitBehaviour>();
        hit.isEnemy = false;
        hit.health = 1000.0f;
        hit.damage = damage;
        hit.dieOnImpact = true;
    });
}

/// A cannon firing every `interval` seconds: a "Barrel" child that turns at `turnSpeed`, with the
/// "Muzzle" half a unit along it, a bullet of TestBullet(10, 1) and a bare "MuzzleFlash".
inline reef::Template TestCanon(float interval, float turnSpeed = 5.0f) {
    return reef::MakeTemplate("Canon", [=](reef::GameObject& root) {
        reef::Engine& e = root.engine();
        reef::GameObject& barrel = e.CreateObject("Barrel", &root.transform());
        reef::GameObject& muzzle = e.CreateObject("Muzzle", &barrel.transform());
        muzzle.transform().SetLocalPosition({0.5f, 0, 0});
        Canon& canon = root.Add<Canon>();
        canon.timeBetweenShots = interval;
        canon.turnSpeed = turnSpeed;
        canon.turningPart = &barrel.transform();
        canon.shotPoint = &muzzle.transform();
        canon.bullet = TestBullet(10.0f, 1.0f);
        canon.shotEffect = Marker("MuzzleFlash");
    });
}

}  // namespace tidekeep::testing
