#include "game/scenes/skirmish_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/sorting_ordereffect.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/battle_kit.h"
#include "game/scenes/card_groups.h"
#include "game/scenes/cursor_assembly.h"
#include "game/scenes/field_kit.h"
#include "game/scenes/ordnance_assembly.h"
#include "game/units/castle_patrol_spot.h"
#include "game/units/move_character.h"
#include "game/units/patrol.h"
#include "game/units/red_goblin_band.h"
#include "game/units/remove_when_empty.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;

// ================================================================================================
// Tuning: every template's values, in one place.
// ================================================================================================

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
/// Seconds between a fish's hits while it fights.
constexpr float kFishAttackDelay = 1.0f;
/// The looks a fish is drawn from.
constexpr const char* kFishLooks[] = {"fish_1", "fish_2", "fish_3", "fish_4", "fish_5", "fish_6"};

/// The net's three flags, in front of the castle across the swarms' road.
constexpr Vec3 kFlagSpots[] = {{-2.8f, 2.4f, 0}, {0.6f, -0.3f, 0}, {-2.8f, -3.0f, 0}};
/// The tower's two ends, across the road nearer the spawn points.
constexpr Vec3 kTowerSpots[] = {{3.2f, 3.0f, 0}, {3.2f, -3.2f, 0}};
/// The princess wanders in the lower left corner, beside the castle, off the swarms' road, with her health
/// bar floating over her group (world units).
constexpr kit::PrincessPlace kPrincessPlace{-9.3f, -7.8f, -3.9f, -2.6f, {0.9f, 0.72f, 0.16f, 0.14f}};

/// The fire source on the field: where, its trigger circle, its picture's size (world units) and flames.
struct FireSourceTuning {
    Vec3 at;
    float radius;
    float size;
    kit::FlameTuning flames;
};
constexpr FireSourceTuning kFireSource{{-4.3f, 3.0f, 0}, 0.6f, 1.1f, {0.4f, 35.0f, 0.3f}};

/// A working cannon stands before the battle in front of the castle's gate, by the lower torch.
constexpr Vec3 kFieldCannon{-4.0f, -2.0f, 0};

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

// ================================================================================================
// Enemies
// ================================================================================================

reef::Template BandTemplate(const BandTuning& t, const reef::Template& pop, const reef::Template& crash) {
    std::vector<reef::Template> list;
    for (const char* s : kFishLooks) list.push_back(kit::FishLook(s, t.each.size));
    const TemplateList looks(std::move(list));  // one list for all the fish the template makes
    return reef::MakeTemplate(t.name, [t, looks, pop, crash](reef::GameObject& root) {
        RedGoblinBand& band = root.Add<RedGoblinBand>();
        band.speed = t.speed;
        band.deathEffect = crash;
        const kit::FishStats stats{t.each.health, t.each.damage, kFishAttackDelay, t.each.radius, true};
        for (int i = 0; i < t.fish; ++i) kit::BuildFish(root, stats, kBandFormation[i], looks, pop);
    });
}

// ================================================================================================
// The player's side
// ================================================================================================

/// The net: it loops between three flags, with the lines of its triangle drawn between them.
void BuildNet(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    std::array<reef::Transform*, 3> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = &kit::Flag(e, field, "Flag" + std::to_string(i + 1), kFlagSpots[i]);

    reef::GameObject& group = e.CreateObject("NetGroup", &field);
    group.transform().SetPosition(kFlagSpots[0]);
    kit::MakeNet(group, flags, field, "NetLine", pop);
}

/// The thunder net: it circles a spot that puts itself on the castle.
void BuildThunderNet(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    reef::GameObject& spot = e.CreateObject("CastleSpot", &field);
    spot.Add<CastlePatrolSpot>();

    reef::GameObject& group = e.CreateObject("ThunderNetGroup", &field);
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kit::kThunderNet.speed;
    kit::CircleWaypoints(e, spot.transform(), patrol);
    group.transform().SetPosition({field::kCastleX + kit::kCastleCircleRadius, field::kCastleY, 0});
    kit::MakeDefender(group, kit::kThunderNet, pop);
    kit::MakeCarriable(group, kit::kThunderNet.ringSize, false);
}

/// The ray tower: it runs between two points across the road.
void BuildTower(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    reef::GameObject& group = e.CreateObject("RayTowerGroup", &field);
    group.transform().SetPosition(kTowerSpots[0]);
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kit::kTower.speed;
    for (size_t i = 0; i < std::size(kTowerSpots); ++i)
        patrol.patrolSpots.push_back(
            &kit::Marker(e, field, "TowerEnd" + std::to_string(i + 1), kTowerSpots[i]));
    kit::MakeDefender(group, kit::kTower, pop);
    kit::MakeCarriable(group, kit::kTower.ringSize, false);
}

/// The princess: she wanders in her corner with her health bar; her death ends the battle.
void BuildPrincess(reef::Engine& e, reef::Transform& field, const reef::Template& pop) {
    kit::BuildPrincess(e, field, pop, kPrincessPlace);
}

/// The fire source where the cursor catches fire.
void BuildFireSource(reef::Engine& e, reef::Transform& field) {
    const FireSourceTuning& t = kFireSource;
    reef::GameObject& src = kit::FireSourceTrigger(e, field, "FireSource", t.at, t.radius);
    reef::GameObject& look = e.CreateObject("Look", &src.transform());
    reef::SpriteRenderer& sr = AddSprite(look, "fire", {.size = Square(t.size)});
    reef::ParticleEmitter& flames = kit::Flames(look, t.flames);
    auto& order = src.Add<SortingOrdereffect>();
    order.isSet = true;
    order.sprite = {&sr, &flames};
}

// ================================================================================================
// The scene
// ================================================================================================

void BuildSkirmish(reef::Engine& engine) {
    const reef::Template pop = kit::FishPop();
    const reef::Template crash = kit::BandCrashTemplate();

    BattleContent content;
    for (const BandTuning& t : kBands) content.enemies.push_back(BandTemplate(t, pop, crash));
    content.resources = {ResourceSpotTemplate()};
    // From the second wave on, one a wave: a broken cannon for villagers to mend, then a bomb factory.
    content.interactions = {BrokenCannonTemplate(), BombFactoryTemplate()};
    const BattleRefs refs = BuildBattle(engine, SkirmishBattle(), content);
    reef::Transform& field = *refs.field;

    kit::BuildSplatManager(engine, field);
    kit::BuildFireManager(engine, field);
    BuildCursorTool(engine, refs);
    engine.Instantiate(CannonTemplate(), kFieldCannon, reef::Quat::Identity(), &field);

    BuildFireSource(engine, field);
    const reef::Template loss = kit::FriendLoss();
    BuildNet(engine, field, loss);
    BuildThunderNet(engine, field, loss);
    BuildTower(engine, field, loss);
    BuildPrincess(engine, field, loss);
}

}  // namespace

void RegisterSkirmishScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kSkirmishScene), BuildSkirmish);
}

}  // namespace tidekeep
