#include "game/scenes/battle_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/sorting_ordereffect.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/battle_field_place.h"
#include "game/scenes/battle_kit.h"
#include "game/scenes/card_groups.h"
#include "game/scenes/cursor_assembly.h"
#include "game/scenes/field_kit.h"
#include "game/scenes/ordnance_assembly.h"
#include "game/units/red_goblin_band.h"
#include "game/units/remove_when_empty.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {
namespace {

using art::AddSprite;
using art::Art;
using art::Square;
using reef::Color;
using reef::Vec2;
using reef::Vec3;

// ================================================================================================
// Tuning: one table per kind of thing, in one place.
// ================================================================================================

/// The battle's numbers for the common objects.
BattleTuning MakeBattleTuning() {
    BattleTuning t;
    t.startGold = 150;
    t.startMana = 0;  // the battle waits for its first mana: a converter on a gem
    t.castleHealth = 240.0f;
    t.incomeSeconds = 4.0f;
    t.goldIncome = 15;
    t.manaIncome = 10;
    t.waveDelay = 10.0f;
    t.resourceDifficultyMode = true;
    t.resourceEasy = 12.0f;
    t.resourceHard = 6.0f;
    t.resourceTimeToMax = 300.0f;
    return t;
}

// The fish. Crowds of minnows come fast and fall to anything, and a cold flick throws a whole crowd;
// crabs are too heavy to throw and take several hits; whales swim slowly, take a long fight and hit the
// castle hard.
// From the middle waves on the bands grow, so that a battle always ends: by the twentieth wave a
// school is more than twice what it was.
constexpr FishKind kFishKinds[] = {
    // name          sprite     n  speed  health damage delay size   radius flick  ring   grow  every max
    {"MinnowSchool", "fish_1", 5, 1.45f, 1.0f, 1.0f, 1.0f, 0.62f, 0.24f, true, 0.66f, 6, 2, 12},
    {"CrabPair", "crab", 2, 0.75f, 6.0f, 2.0f, 1.0f, 0.85f, 0.36f, false, 0.9f, 7, 3, 6},
    {"Whale", "whale", 1, 0.45f, 16.0f, 4.0f, 1.0f, 1.7f, 0.8f, false, 1.6f, 9, 5, 3},
};

/// Where the fish of a band ride round their leader, in units of the fish's size (the leader first, the
/// school trailing behind it towards the sea it came from).
constexpr Vec2 kFormation[kMaxBandFish] = {{0.0f, 0.0f}, {0.85f, 0.7f}, {0.85f, -0.7f}, {1.7f, 0.0f},
                                           {1.6f, 1.3f}, {1.6f, -1.3f}, {2.5f, 0.7f},   {2.5f, -0.7f},
                                           {3.3f, 0.0f}, {3.3f, 1.4f},  {3.3f, -1.4f},  {4.1f, 0.7f}};

/// The ring under every fish: red, so that friend and foe are told apart at a glance.
constexpr const char* kFoeRing = "ring_foe";

/// The glow round a fire: its size (world units) and colour.
struct GlowLook {
    float size;
    Color color;
};

/// A torch by the castle: a brazier with a tall flame and a warm glow round it, where the cursor catches
/// fire. Unlike a fire wall (a patch of flames on the sand) it stands on a bowl and never goes out. The
/// north one keeps clear of the gold bonus button at the top left, so that a finger fetching fire never
/// presses it.
struct TorchTuning {
    const char* name;
    Vec3 at;
};
constexpr TorchTuning kTorches[] = {{"TorchNorth", {-4.3f, 2.55f, 0}}, {"TorchSouth", {-5.3f, -2.75f, 0}}};
struct FireSourceLook {
    float radius;      // the trigger circle, world units
    float bowlSize;    // the brazier or the wreck, world units across
    Vec3 flameOffset;  // where its flames rise, from its point
    kit::FlameTuning flames;
    GlowLook glow;
};
constexpr FireSourceLook kTorchLook{
    0.55f, 1.0f, {0.12f, 0.32f, 0}, {0.14f, 42.0f, 0.4f}, {2.2f, Color::Hex(0xFFB347, 0.55f)}};

/// A burning wreck on the field: a sunken boat, dark and tilted, with low flames and black smoke.
struct WreckTuning {
    const char* name;
    Vec3 at;
    float tiltDegrees;
};
constexpr WreckTuning kWrecks[] = {{"WreckNorth", {0.2f, 2.9f, 0}, -18.0f},
                                   {"WreckSouth", {1.6f, -2.2f, 0}, 14.0f}};
constexpr FireSourceLook kWreckLook{
    0.65f, 1.3f, {0.05f, 0.1f, 0}, {0.45f, 40.0f, 0.34f}, {2.3f, Color::Hex(0xFF7A3D, 0.45f)}};
constexpr Color kWreckTint = Color::Hex(0x8A7A70);
/// The smoke over a wreck: particles per second, their top size (world units) and colours.
struct SmokeLook {
    float rate;
    float size;
    Color from, to;
};
constexpr SmokeLook kWreckSmoke{7.0f, 0.7f, Color::Hex(0x2E2A2A, 0.55f), Color::Hex(0x4A4A52, 0.0f)};

/// The princess wanders in the lower left corner behind the castle, off the fish's road, with her health
/// bar floating over her group (world units).
constexpr kit::PrincessPlace kPrincessPlace{-9.3f, -7.8f, -3.9f, -2.6f, {0.9f, 0.72f, 0.16f, 0.14f}};

/// How far from the middle (world units, up or down) the fish come out of the deep water.
constexpr float kSpawnReachY = 2.9f;

/// What the resource spawner drops keeps this far (world units) from what it dropped before.
constexpr float kDropClearance = 1.3f;

/// Fire sources draw in the middle of the field's standing things, by height like them.
constexpr int kGlowOrder = kit::kRingOrder - 2;

// ================================================================================================
// The fish
// ================================================================================================

reef::Template BandTemplate(const FishKind& kind, const reef::Template& pop, const reef::Template& crash) {
    const TemplateList looks{kit::FishLook(kind.sprite, kind.size)};
    return reef::MakeTemplate(kind.name, [kind, looks, pop, crash](reef::GameObject& root) {
        RedGoblinBand& band = root.Add<RedGoblinBand>();
        band.speed = kind.speed;
        band.deathEffect = crash;
        // A band whose fish are all beaten, burning or thrown is gone: it must not march on, empty, and
        // crash on the castle as if it had reached it.
        root.Add<RemoveWhenEmpty>();
        // The wave spawner counts the wave begun before it sends the wave's bands.
        const int wave = WaveSpawner::Instance ? std::max(1, WaveSpawner::Instance->WaveNum()) : 1;
        const int n = BandSize(kind, wave);
        const kit::FishStats stats{kind.health, kind.damage, kind.attackDelay, kind.radius, kind.flickable};
        for (int i = 0; i < n; ++i) {
            reef::GameObject& fish = kit::BuildFish(root, stats, kFormation[i] * kind.size, looks, pop);
            // The ring is drawn by the fish itself, under its look: the look sways with the swim cycle, the
            // ring stays flat on the ground.
            AddSprite(fish, kFoeRing,
                      {.size = Square(kind.ringSize), .sortOrder = kit::kRingOrder, .underfoot = true});
        }
    });
}

// ================================================================================================
// Fire sources
// ================================================================================================

/// What every fire source has: the trigger the cursor catches fire in, its picture, flames and glow (and,
/// for a wreck, smoke).
reef::GameObject& FireSource(reef::Engine& e, reef::Transform& field, const std::string& name, Vec3 at,
                             const FireSourceLook& look, const char* sprite, Color tint, float tilt,
                             bool smoky) {
    reef::GameObject& src = kit::FireSourceTrigger(e, field, name, at, look.radius);

    reef::GameObject& glow = e.CreateObject("Glow", &src.transform());
    AddSprite(glow, "light",
              {.size = Square(look.glow.size), .sortOrder = kGlowOrder, .color = look.glow.color});
    reef::GameObject& body = e.CreateObject("Look", &src.transform());
    body.transform().SetLocalRotation(reef::Quat::FromZ(tilt));
    reef::SpriteRenderer& sr = AddSprite(body, sprite, {.size = Square(look.bowlSize), .color = tint});
    reef::GameObject& fire = e.CreateObject("Flames", &src.transform());
    fire.transform().SetLocalPosition(look.flameOffset);
    reef::ParticleEmitter& flames = kit::Flames(fire, look.flames);
    auto& order = src.Add<SortingOrdereffect>();
    order.isSet = true;
    order.sprite = {&sr, &flames};
    if (smoky) {
        reef::GameObject& smoke = e.CreateObject("Smoke", &src.transform());
        smoke.transform().SetLocalPosition(look.flameOffset + Vec3{0, 0.25f, 0});
        auto& p = smoke.Add<reef::ParticleEmitter>();
        p.shape = reef::ParticleShape::Circle;
        p.radius = look.flames.radius * 0.6f;
        p.rateOverTime = kWreckSmoke.rate;
        p.startLifetime = {1.4f, 2.4f};
        p.startSpeed = {0.15f, 0.35f};
        p.startSize = {kWreckSmoke.size * 0.5f, kWreckSmoke.size};
        p.endSizeMultiplier = 2.2f;
        p.startColor = kWreckSmoke.from;
        p.endColor = kWreckSmoke.to;
        p.gravity = -0.5f;
        p.sprite = Art(e, "dot");
        order.sprite.push_back(&p);
    }
    return src;
}

void BuildTorch(reef::Engine& e, reef::Transform& field, const TorchTuning& t) {
    FireSource(e, field, t.name, t.at, kTorchLook, "brazier", Color::White(), 0.0f, false);
}

void BuildWreck(reef::Engine& e, reef::Transform& field, const WreckTuning& t) {
    FireSource(e, field, t.name, t.at, kWreckLook, "wreck", kWreckTint, t.tiltDegrees, true);
}

// ================================================================================================
// The scene
// ================================================================================================

/// `inner` with a FieldPlace: what the resource spawner drops never piles up on its few places.
reef::Template Placed(const reef::Template& inner, bool onlyOnItsPlace) {
    return reef::MakeTemplate(inner->name, [inner, onlyOnItsPlace](reef::GameObject& root) {
        inner->build(root);
        FieldPlace& place = root.Add<FieldPlace>();
        place.clearance = kDropClearance;
        place.onlyOnItsPlace = onlyOnItsPlace;
    });
}

void BuildBattleScene(reef::Engine& engine) {
    const reef::Template pop = kit::FishPop();
    const reef::Template crash = kit::BandCrashTemplate();

    BattleContent content;
    for (const FishKind& kind : kFishKinds) content.enemies.push_back(BandTemplate(kind, pop, crash));
    // One gem a place: a gem that finds its place taken does not come.
    content.resources = {Placed(ResourceSpotTemplate(), true)};
    // From the second wave on, one a wave: a broken cannon for converters to mend, then a bomb factory;
    // each steps aside from what already stands on its place.
    content.interactions = {Placed(BrokenCannonTemplate(), false), Placed(BombFactoryTemplate(), false)};
    const BattleRefs refs = BuildBattle(engine, MakeBattleTuning(), content);
    reef::Transform& field = *refs.field;
    // A band grows to a school of twelve: the edge spawn points come in a little, so that no fish of it
    // swims in under the head-up display at the top or the card row's corner at the bottom.
    for (const reef::Ref<reef::Transform>& spot : refs.waves->spawnSpots) {
        const Vec3 at = spot->position();
        spot->SetPosition({at.x, std::clamp(at.y, -kSpawnReachY, kSpawnReachY), at.z});
    }

    kit::BuildSplatManager(engine, field);
    kit::BuildFireManager(engine, field);
    BuildCursorTool(engine, refs);

    for (const TorchTuning& t : kTorches) BuildTorch(engine, field, t);
    for (const WreckTuning& t : kWrecks) BuildWreck(engine, field, t);
    kit::BuildPrincess(engine, field, kit::FriendLoss(), kPrincessPlace);
}

}  // namespace

int BandSize(const FishKind& kind, int wave) {
    const int grown = wave < kind.growFrom ? 0 : 1 + (wave - kind.growFrom) / std::max(1, kind.growEvery);
    return std::clamp(kind.count + grown, 1, std::min(kind.maxCount, kMaxBandFish));
}

std::span<const FishKind> BattleFishKinds() {
    return kFishKinds;
}

BattleTuning BattleSceneTuning() {
    return MakeBattleTuning();
}

void RegisterBattleScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kBattleScene), BuildBattleScene);
}

}  // namespace tidekeep
