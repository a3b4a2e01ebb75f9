#include "game/scenes/ordnance_assembly.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/cursor/bomb.h"
#include "game/cursor/bomb_factory.h"
#include "game/cursor/bomb_look.h"
#include "game/presentation/destroyer.h"
#include "game/presentation/sorting_order.h"
#include "game/presentation/sorting_ordereffect.h"
#include "game/presentation/world_health_bar.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/field_kit.h"
#include "game/scenes/layers.h"
#include "game/units/broken_canon.h"
#include "game/units/bullet.h"
#include "game/units/canon.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {
namespace {

using art::AddSprite;
using art::Art;
using art::Square;
using reef::Color;
using reef::Vec2;
using reef::Vec3;

// ================================================================================================
// Tuning: every template's values, in one place.
// ================================================================================================

/// The working cannon: seconds between shots, how fast its barrel turns (the share of the way a
/// second), its carriage and barrel (world units; the barrel turns on the trunnion `pivotAbove` over the
/// cannon's point and the muzzle is `muzzle` along it from there).
struct CannonTuning {
    float interval;
    float turnSpeed;
    Vec2 baseSize;
    Vec2 barrelSize;
    float pivotAbove;
    float muzzle;
};
constexpr CannonTuning kCannon{2.4f, 4.0f, {1.1f, 0.66f}, {1.0f, 0.34f}, 0.14f, 0.78f};

/// A bullet: its speed (world units a second), its life (seconds), what one hit takes from a fish, its
/// trigger circle and picture (world units).
struct BulletTuning {
    float speed;
    float lifeTime;
    float damage;
    float radius;
    float size;
};
constexpr BulletTuning kBullet{9.0f, 1.6f, 1.0f, 0.16f, 0.3f};

/// A short effect: a picture that grows from `size` to `grownScale` times it over `seconds`, with the
/// sound `sound`.
struct FlashTuning {
    const char* sprite;
    float size;
    float grownScale;
    float seconds;
    const char* sound;
};
constexpr FlashTuning kMuzzleFlash{"explosion", 0.45f, 1.6f, 0.18f, "sfx_cannon"};
constexpr FlashTuning kBombBlast{"explosion", 1.6f, 2.4f, 0.5f, "sfx_explosion"};

/// A burst of particles: how many, their colours from birth to death, top speed, top size and life.
struct BurstTuning {
    int count;
    Color from, to;
    float speed, size, seconds;
};
constexpr BurstTuning kBlastSparks{60,  Color::Hex(0xFFF2B0, 1.0f), Color::Hex(0xFF6A2A, 0.0f), 5.5f, 0.3f,
                                   0.8f};
constexpr BurstTuning kBlastSmoke{26,  Color::Hex(0x8FA3B8, 0.7f), Color::Hex(0x2C3E50, 0.0f), 1.6f, 0.8f,
                                  1.4f};
constexpr BurstTuning kRepairSparkle{24,  Color::Hex(0xFFF7C2, 1.0f), Color::Hex(0x7FD8FF, 0.0f), 2.2f, 0.22f,
                                     0.7f};

/// The broken cannon: its picture, trigger circle (where villagers work at it) and repair bar.
struct BrokenTuning {
    Vec2 size;
    float radius;
    kit::BarTuning bar;
};
constexpr BrokenTuning kBroken{{1.1f, 0.88f}, 0.6f, {0.8f, 0.62f, 0.14f, 0.12f}};

/// A bomb: fuse (seconds), damage to each fish in range, radius of the blast, its trigger circle and
/// picture (world units); the fuse's sparks stand `sparksAt` from its point.
struct BombTuning {
    float fuse;
    float damage;
    float blastRadius;
    float radius;
    float size;
    Vec3 sparksAt;
};
constexpr BombTuning kBomb{2.0f, 6.0f, 2.2f, 0.35f, 0.7f, {0.2f, 0.3f, 0}};

/// The bomb factory: its picture, its trigger circle, its work bar, and its three placements (from its
/// point, in the order they fill).
struct FactoryTuning {
    float size;
    float radius;
    kit::BarTuning bar;
    Vec3 placements[3];
};
constexpr FactoryTuning kFactory{
    1.2f, 0.65f, {0.9f, 0.78f, 0.14f, 0.12f}, {{0.95f, -0.35f, 0}, {-0.95f, -0.35f, 0}, {0.0f, -0.9f, 0}}};
/// The bars' colours: a repair goes from rust to sea blue, a bomb's work from grey to orange.
constexpr Color kRepairEmpty = Color::Hex(0xC0623A), kRepairFull = Color::Hex(0x5FD3FF);
constexpr Color kWorkEmpty = Color::Hex(0x8D99AE), kWorkFull = Color::Hex(0xFF9F43);

// ================================================================================================
// Effects
// ================================================================================================

reef::ParticleEmitter& Burst(reef::GameObject& obj, const BurstTuning& t, float radius) {
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.looping = false;
    p.duration = t.seconds;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, t.count}};
    p.shape = reef::ParticleShape::Circle;
    p.radius = radius;
    p.startLifetime = {t.seconds * 0.5f, t.seconds};
    p.startSpeed = {t.speed * 0.3f, t.speed};
    p.startSize = {t.size * 0.5f, t.size};
    p.endSizeMultiplier = 1.6f;
    p.startColor = t.from;
    p.endColor = t.to;
    p.sprite = Art(obj.engine(), "dot");
    return p;
}

/// A picture that swells and goes, with a sound; an explosion adds sparks and smoke.
reef::Template Flash(const std::string& name, const FlashTuning& t, bool explosion) {
    return reef::MakeTemplate(name, [t, explosion](reef::GameObject& root) {
        reef::Engine& e = root.engine();
        reef::SpriteRenderer& sr = AddSprite(root, t.sprite, {.size = Square(t.size)});
        std::vector<reef::Ref<reef::Renderer>> drawn{&sr};
        if (explosion) {
            reef::GameObject& sparks = e.CreateObject("Sparks", &root.transform());
            drawn.push_back(&Burst(sparks, kBlastSparks, 0.3f));
            reef::GameObject& smoke = e.CreateObject("Smoke", &root.transform());
            drawn.push_back(&Burst(smoke, kBlastSmoke, 0.6f));
        }
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = drawn;
        e.tweens().ScaleTo(root.transform(), {t.grownScale, t.grownScale, t.grownScale}, t.seconds);
        auto& sound = root.Add<reef::AudioSource>();
        sound.SetGroup(reef::AudioGroup::Effects);
        sound.SetClip(e.clips().Get(t.sound));
        root.Add<Destroyer>().lifeTime = explosion ? kBlastSmoke.seconds : t.seconds;
    });
}

/// Stars where a cannon has just been mended.
void RepairSparkle(reef::GameObject& cannon) {
    reef::GameObject& obj = cannon.engine().CreateObject("RepairSparkle", &cannon.transform());
    Burst(obj, kRepairSparkle, 0.5f).SetSortOrder(kit::kBarOrder - 1);
}

// ================================================================================================
// Cannons
// ================================================================================================

reef::Template BulletTemplate() {
    return reef::MakeTemplate("CannonBall", [](reef::GameObject& root) {
        const BulletTuning& t = kBullet;
        root.SetLayer(layers::kShot);
        auto& collider = root.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(t.radius);
        Bullet& bullet = root.Add<Bullet>();
        bullet.speed = t.speed;
        bullet.lifeTime = t.lifeTime;
        // One hit and gone: a player's unit that dies on impact with the bullet's damage (too tough for
        // the fish it meets to end it first).
        UnitBehaviour& hit = root.Add<UnitBehaviour>();
        hit.isEnemy = false;
        hit.health = 1000.0f;
        hit.damage = t.damage;
        hit.dieOnImpact = true;
        root.Add<SortingOrder>().SetSpriteRender(AddSprite(root, "bullet", {.size = Square(t.size)}));
    });
}

/// What every cannon of one template fires and shows at its muzzle: made once with the template, not
/// once per cannon (an army of cannons would otherwise hold a copy of each in every one).
struct CannonShots {
    reef::Template bullet = BulletTemplate();
    reef::Template flash = Flash("MuzzleFlash", kMuzzleFlash, false);
};

void BuildCannon(reef::GameObject& root, const CannonShots& shots, bool mended) {
    const CannonTuning& t = kCannon;
    reef::Engine& e = root.engine();
    // The carriage stands where the cannon stands, unturned: the cannon's own picture, not an object of
    // its own (an army of cannons would hold one more object each).
    reef::SpriteRenderer& baseLook = AddSprite(root, "cannon_base", {.size = t.baseSize});
    reef::GameObject& barrel = e.CreateObject("Barrel", &root.transform());
    barrel.transform().SetLocalPosition({0, t.pivotAbove, 0});
    reef::SpriteRenderer& barrelLook = AddSprite(barrel, "cannon_barrel", {.size = t.barrelSize});
    reef::GameObject& muzzle = e.CreateObject("Muzzle", &barrel.transform());
    muzzle.transform().SetLocalPosition({t.muzzle, 0, 0});
    auto& order = root.Add<SortingOrdereffect>();
    order.isSet = true;
    order.sprite = {&baseLook, &barrelLook};  // the barrel, made later, over its carriage

    Canon& canon = root.Add<Canon>();
    canon.timeBetweenShots = t.interval;
    canon.turnSpeed = t.turnSpeed;
    canon.turningPart = &barrel.transform();
    canon.shotPoint = &muzzle.transform();
    canon.bullet = shots.bullet;
    canon.shotEffect = shots.flash;
    if (mended) RepairSparkle(root);
}

void BuildBrokenCannon(reef::GameObject& root, const reef::Template& mended) {
    const BrokenTuning& t = kBroken;
    root.SetLayer(layers::kPickup);  // where villagers work
    auto& collider = root.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    reef::GameObject& look = root.engine().CreateObject("Look", &root.transform());
    root.Add<SortingOrder>().SetSpriteRender(AddSprite(look, "cannon_broken", {.size = t.size}));
    reef::Slider& bar = kit::AddBar(root, "RepairBar", t.bar);
    auto* view = bar.owner().Get<WorldHealthBar>();
    view->emptyColor = kRepairEmpty;
    view->fullColor = kRepairFull;
    BrokenCanon& broken = root.Add<BrokenCanon>();
    broken._canonPrefab = mended;
    broken._repairSlider = &bar;
}

// ================================================================================================
// Bombs
// ================================================================================================

void BuildBomb(reef::GameObject& root) {
    const BombTuning& t = kBomb;
    reef::Engine& e = root.engine();
    root.SetLayer(layers::kBomb);
    auto& collider = root.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    Bomb& bomb = root.Add<Bomb>();
    bomb._fuseTime = t.fuse;
    bomb._fuseClip = e.clips().Get("sfx_fuse");
    bomb.damage = t.damage;
    bomb.explosionRadius = t.blastRadius;
    bomb.explosionEffect = Flash("BombExplosion", kBombBlast, true);
    bomb.enemyLayer = layers::Bit(layers::kEnemy);

    reef::GameObject& look = e.CreateObject("Look", &root.transform());
    reef::SpriteRenderer& sr = AddSprite(look, "bomb", {.size = Square(t.size)});
    reef::GameObject& sparksObj = e.CreateObject("FuseSparks", &root.transform());
    sparksObj.transform().SetLocalPosition(t.sparksAt);
    auto& sparks = sparksObj.Add<reef::ParticleEmitter>();
    sparks.rateOverTime = 40.0f;
    sparks.startLifetime = {0.15f, 0.35f};
    sparks.startSpeed = {0.6f, 1.6f};
    sparks.startSize = {0.05f, 0.12f};
    sparks.startColor = Color::Hex(0xFFF2B0);
    sparks.endColor = Color::Hex(0xFF5A2A, 0.0f);
    sparks.gravity = 2.0f;
    sparks.sprite = Art(e, "dot");
    auto& order = root.Add<SortingOrdereffect>();
    order.isSet = true;
    order.sprite = {&sr, &sparks};

    BombLook& lit = root.Add<BombLook>();
    lit.bomb = &bomb;
    lit.renderer = &sr;
    lit.litLook = Art(e, "bomb_lit");
    lit.sparks = &sparks;
}

void BuildFactory(reef::GameObject& root, const reef::Template& bombs) {
    const FactoryTuning& t = kFactory;
    reef::Engine& e = root.engine();
    root.SetLayer(layers::kPickup);  // where villagers work
    auto& collider = root.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    reef::GameObject& look = e.CreateObject("Look", &root.transform());
    root.Add<SortingOrder>().SetSpriteRender(AddSprite(look, "bomb_factory", {.size = Square(t.size)}));
    reef::Slider& bar = kit::AddBar(root, "WorkBar", t.bar);
    auto* view = bar.owner().Get<WorldHealthBar>();
    view->emptyColor = kWorkEmpty;
    view->fullColor = kWorkFull;

    BombFactory& factory = root.Add<BombFactory>();
    int n = 0;
    for (Vec3 at : t.placements) {
        reef::GameObject& point = e.CreateObject("Placement" + std::to_string(++n), &root.transform());
        point.transform().SetLocalPosition(at);
        factory._spawnPoints.push_back({&point.transform(), {}});
    }
    factory._bombPrefab = bombs;
    factory._workSlider = &bar;
}

}  // namespace

reef::Template CannonTemplate() {
    return reef::MakeTemplate(
        "Cannon", [shots = CannonShots{}](reef::GameObject& root) { BuildCannon(root, shots, false); });
}

reef::Template BrokenCannonTemplate() {
    reef::Template mended = reef::MakeTemplate(
        "Cannon", [shots = CannonShots{}](reef::GameObject& root) { BuildCannon(root, shots, true); });
    return reef::MakeTemplate("BrokenCannon",
                              [mended](reef::GameObject& root) { BuildBrokenCannon(root, mended); });
}

reef::Template BombTemplate() {
    return reef::MakeTemplate("Bomb", BuildBomb);
}

reef::Template BombFactoryTemplate() {
    return reef::MakeTemplate(
        "BombFactory", [bombs = BombTemplate()](reef::GameObject& root) { BuildFactory(root, bombs); });
}

GroupTemplate CannonGroup() {
    return MakeGroupTemplate(
        "CannonGroup", "cannon", [shots = CannonShots{}](reef::GameObject&, reef::Transform& units) {
            BuildCannon(units.owner().engine().CreateObject("Cannon", &units), shots, false);
        });
}

GroupTemplate BombGroup() {
    return MakeGroupTemplate(
        "BombGroup", "bomb", [bombs = BombTemplate()](reef::GameObject&, reef::Transform& units) {
            BuildFactory(units.owner().engine().CreateObject("BombFactory", &units), bombs);
        });
}

}  // namespace tidekeep
