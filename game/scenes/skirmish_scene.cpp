#include "game/scenes/skirmish_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/slider.h"
#include "game/cursor/fire_drill.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_starter.h"
#include "game/cursor/fire_wall.h"
#include "game/cursor/flickable.h"
#include "game/presentation/destroyer.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/sorting_order.h"
#include "game/presentation/sorting_ordereffect.h"
#include "game/presentation/splat.h"
#include "game/presentation/splat_manager.h"
#include "game/presentation/world_health_bar.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/layers.h"
#include "game/units/castle_patrol_spot.h"
#include "game/units/flags.h"
#include "game/units/move_character.h"
#include "game/units/patrol.h"
#include "game/units/patrol_two.h"
#include "game/units/red_goblin_band.h"
#include "game/units/remove_when_empty.h"
#include "game/units/set_moveforward.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;

// ================================================================================================
// Tuning: every template's values, in one place.
// ================================================================================================

/// Draw orders of what lies flat on the sea floor, under everything that stands (standing things sort by
/// height through SortingOrder: y x -100, so -500 at the top of the view to 500 at the bottom).
constexpr int kSplatOrder = -800;
constexpr int kPathOrder = -760;
constexpr int kRingOrder = -720;
/// Health bars float over everything on the field.
constexpr int kBarOrder = 900;

struct FishTuning {
    float health;
    float damage;
    float size;    // world units across
    float radius;  // trigger circle
};

struct BandTuning {
    const char* name;
    int fish;
    float speed;  // world units per second
    FishTuning each;
};

// Small fast bands and big slow ones.
constexpr BandTuning kBands[] = {
    {"MinnowBand", 1, 1.25f, {2.0f, 1.0f, 0.75f, 0.32f}},
    {"ShoalBand", 2, 0.95f, {3.0f, 1.0f, 0.85f, 0.35f}},
    {"SwarmBand", 3, 0.75f, {4.0f, 1.0f, 0.9f, 0.36f}},
};
/// Where the fish of a band ride, relative to the band (the leader first).
constexpr Vec2 kBandFormation[] = {{0.0f, 0.0f}, {0.5f, 0.38f}, {0.5f, -0.38f}};
/// The looks a fish is drawn from.
constexpr const char* kFishLooks[] = {"fish_1", "fish_2", "fish_3", "fish_4", "fish_5", "fish_6"};
constexpr const char* kSplatLooks[] = {"splat_1", "splat_2", "splat_3"};

struct DefenderTuning {
    const char* name;
    const char* sprite;
    float health;
    float damage;
    float attackDelay;  // seconds
    float speed;        // world units per second along its patrol
    float size;         // world units across
    float radius;       // trigger circle
    float ringSize;     // world units across the ring under its group; the pointer picks within half of it
};

constexpr DefenderTuning kNet{"Net", "net", 70.0f, 2.0f, 0.5f, 1.8f, 1.2f, 0.5f, 1.35f};
constexpr DefenderTuning kThunderNet{"ThunderNet", "thunder_net", 100.0f, 3.0f, 0.7f,
                                     1.3f,         1.3f,          0.65f,  1.6f};
constexpr DefenderTuning kTower{"RayTower", "ray_tower", 80.0f, 2.0f, 0.4f, 1.6f, 1.25f, 0.55f, 1.45f};
constexpr DefenderTuning kPrincess{"Princess", "princess", 20.0f, 1.0f, 1.0f, 0.6f, 0.95f, 0.4f, 1.2f};
/// A standing figure's picture sways this many degrees either way as it swims.
constexpr float kStandingSwayDegrees = 2.5f;

/// The princess's health bar, floating over her group (world units).
struct HealthBarTuning {
    float width;
    float above;
    float backHeight;
    float fillHeight;
};
constexpr HealthBarTuning kPrincessBar{0.9f, 0.72f, 0.16f, 0.14f};

/// The net's three flags, in front of the castle across the swarms' road; each flag's picture stands a
/// little up and right of its pole's foot.
constexpr Vec3 kFlagSpots[] = {{-2.8f, 2.4f, 0}, {0.6f, -0.3f, 0}, {-2.8f, -3.0f, 0}};
constexpr Vec3 kFlagLookOffset{0.12f, 0.3f, 0};
constexpr float kFlagSize = 0.7f;
/// The lines of the net's triangle: width in world units and colour.
constexpr float kPathWidth = 0.06f;
constexpr Color kPathColor = Color::Hex(0xFFE9A8, 0.55f);
/// The tower's two ends, across the road nearer the spawn points.
constexpr Vec3 kTowerSpots[] = {{3.2f, 3.0f, 0}, {3.2f, -3.2f, 0}};
/// The thunder net's circle round the castle: radius and number of waypoints.
constexpr float kCastleCircleRadius = 2.7f;
constexpr int kCastleCirclePoints = 10;
/// The princess wanders in the lower left corner, beside the castle, off the swarms' road.
constexpr float kPrincessMinX = -9.3f, kPrincessMaxX = -7.8f, kPrincessMinY = -3.9f, kPrincessMaxY = -2.6f;
/// Flames that rise from a circle: its radius (world units), particles per second, top size (world units).
struct FlameTuning {
    float radius;
    float rate;
    float size;
};

/// The fire source on the field: where, its trigger circle, its picture's size (world units) and flames.
struct FireSourceTuning {
    Vec3 at;
    float radius;
    float size;
    FlameTuning flames;
};
constexpr FireSourceTuning kFireSource{{-4.3f, 3.0f, 0}, 0.6f, 1.1f, {0.4f, 35.0f, 0.3f}};

/// A fire wall: its trigger circle, its picture's size (world units) and flames.
struct FireWallTuning {
    float radius;
    float size;
    FlameTuning flames;
};
constexpr FireWallTuning kFireWall{0.6f, 1.3f, {0.55f, 45.0f, 0.3f}};

/// The fire on a burning unit: the flame picture stands `above` its point (world units).
struct UnitOnFireTuning {
    float above;
    float size;
    FlameTuning flames;
};
constexpr UnitOnFireTuning kUnitOnFire{0.15f, 0.6f, {0.25f, 30.0f, 0.22f}};

/// The cursor tool is not built yet; until it is, a drill lays a wall ahead of a band now and then.
struct DrillTuning {
    float firstWallSeconds;  // after the start
    float everySeconds;      // between walls
    float leadDistance;      // world units ahead of the band
    float onTheWayX;         // bands right of this x are still on their way
};
constexpr DrillTuning kDrill{12.0f, 9.0f, 1.4f, -1.0f};

/// The pop where a unit dies: it grows from `size` to `grownScale` times that over `seconds`, then goes.
struct PopTuning {
    float size;
    float grownScale;
    float seconds;
};
constexpr PopTuning kFishPop{0.9f, 1.5f, 0.45f};
/// Where a band reaches the castle and vanishes: a picture `size` world units across for `seconds`.
struct CrashTuning {
    float size;
    float seconds;
};
constexpr CrashTuning kBandCrash{1.6f, 0.6f};
/// The splat a dying unit leaves on the floor: its size, how opaque, and how long it stays (seconds).
struct SplatTuning {
    float size;
    float alpha;
    float seconds;
};
constexpr SplatTuning kSplat{0.9f, 0.85f, 8.0f};
/// The pickups the resource spawner puts out: picture size (world units), how fast their look swims, and
/// how long one waits to be picked up (seconds).
struct PickupTuning {
    const char* name;
    const char* sprite;
    float size;
    float swimSpeed;
    float seconds;
};
constexpr PickupTuning kGem{"Gem", "gem", 0.7f, 0.6f, 30.0f};
constexpr PickupTuning kShell{"Shell", "shell", 0.7f, 0.6f, 30.0f};

/// Battle values that differ from the common battle's.
BattleTuning SkirmishBattle() {
    BattleTuning t;
    t.startMana = 1;  // the battle starts in its first frame
    t.castleHealth = 150.0f;
    return t;
}

// ================================================================================================
// Scene helpers
// ================================================================================================

using art::AddSprite;
using art::Art;
using art::Square;

/// Flames that rise whichever way their object is turned.
reef::ParticleEmitter& Flames(reef::GameObject& obj, const FlameTuning& t) {
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.shape = reef::ParticleShape::Circle;
    p.radius = t.radius;
    p.rateOverTime = t.rate;
    p.startLifetime = {0.35f, 0.7f};
    p.startSpeed = {0.1f, 0.35f};
    p.startSize = {t.size * 0.6f, t.size};
    p.endSizeMultiplier = 0.2f;
    p.startColor = Color::Hex(0xFFC340, 0.95f);
    p.endColor = Color::Hex(0xFF4A1C, 0.0f);
    p.gravity = -1.6f;
    p.sprite = Art(obj.engine(), "dot");
    return p;
}

/// A standing picture on its own child object, sorted by the height of `unit` (the unit's collider
/// object keeps no sprite, so that the pointer finds its group's collider).
reef::SpriteRenderer& StandingLook(reef::GameObject& unit, const char* sprite, float size,
                                   reef::Transform* lookParent = nullptr) {
    reef::GameObject& look = unit.engine().CreateObject("Look", lookParent ? lookParent : &unit.transform());
    reef::SpriteRenderer& sr = AddSprite(look, sprite, {.size = Square(size)});
    look.Add<reef::Animator>();
    look.Add<reef::SwimCycle>().swayDegrees = kStandingSwayDegrees;
    unit.Add<SortingOrder>().SetSpriteRender(sr);
    return sr;
}

// ================================================================================================
// Effects
// ================================================================================================

reef::Template FishPop() {
    return reef::MakeTemplate("FishPop", [](reef::GameObject& root) {
        const PopTuning& t = kFishPop;
        reef::SpriteRenderer& sr = AddSprite(root, "explosion", {.size = Square(t.size)});
        root.Add<SortingOrder>().SetSpriteRender(sr);
        root.engine().tweens().ScaleTo(root.transform(), {t.grownScale, t.grownScale, t.grownScale},
                                       t.seconds);
        root.Add<Destroyer>().lifeTime = t.seconds;
    });
}

reef::Template BandCrash() {
    return reef::MakeTemplate("BandCrash", [](reef::GameObject& root) {
        reef::SpriteRenderer& sr = AddSprite(root, "explosion", {.size = Square(kBandCrash.size)});
        root.Add<SortingOrder>().SetSpriteRender(sr);
        root.Add<Destroyer>().lifeTime = kBandCrash.seconds;
    });
}

reef::Template SplatLook(const char* sprite) {
    return reef::MakeTemplate(sprite, [sprite](reef::GameObject& root) {
        AddSprite(root, sprite,
                  {.size = Square(kSplat.size),
                   .sortOrder = kSplatOrder,
                   .color = Color::White().WithAlpha(kSplat.alpha)});
        root.Add<reef::Animator>();
    });
}

reef::Template SplatTemplate() {
    std::vector<reef::Template> looks;
    for (const char* s : kSplatLooks) looks.push_back(SplatLook(s));
    return reef::MakeTemplate("Splat", [looks](reef::GameObject& root) {
        root.Add<Splat>();
        auto& visuals = root.Add<RandomVisuals>();
        visuals.isRandomSprite = true;
        visuals.sprites = looks;
        root.Add<Destroyer>().lifeTime = kSplat.seconds;
    });
}

reef::Template UnitOnFire() {
    return reef::MakeTemplate("UnitOnFire", [](reef::GameObject& root) {
        const UnitOnFireTuning& t = kUnitOnFire;
        reef::GameObject& sprite = root.engine().CreateObject("Flame", &root.transform());
        sprite.transform().SetLocalPosition({0, t.above, 0});
        reef::SpriteRenderer& sr = AddSprite(sprite, "fire", {.size = Square(t.size)});
        reef::ParticleEmitter& flames = Flames(root, t.flames);
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = {&flames, &sr};
    });
}

reef::Template FireWallTemplate() {
    return reef::MakeTemplate("FireWall", [](reef::GameObject& root) {
        const FireWallTuning& t = kFireWall;
        root.SetLayer(layers::kFire);
        auto& collider = root.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(t.radius);
        FireWall& wall = root.Add<FireWall>();
        reef::SpriteRenderer& sr = AddSprite(root, "fire", {.size = Square(t.size)});
        reef::ParticleEmitter& flames = Flames(root, t.flames);
        wall._particles = {&flames};
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = {&sr, &flames};
    });
}

// ================================================================================================
// Enemies
// ================================================================================================

reef::Template FishLook(const char* sprite, float size) {
    return reef::MakeTemplate(sprite, [sprite, size](reef::GameObject& root) {
        reef::SpriteRenderer& sr = AddSprite(root, sprite, {.size = Square(size)});
        sr.SetFlipX(true);  // the art faces left; a unit at rest faces right, its heading's zero
        root.Add<reef::Animator>();
        root.Add<reef::SwimCycle>();
    });
}

void BuildFish(reef::GameObject& band, const FishTuning& t, Vec2 at, const std::vector<reef::Template>& looks,
               const reef::Template& pop) {
    reef::Engine& e = band.engine();
    reef::GameObject& fish = e.CreateObject("Fish", &band.transform());
    fish.SetTag("Enemy");
    fish.SetLayer(layers::kEnemy);
    fish.transform().SetLocalPosition({at.x, at.y, 0});
    auto& collider = fish.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    UnitBehaviour& unit = fish.Add<UnitBehaviour>();
    unit.isEnemy = true;
    unit.health = t.health;
    unit.damage = t.damage;
    unit.deathEffect = pop;
    unit._yellingClip = e.clips().Get("sfx_yell");
    fish.Add<SetMoveforward>();
    fish.Add<Flickable>();
    fish.Add<SortingOrder>();
    auto& visuals = fish.Add<RandomVisuals>();
    visuals.isRandomSprite = true;
    visuals.sprites = looks;
}

reef::Template BandTemplate(const BandTuning& t, const reef::Template& pop, const reef::Template& crash) {
    std::vector<reef::Template> looks;
    for (const char* s : kFishLooks) looks.push_back(FishLook(s, t.each.size));
    return reef::MakeTemplate(t.name, [t, looks, pop, crash](reef::GameObject& root) {
        RedGoblinBand& band = root.Add<RedGoblinBand>();
        band.speed = t.speed;
        band.deathEffect = crash;
        for (int i = 0; i < t.fish; ++i) BuildFish(root, t.each, kBandFormation[i], looks, pop);
    });
}

// ================================================================================================
// The player's side
// ================================================================================================

/// A group the pointer can pick up: a ring under it and, made after its units so that the pointer finds
/// it first, the group's own collider.
MoveCharacter& MakeCarriable(reef::GameObject& group, float ringSize, bool isPrincess) {
    reef::Engine& e = group.engine();
    reef::GameObject& ring = e.CreateObject("Ring", &group.transform());
    reef::SpriteRenderer& sr =
        AddSprite(ring, "ring_idle", {.size = Square(ringSize), .sortOrder = kRingOrder});
    auto& pick = group.Add<reef::CircleCollider2D>();
    pick.SetRadius(ringSize * 0.5f);
    MoveCharacter& mover = group.Add<MoveCharacter>();
    mover.isPrincess = isPrincess;
    mover._isFriendly = true;
    mover._circleSprite = &sr;
    mover._sprites = {Art(e, "ring_idle"), Art(e, "ring_hover")};
    group.Add<RemoveWhenEmpty>();
    return mover;
}

/// A fighter's picture turns with it; the princess's stays upright beside her on the group, and she cannot
/// be flicked (a flick would end the battle).
enum class DefenderKind { Fighter, Princess };

UnitBehaviour& MakeDefender(reef::GameObject& group, const DefenderTuning& t, const reef::Template& pop,
                            DefenderKind kind = DefenderKind::Fighter) {
    reef::Engine& e = group.engine();
    reef::GameObject& obj = e.CreateObject(t.name, &group.transform());
    obj.SetLayer(layers::kPlayer);
    auto& collider = obj.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    UnitBehaviour& unit = obj.Add<UnitBehaviour>();
    unit.isEnemy = false;
    unit.health = t.health;
    unit.damage = t.damage;
    unit.attackDelay = t.attackDelay;
    unit.deathEffect = pop;
    unit._yellingClip = e.clips().Get("sfx_yell");
    if (kind == DefenderKind::Fighter) {
        obj.Add<Flickable>();
        StandingLook(obj, t.sprite, t.size);
    } else {
        StandingLook(obj, t.sprite, t.size, &group.transform());
    }
    return unit;
}

/// A health bar floating over `group`, showing `unit`'s health: a dark back and a fill, both drawn from
/// their left edge.
void AddHealthBar(reef::GameObject& group, UnitBehaviour& unit, const HealthBarTuning& t) {
    reef::Engine& e = group.engine();
    reef::GameObject& bar = e.CreateObject("HealthBar", &group.transform());
    bar.transform().SetLocalPosition({0, t.above, 0});
    reef::GameObject& backObj = e.CreateObject("Back", &bar.transform());
    backObj.transform().SetLocalPosition({-t.width * 0.5f, 0, 0});
    AddSprite(backObj, "bar_back", {.size = Vec2{t.width, t.backHeight}, .sortOrder = kBarOrder});
    reef::GameObject& fillObj = e.CreateObject("Fill", &bar.transform());
    fillObj.transform().SetLocalPosition({-t.width * 0.5f, 0, 0});
    reef::SpriteRenderer& fill = AddSprite(fillObj, "bar_fill", {.sortOrder = kBarOrder + 1});
    auto& slider = bar.Add<reef::Slider>();
    slider.interactive = false;
    auto& view = bar.Add<WorldHealthBar>();
    view.slider = &slider;
    view.fill = &fill;
    view.width = t.width;
    view.height = t.fillHeight;
    unit.healthbar = &slider;
}

reef::Transform& Marker(reef::Engine& e, reef::Transform& parent, const std::string& name, Vec3 at) {
    reef::GameObject& obj = e.CreateObject(name, &parent);
    obj.transform().SetPosition(at);
    return obj.transform();
}

reef::LineRenderer& PathLine(reef::Engine& e, reef::Transform& parent, const std::string& name) {
    auto& line = e.CreateObject(name, &parent).Add<reef::LineRenderer>();
    line.SetPointCount(2);
    line.startWidth = line.endWidth = kPathWidth;
    line.startColor = line.endColor = kPathColor;
    line.SetSortOrder(kPathOrder);
    return line;
}

/// The net: it loops between three flags, with the lines of its triangle drawn between them.
void BuildNet(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    std::array<reef::Transform*, 3> flags{};
    for (size_t i = 0; i < flags.size(); ++i) {
        flags[i] = &Marker(e, field, "Flag" + std::to_string(i + 1), kFlagSpots[i]);
        reef::GameObject& flag = flags[i]->owner();
        reef::GameObject& look = e.CreateObject("Look", &flag.transform());
        look.transform().SetLocalPosition(kFlagLookOffset);
        flag.Add<SortingOrder>().SetSpriteRender(AddSprite(look, "flag", {.size = Square(kFlagSize)}));
    }

    reef::GameObject& group = e.CreateObject("NetGroup", &field);
    group.transform().SetPosition(kFlagSpots[0]);
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kNet.speed;
    for (reef::Transform* f : flags) patrol.patrolSpots.push_back(f);
    auto& lines = group.Add<Flags>();
    lines.flagOne = flags[0];
    lines.flagTwo = flags[1];
    lines.flagThree = flags[2];
    lines.lineOne = &PathLine(e, field, "NetLineOne");
    lines.lineTwo = &PathLine(e, field, "NetLineTwo");
    lines.lineThree = &PathLine(e, field, "NetLineThree");
    MakeDefender(group, kNet, pop);
    MakeCarriable(group, kNet.ringSize, false);
}

/// The thunder net: it circles a spot that puts itself on the castle.
void BuildThunderNet(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    reef::GameObject& spot = e.CreateObject("CastleSpot", &field);
    spot.Add<CastlePatrolSpot>();

    reef::GameObject& group = e.CreateObject("ThunderNetGroup", &field);
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kThunderNet.speed;
    // Counter-clockwise from the castle's right; the waypoints ride on the spot.
    for (int i = 0; i < kCastleCirclePoints; ++i) {
        const float a = 2.0f * reef::kPi * static_cast<float>(i) / kCastleCirclePoints;
        const Vec3 local{std::cos(a) * kCastleCircleRadius, std::sin(a) * kCastleCircleRadius, 0};
        reef::Transform& w = Marker(e, spot.transform(), "Waypoint" + std::to_string(i + 1), local);
        w.SetLocalPosition(local);
        patrol.patrolSpots.push_back(&w);
    }
    group.transform().SetPosition({field::kCastleX + kCastleCircleRadius, field::kCastleY, 0});
    MakeDefender(group, kThunderNet, pop);
    MakeCarriable(group, kThunderNet.ringSize, false);
}

/// The ray tower: it runs between two points across the road.
void BuildTower(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    reef::GameObject& group = e.CreateObject("RayTowerGroup", &field);
    group.transform().SetPosition(kTowerSpots[0]);
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kTower.speed;
    for (size_t i = 0; i < std::size(kTowerSpots); ++i)
        patrol.patrolSpots.push_back(&Marker(e, field, "TowerEnd" + std::to_string(i + 1), kTowerSpots[i]));
    MakeDefender(group, kTower, pop);
    MakeCarriable(group, kTower.ringSize, false);
}

/// The princess: she wanders in her corner with her health bar; her death ends the battle.
void BuildPrincess(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    reef::GameObject& group = e.CreateObject("PrincessGroup", &field);
    group.transform().SetPosition(
        {(kPrincessMinX + kPrincessMaxX) * 0.5f, (kPrincessMinY + kPrincessMaxY) * 0.5f, 0});
    auto& wander = group.Add<PatrolTwo>();
    wander.speed = kPrincess.speed;
    wander.minX = kPrincessMinX;
    wander.maxX = kPrincessMaxX;
    wander.minY = kPrincessMinY;
    wander.maxY = kPrincessMaxY;
    UnitBehaviour& princess = MakeDefender(group, kPrincess, pop, DefenderKind::Princess);
    princess.isPrincess = true;
    princess.owner().SetTag("Princess");
    princess.owner().Add<SetMoveforward>();
    AddHealthBar(group, princess, kPrincessBar);
    MakeCarriable(group, kPrincess.ringSize, true);
}

/// The fire source where the cursor catches fire.
void BuildFireSource(reef::Engine& e, reef::Transform& field) {
    const FireSourceTuning& t = kFireSource;
    reef::GameObject& src = e.CreateObject("FireSource", &field);
    src.transform().SetPosition(t.at);
    src.SetLayer(layers::kFire);
    auto& collider = src.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    src.Add<FireStarter>();
    reef::GameObject& look = e.CreateObject("Look", &src.transform());
    reef::SpriteRenderer& sr = AddSprite(look, "fire", {.size = Square(t.size)});
    reef::ParticleEmitter& flames = Flames(look, t.flames);
    auto& order = src.Add<SortingOrdereffect>();
    order.isSet = true;
    order.sprite = {&sr, &flames};
}

// ================================================================================================
// Pickups of the resource spawner
// ================================================================================================

reef::Template Pickup(const PickupTuning& t) {
    return reef::MakeTemplate(t.name, [t](reef::GameObject& root) {
        root.SetLayer(layers::kPickup);
        reef::GameObject& look = root.engine().CreateObject("Look", &root.transform());
        reef::SpriteRenderer& sr = AddSprite(look, t.sprite, {.size = Square(t.size)});
        look.Add<reef::Animator>().SetSpeed(t.swimSpeed);
        look.Add<reef::SwimCycle>();
        root.Add<SortingOrder>().SetSpriteRender(sr);
        root.Add<Destroyer>().lifeTime = t.seconds;
    });
}

// ================================================================================================
// The scene
// ================================================================================================

void BuildSkirmish(reef::Engine& engine) {
    const reef::Template pop = FishPop();
    const reef::Template crash = BandCrash();

    BattleContent content;
    for (const BandTuning& t : kBands) content.enemies.push_back(BandTemplate(t, pop, crash));
    content.resources = {Pickup(kGem)};
    content.interactions = {Pickup(kShell)};
    const BattleRefs refs = BuildBattle(engine, SkirmishBattle(), content);
    reef::Transform& field = *refs.field;

    reef::GameObject& splats = engine.CreateObject("SplatManager", &field);
    splats.Add<SplatManager>()._splatPrefab = SplatTemplate();

    reef::GameObject& fire = engine.CreateObject("FireManager", &field);
    FireManager& fireManager = fire.Add<FireManager>();
    fireManager._unitOnFirePrefab = UnitOnFire();
    fireManager._fireWallPrefab = FireWallTemplate();
    auto& burnLoop = fire.Add<reef::AudioSource>();
    burnLoop.SetClip(engine.clips().Get("sfx_burn_loop"));
    burnLoop.SetLoop(true);
    burnLoop.SetVolume(0.0f);
    fireManager._burnLoopSource = &burnLoop;
    FireDrill& drill = fire.Add<FireDrill>();
    drill.firstWallSeconds = kDrill.firstWallSeconds;
    drill.everySeconds = kDrill.everySeconds;
    drill.leadDistance = kDrill.leadDistance;
    drill.onTheWayX = kDrill.onTheWayX;
    drill.castleAt = {field::kCastleX, field::kCastleY};

    BuildFireSource(engine, field);
    BuildNet(engine, field, pop);
    BuildThunderNet(engine, field, pop);
    BuildTower(engine, field, pop);
    BuildPrincess(engine, field, pop);
}

}  // namespace

void RegisterSkirmishScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kSkirmishScene), BuildSkirmish);
}

}  // namespace tidekeep
