/*
 * Assembles the whole battle in code: camera, sea floor, castle, spawners, sound, the GM, the
 * head-up display, the cards and the game over screen. BuildBattle runs the smaller builders in
 * order of need; each creates its objects, copies numbers from the tuning and hands pointers to
 * the components that will use them. The GM, the castle and the wave spawner are therefore made
 * before the display, whose builder writes its labels straight into them. References that point
 * backwards, such as the castle's health bar, are set once both ends exist. The result is a
 * BattleRefs through which the caller and the menu reach the parts.
 */
#include "game/scenes/battle_assembly.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/show_by_flag.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/feedback_sounds.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/battle/gm.h"
#include "game/cursor/fire_effect.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_controls.h"
#include "game/scenes/card_groups.h"
#include "game/scenes/card_row.h"
#include "game/scenes/layers.h"
#include "game/scenes/ui_kit.h"
#include "game/world/castle.h"
#include "game/world/ressource_spawner.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;
using ui::Place;

// The battle's palette.
constexpr Color kGold = Color::Hex(0xFFD34D);
constexpr Color kMana = Color::Hex(0x7FD8FF);
// The alpha of 0.82 is also the tooltip panel's upper limit when it fades in.
constexpr Color kPanel = Color::Hex(0x0E3558, 0.82f);

// ================================================================================================
// Where the common objects stand and how they look, template by template (the battle's numbers that a
// scene or a test changes are in BattleTuning).
// ================================================================================================

// Draw orders of things that do not move (moving ones sort by height).
constexpr int kBackgroundOrder = -1000;
// The base of a small stack: ambient bubbles at -900, the water's mood at -899, the torches' coral
// at -898 and their flames at -897.
constexpr int kFieldDecorOrder = -900;

/// The camera: it sees x -10..10 and y -5..5 world units.
constexpr float kCameraHalfHeight = 5.0f;
constexpr Color kSeaColor = Color::Hex(0x0B3D5C);
/// The sea floor's picture covers the whole view and a margin round it, so that the camera's shake
/// (reef::CameraShake::amplitude, 0.15) never shows its edge (world units).
constexpr Vec2 kSeaFloorSize{20.8f, 10.4f};
/// The calm bubbles rise from just under the bottom of the view.
constexpr Vec3 kAmbientBubblesAt{0, -5.2f, 0};

/// The castle: its picture and bubble overlays stand above its point; its fires burn on the tower and at
/// both sides of the gate (local positions in world units).
struct CastleLook {
    int sortOrder;  // behind the units that reach its walls
    Vec3 pictureOffset;
    Vec3 towerFire, gateFireLeft, gateFireRight;
};
// The order 40 is the base for the castle's parts: picture 40, bubble overlay 41, fires 42,
// falling smoke 43 and debris 44.
constexpr CastleLook kCastleLook{40, {0, 0.35f, 0}, {0.0f, 1.55f, 0}, {-0.95f, 0.35f, 0}, {0.95f, 0.35f, 0}};
/// The castle's damage stages: pictures castle_0..4 and overlays paopao_0..4.
constexpr int kCastleStages = 5;

/// A burst of particles: how many, their colour from birth to death, their top speed (world units per
/// second), top size (world units) and longest life (seconds).
struct BurstLook {
    int count;
    Color from, to;
    float speed, size, seconds;
};
constexpr BurstLook kFallSmoke{40, Color::Hex(0x6C7A89, 0.8f), Color::Hex(0x2C3E50, 0.0f), 1.4f, 0.7f, 2.0f};
constexpr BurstLook kExplosionDebris{70,  Color::Hex(0xFFE08A, 1.0f), Color::Hex(0xFF5A2A, 0.0f), 5.0f, 0.35f,
                                     1.2f};

/// The castle's explosion: a picture (world units across) over sparks, gone after `seconds`.
struct ExplosionLook {
    float size;
    int sortOrder;
    BurstLook sparks;
    float seconds;
};
// The 2 seconds have to outlast the sparks, which burst at once and live 1 second at most; a
// shorter time would cut them off.
constexpr ExplosionLook kExplosion{
    3.2f, 60, {50, Color::Hex(0xFFF2B0, 1.0f), Color::Hex(0xFF7A2A, 0.0f), 6.0f, 0.28f, 1.0f}, 2.0f};

/// The swarms come out of the deep water on the right.
constexpr Vec3 kEnemySpawnSpots[] = {{9.4f, 3.4f, 0}, {9.6f, 1.1f, 0}, {9.6f, -1.3f, 0}, {9.4f, -3.5f, 0}};
/// Resources appear between the castle and the swarms' road, where villagers can reach them.
constexpr Vec3 kResourceSpots[] = {
    {-2.5f, 3.0f, 0}, {-0.5f, -3.2f, 0}, {1.5f, 2.2f, 0}, {-3.2f, -1.8f, 0}, {3.0f, -2.4f, 0}};

/// The resource spots laid out before the battle, in front of the castle: the first thing a player can
/// do is put a villager on one.
constexpr Vec3 kFirstSpots[] = {{-3.9f, 1.4f, 0}, {-4.4f, -1.9f, 0}};

/// The water's mood over the whole floor: bubbles of a tint at a rate (particles per second).
struct WaterLook {
    Color tint;
    float rate;
};
// With lives of 3 to 5 seconds, 14 particles per second keep some 42 to 70 bubbles in the water,
// against 15 to 25 for the calm mood.
constexpr WaterLook kAttackWater{Color::Hex(0xFF8A8A, 0.5f), 14.0f};
constexpr WaterLook kSafeWater{Color::Hex(0xA8F0FF, 0.45f), 5.0f};
/// The water's bubbles rise from just under the bottom of the view.
constexpr float kWaterMoodY = -5.3f;

/// The torches on the coral in front of the castle: idle and active flame rates (particles per second),
/// and where the flame sits on the coral.
struct TorchPlace {
    const char* name;
    Vec3 at;
};
// Placed relative to the castle's x, so the torches follow if the castle is moved.
constexpr TorchPlace kTorches[] = {{"TorchUpper", {field::kCastleX + 2.4f, 2.6f, 0}},
                                   {"TorchLower", {field::kCastleX + 2.4f, -3.4f, 0}}};
// These replace the rate of 26 that Flame sets for the castle's fires.
constexpr float kTorchIdleRate = 8.0f;
constexpr float kTorchActiveRate = 40.0f;
constexpr Vec3 kTorchFlameOffset{0, 0.3f, 0};

/// The battle's music: the menu's until the battle starts, then by wave and by lull (the last of each
/// list repeating), and the lost battle's.
constexpr const char* kMenuMusic = "music_menu";
constexpr const char* kBattleStartMusic = "music_battle_start";
constexpr const char* kLoseMusic = "music_lose";
constexpr const char* kPlaceSound = "sfx_place";
/// The castle's sounds: a hit, an income tick, its explosion.
constexpr const char* kCastleHitSound = "sfx_hit";
constexpr const char* kIncomeSound = "sfx_coin";
constexpr const char* kExplosionSound = "sfx_explosion";
// The order is the order of play, as Clips keeps it.
constexpr const char* kWaveMusic[] = {"music_wave_1", "music_wave_2", "music_wave_3"};
constexpr const char* kLullMusic[] = {"music_lull_1", "music_lull_2"};

using art::AddSprite;
using art::Art;
using art::Square;

// --- camera and sea floor -------------------------------------------------------------------------

reef::Camera& BuildCamera(reef::Engine& engine) {
    reef::GameObject& obj = engine.CreateObject("MainCamera");
    obj.SetTag("MainCamera");
    // Stands 10 units off the plane z = 0 in which the builders here place the field's objects.
    obj.transform().SetPosition({0, 0, -10});
    auto& cam = obj.Add<reef::Camera>();
    cam.SetHalfHeight(kCameraHalfHeight);
    cam.SetBackgroundColor(kSeaColor);
    obj.Add<reef::Animator>();
    obj.Add<reef::CameraShake>();
    return cam;
}

void BuildSeaFloor(reef::Engine& engine, reef::Transform& field) {
    reef::GameObject& bg = engine.CreateObject("SeaFloor", &field);
    // The view is 20 by 10, so the picture reaches 0.4 past each edge, more than the shake's 0.15.
    AddSprite(bg, "background", {.size = kSeaFloorSize, .sortOrder = kBackgroundOrder});

    // Calm bubbles drift up from the sand all battle long.
    reef::GameObject& bubbles = engine.CreateObject("AmbientBubbles", &field);
    bubbles.transform().SetPosition(kAmbientBubblesAt);
    // The radius of 10 spreads the source over the width of the view. Speed times life gives a
    // rise of 2 to 8.4 units, so some bubbles fade low and others cross most of the view.
    auto& p = bubbles.Add<reef::ParticleEmitter>();
    p.shape = reef::ParticleShape::Cone;
    p.radius = 10.0f;
    p.direction = 90.0f;
    p.arc = 10.0f;
    p.rateOverTime = 3.0f;
    p.startLifetime = {4.0f, 7.0f};
    p.startSpeed = {0.5f, 1.2f};
    p.startSize = {0.08f, 0.22f};
    p.startColor = Color::Hex(0xCFF4FF, 0.55f);
    p.endColor = Color::Hex(0xCFF4FF, 0.0f);
    p.sprite = Art(engine, "bubble");
    p.SetSortOrder(kFieldDecorOrder);
}

// --- the castle -----------------------------------------------------------------------------------

reef::ParticleEmitter& Flame(reef::Engine& engine, reef::Transform& parent, const std::string& name, Vec3 at,
                             int order) {
    // Shared by the castle's fires and the torches. The caller gets the emitter back and may
    // change what differs, as Torch does with the rate.
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    obj.transform().SetLocalPosition(at);
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.shape = reef::ParticleShape::Cone;
    p.radius = 0.18f;
    p.direction = 90.0f;
    p.arc = 25.0f;
    p.rateOverTime = 26.0f;
    p.startLifetime = {0.45f, 0.8f};
    p.startSpeed = {0.6f, 1.1f};
    p.startSize = {0.22f, 0.38f};
    // Flames shrink to a fifth of their size while their colour runs from yellow to a clear red,
    // so they taper off and do not vanish at full size.
    p.endSizeMultiplier = 0.2f;
    p.startColor = Color::Hex(0xFFC340, 0.95f);
    p.endColor = Color::Hex(0xFF4A1C, 0.0f);
    p.gravity = -0.6f;
    // Particles live in the emitter's own space, so a flame moves along with its parent.
    p.simulationSpace = reef::SimulationSpace::Local;
    p.sprite = Art(engine, "dot");
    p.SetSortOrder(order);
    return p;
}

// An emitter for a single puff, silent until someone plays it. A caller that wants it to start by
// itself has to set playOnEnable again, as the explosion template does.
reef::ParticleEmitter& Burst(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                             const BurstLook& look, int order) {
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.playOnEnable = false;
    p.looping = false;
    p.duration = look.seconds;
    p.rateOverTime = 0.0f;
    // With the steady rate at 0, this one burst at time 0 is the whole output, so exactly `count`
    // particles are asked for.
    p.bursts = {{0.0f, look.count}};
    p.shape = reef::ParticleShape::Circle;
    p.radius = 0.6f;
    // The look gives the upper ends and the lower ones are fractions of them. The explosion debris
    // (1.2 s, speed 5, size 0.35) gets lives of 0.6 to 1.2, speeds of 2 to 5 and sizes of 0.21 to
    // 0.35.
    p.startLifetime = {look.seconds * 0.5f, look.seconds};
    p.startSpeed = {look.speed * 0.4f, look.speed};
    p.startSize = {look.size * 0.6f, look.size};
    // Particles grow while they fade: one born at 0.35 ends at 0.63.
    p.endSizeMultiplier = 1.8f;
    p.startColor = look.from;
    p.endColor = look.to;
    p.sprite = Art(engine, "dot");
    p.SetSortOrder(order);
    return p;
}

// Makes the castle at its stage 0 and fills the component's lists by stage. The health bar is not
// set here, because the controls that own it are built later; BuildBattle links it.
Castle& BuildCastle(reef::Engine& engine, reef::Transform& field, const BattleTuning& tuning) {
    const CastleLook& look = kCastleLook;
    reef::GameObject& obj = engine.CreateObject("Castle", &field);
    obj.SetTag("Castle");
    obj.SetLayer(layers::kCastle);
    obj.transform().SetPosition({field::kCastleX, field::kCastleY, 0});
    auto& collider = obj.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    // The radius of stage 0, to agree with the picture and the overlay shown first.
    collider.SetRadius(Castle::StageRadius(0));

    Castle& castle = obj.Add<Castle>();
    castle.health = tuning.castleHealth;
    castle.startTimeBtwRessources = tuning.incomeSeconds;
    castle.goldIncrease = tuning.goldIncome;
    castle.manaIncrease = tuning.manaIncome;
    // A template and not an object: nothing of the explosion stands in the scene until a copy is
    // made from it.
    castle.bombEffect = CastleExplosionTemplate(engine);
    castle.hitSound = engine.clips().Get(kCastleHitSound);
    castle.incomeSound = engine.clips().Get(kIncomeSound);

    // The picture is a child with its own offset, so it can stand above the castle's point while
    // the collider stays centred on that point.
    reef::GameObject& picture = engine.CreateObject("CastleSprite", &obj.transform());
    picture.transform().SetLocalPosition(look.pictureOffset);
    AddSprite(picture, "castle_0", {.sortOrder = look.sortOrder});
    castle.castleSprite = &picture;
    // Pushed in the order castle_0 to castle_4, so the index in the list is the damage stage.
    for (int i = 0; i < kCastleStages; ++i)
        castle._CastleSprotes.push_back(Art(engine, "castle_" + std::to_string(i)));

    // All five overlays exist from the start in the same place, and only the one of stage 0 is
    // active. A change of stage can then switch flags without creating anything.
    for (int i = 0; i < kCastleStages; ++i) {
        reef::GameObject& bubble = engine.CreateObject("Paopao" + std::to_string(i), &obj.transform());
        bubble.transform().SetLocalPosition(look.pictureOffset);
        AddSprite(bubble, "paopao_" + std::to_string(i), {.sortOrder = look.sortOrder + 1});
        bubble.SetActiveFlag(i == 0);
        castle.paopaos.push_back(&bubble);
    }

    // The fires are pushed as tower, left, right. They draw two orders above the picture, which
    // puts them over the bubble overlay too.
    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "TowerFire", look.towerFire, look.sortOrder + 2));
    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "GateFireLeft", look.gateFireLeft, look.sortOrder + 2));
    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "GateFireRight", look.gateFireRight, look.sortOrder + 2));

    // Both bursts are made with playOnEnable off, so they stay silent until played through these
    // pointers.
    castle.partLose = &Burst(engine, obj.transform(), "FallSmoke", kFallSmoke, look.sortOrder + 3);
    castle.partExplode =
        &Burst(engine, obj.transform(), "ExplosionDebris", kExplosionDebris, look.sortOrder + 4);
    return castle;
}

// --- spawners -------------------------------------------------------------------------------------

reef::ParticleEmitter& WaterMood(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                                 const WaterLook& look) {
    // Both moods share one place and one shape and differ only in tint and rate.
    const Color tint = look.tint;
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    obj.transform().SetPosition({0, kWaterMoodY, 0});
    auto& p = obj.Add<reef::ParticleEmitter>();
    // Neither mood starts by itself; otherwise the attack and the safe water would show together
    // as soon as the battle is built.
    p.playOnEnable = false;
    p.shape = reef::ParticleShape::Cone;
    p.radius = 10.0f;
    p.direction = 90.0f;
    p.arc = 20.0f;
    p.rateOverTime = look.rate;
    p.startLifetime = {3.0f, 5.0f};
    p.startSpeed = {1.2f, 2.4f};
    p.startSize = {0.1f, 0.3f};
    p.startColor = tint;
    // Fades to the same tint with no alpha, so a bubble disappears without changing its hue.
    p.endColor = tint.WithAlpha(0.0f);
    p.sprite = Art(engine, "bubble");
    p.SetSortOrder(kFieldDecorOrder + 1);
    return p;
}

// Two flames burn at the same point of one coral, a low one and a strong one, and FireEffect holds
// both.
FireEffect& Torch(reef::Engine& engine, reef::Transform& parent, const std::string& name, Vec3 at) {
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    obj.transform().SetPosition(at);
    AddSprite(obj, "coral", {.sortOrder = kFieldDecorOrder + 2});
    auto& fx = obj.Add<FireEffect>();
    reef::ParticleEmitter& idle =
        Flame(engine, obj.transform(), "Idle", kTorchFlameOffset, kFieldDecorOrder + 3);
    idle.rateOverTime = kTorchIdleRate;
    reef::ParticleEmitter& active =
        Flame(engine, obj.transform(), "Active", kTorchFlameOffset, kFieldDecorOrder + 3);
    active.rateOverTime = kTorchActiveRate;
    // The strong flame must wait; left at Flame's settings it would not be told apart from the
    // idle one at the start.
    active.playOnEnable = false;
    fx.partIdle = &idle;
    fx.partActive = &active;
    return fx;
}

// The array is taken by reference so that its length N is deduced; adding a name to a list needs
// no count elsewhere.
template <size_t N>
std::vector<reef::AudioClipRef> Clips(reef::Engine& engine, const char* const (&names)[N]) {
    std::vector<reef::AudioClipRef> out;
    for (const char* n : names) out.push_back(engine.clips().Get(n));
    return out;
}

// Builds everything the waves switch under the spawner's own object: spawn spots, water moods and
// torches. The banner's parts and the resource spawner are linked later, by BuildHud and
// BuildBattle.
WaveSpawner& BuildWaveSpawner(reef::Engine& engine, reef::Transform& field, const BattleTuning& tuning,
                              const BattleContent& content) {
    reef::GameObject& obj = engine.CreateObject("WaveSpawner", &field);
    WaveSpawner& waves = obj.Add<WaveSpawner>();
    waves.waveDelay = tuning.waveDelay;
    waves.goblinTypes = content.enemies;
    int n = 0;
    for (Vec3 at : kEnemySpawnSpots) {
        // The counter is raised before use, so the names run from SpawnSpot1 to SpawnSpot4.
        reef::GameObject& spot = engine.CreateObject("SpawnSpot" + std::to_string(++n), &obj.transform());
        spot.transform().SetPosition(at);
        // The spawner keeps a pointer to the spot's transform, so the spot has to stay alive as
        // long as the spawner uses it.
        waves.spawnSpots.push_back(&spot.transform());
    }
    waves.partAttack = &WaterMood(engine, obj.transform(), "AttackWater", kAttackWater);
    waves.partSafe = &WaterMood(engine, obj.transform(), "SafeWater", kSafeWater);
    for (const TorchPlace& torch : kTorches)
        waves.fireEffects.push_back(&Torch(engine, obj.transform(), torch.name, torch.at));
    waves.waveMusic = Clips(engine, kWaveMusic);
    waves.peaceMusic = Clips(engine, kLullMusic);
    return waves;
}

// Gives the spawner places and templates, not resources. The spots the player finds at the start
// are made apart from this, by BuildBattle from kFirstSpots.
RessourceSpawner& BuildResourceSpawner(reef::Engine& engine, reef::Transform& field,
                                       const BattleTuning& tuning, const BattleContent& content) {
    reef::GameObject& obj = engine.CreateObject("ResourceSpawner", &field);
    RessourceSpawner& spawner = obj.Add<RessourceSpawner>();
    spawner.ressources = content.resources;
    spawner._interactionObjects = content.interactions;
    spawner.isGoblin = tuning.resourceDifficultyMode;
    spawner.spawnRessourceEvery = tuning.resourceEvery;
    spawner.easyDifficulty = tuning.resourceEasy;
    spawner.hardDifficulty = tuning.resourceHard;
    spawner.timeToMaxDifficulty = tuning.resourceTimeToMax;
    int n = 0;
    // Only bare objects with a position: these mark where resources may appear.
    for (Vec3 at : kResourceSpots) {
        reef::GameObject& spot = engine.CreateObject("ResourceSpot" + std::to_string(++n), &obj.transform());
        spot.transform().SetPosition(at);
        spawner.startSpawnSpots.push_back(&spot.transform());
    }
    return spawner;
}

// --- head-up display ------------------------------------------------------------------------------

struct Hud {
    // The controls and the card row are built under this same canvas, after the display.
    reef::Ref<reef::Canvas> canvas;
};

// Needs a finished GM and wave spawner, since it stores pointers to its labels and pictures in
// their fields. Positions are offsets from the anchor: {0, 1} is the top left corner, so y values
// there are negative.
Hud BuildHud(reef::Engine& engine, GM& gm, WaveSpawner& waves) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Hud", 0);
    reef::Transform& root = canvas.transform();

    // Gold and mana, top left.
    ui::Picture(engine, root, "PursePanel", "panel", kPanel, {{0, 1}, {0, 1}, {24, -20}, {330, 132}});
    ui::Picture(engine, root, "GoldIcon", "coin", Color::White(),
                {{0, 1}, {0.5f, 0.5f}, {78, -56}, {56, 56}});
    gm.goldDisplay = &ui::Label(root, "GoldDisplay", "0", 44, kGold,
                                {{0, 1}, {0, 0.5f}, {118, -56}, {220, 56}}, reef::TextAlignH::Left);
    ui::Picture(engine, root, "ManaIcon", "mana", Color::White(),
                {{0, 1}, {0.5f, 0.5f}, {78, -118}, {52, 52}});
    gm.manaDisplay = &ui::Label(root, "ManaDisplay", "0", 40, kMana,
                                {{0, 1}, {0, 0.5f}, {118, -118}, {220, 52}}, reef::TextAlignH::Left);
    gm.goldDisplay->bold = true;
    gm.manaDisplay->bold = true;

    // The tooltip drops in at the top centre, under the wave's panel, while the animator's "display"
    // flag is on.
    reef::RectTransform& tipRoot = ui::Node(root, "Tooltip", {{0.5f, 1}, {0.5f, 1}, {0, -124}, {860, 96}});
    reef::Image& tipBack = ui::Picture(engine, tipRoot.transform(), "TooltipPanel", "panel", kPanel,
                                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 96}});
    reef::Text& tipText = ui::Label(tipRoot.transform(), "TooltipText", "", 44, Color::White(),
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 90}});
    tipText.bold = true;
    auto& tipAnim = tipRoot.owner().Add<reef::Animator>();
    auto& show = tipRoot.owner().Add<reef::ShowByFlag>();
    // Hidden, the tooltip is flat (height 0) and a little narrower (0.85), so it unfolds downwards
    // from its top edge, where its pivot is.
    show.hiddenScale = {0.85f, 0.0f, 1.0f};
    // The scale covers only the shape, so the colours are faded here. The callback keeps Refs and
    // tests them, as it is stored apart from the two pictures it changes.
    show.onVisibility = [back = reef::Ref<reef::Image>(&tipBack),
                         text = reef::Ref<reef::Text>(&tipText)](float v) {
        // Clamped, so a value past 1 cannot make the panel denser than its own 0.82. At 0.5 the
        // panel gets an alpha of 0.41 and the text 0.5.
        const float a = reef::math::ClampUnit(v);
        if (back) back->color = kPanel.WithAlpha(kPanel.a * a);
        if (text) text->color = Color::White().WithAlpha(a);
    };
    gm.TooltipAnim = &tipAnim;
    gm.TooltipText = &tipText;

    // The wave banner in the middle: a soft light behind a ribbon with "-关卡 N-".
    waves.waveLight = &ui::Picture(engine, root, "WaveLight", "light", Color::White().WithAlpha(0.0f),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 420}});
    waves.waveImage = &ui::Picture(engine, root, "WaveImage", "banner", Color::White().WithAlpha(0.0f),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {720, 170}});
    waves.waveCount = &ui::Label(root, "WaveCount", "", 86, Color::White().WithAlpha(0.0f),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 66}, {700, 140}});
    waves.waveCount->bold = true;
    waves.waveCount->effect = reef::TextEffect::Outline;
    waves.waveCount->effectColor = Color::Hex(0x0B2A4A, 0.9f);

    // The unit description panel, shown by the cards, just above their row.
    reef::Image& desc = ui::Picture(engine, root, "UnitDescription", "panel", kPanel,
                                    {{0.5f, 0}, {0.5f, 0}, {0, kCardSize.y + 14}, {1100, 68}});
    gm.UnitDescriptionText = &ui::Label(desc.transform(), "UnitDescriptionText", "", 34, Color::White(),
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1070, 62}});
    // The GM gets the panel's object as well as the text; the text is its child, so switching the
    // object hides both.
    gm.UnitDescription = &desc.owner();

    return {&canvas};
}

// Hands the screen and its two buttons back to BuildBattle, which passes them on in BattleRefs.
struct GameOverScreen {
    reef::Ref<reef::GameObject> screen;
    reef::Ref<reef::GameObject> revive;
    reef::Ref<reef::GameObject> restart;
};

// Builds the screen once, hidden, and gives the GM what it needs to show it and to write the
// score.
GameOverScreen BuildGameOverScreen(reef::Engine& engine, GM& gm) {
    // Order 10 against the display's 0, so this canvas lies over it.
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "GameOver", 10);
    reef::Transform& root = canvas.transform();
    reef::Image& dim = ui::Picture(engine, root, "Dim", "", Color::Hex(0x02111F, 0.72f),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1800, 900}});
    dim.takesPointer = true;  // the battle behind it takes no presses
    ui::Picture(engine, root, "Panel", "panel", Color::Hex(0x123F66, 0.96f),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {760, 480}});
    ui::Picture(engine, root, "Skull", "skull", Color::White(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {110, 110}});
    reef::Text& title = ui::Label(root, "Title", "城堡失守", 72, Color::Hex(0xFF8F7A),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {700, 100}});
    title.bold = true;
    gm._scoreText = &ui::Label(root, "ScoreText", "分数: 0", 54, kGold,
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {700, 80}});
    gm._scoreText->bold = true;

    // The button callbacks hold a Ref and test it, so a press does nothing if the GM is gone.
    reef::Ref<GM> gmRef(&gm);
    reef::Button& revive =
        ui::TextButton(engine, root, "ReviveButton", "复活",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -150}, {250, 86}}, Color::Hex(0x2FBF71), [gmRef] {
                           // Without the front end (battle tests) the revive is granted at once; the
                           // start menu makes it ask for a rewarded video.
                           if (gmRef) gmRef->GameAgain();
                       });
    reef::Button& restart =
        ui::TextButton(engine, root, "RestartButton", "重新开始",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, -150}, {250, 86}}, Color::Hex(0x3A7BD5), [gmRef] {
                           if (gmRef) gmRef->GameRestart();
                       });
    // The revive button's object is handed over separately from the screen, so it can be switched
    // on its own.
    gm.aginBtn = &revive.owner();
    gm.gameoverCanvas = &canvas.owner();
    // Switched off last, once the children are in place. The pointers given out stay usable, since
    // the objects still exist while inactive.
    canvas.owner().SetActiveFlag(false);
    return {&canvas.owner(), &revive.owner(), &restart.owner()};
}

}  // namespace

reef::Template CastleExplosionTemplate(reef::Engine& engine) {
    (void)engine;
    // The builder captures nothing and takes the engine from the object it is given, so the
    // template does not depend on this call's argument.
    return reef::MakeTemplate("CastleExplosion", [](reef::GameObject& root) {
        reef::Engine& e = root.engine();
        const ExplosionLook& look = kExplosion;
        AddSprite(root, "explosion", {.size = Square(look.size), .sortOrder = look.sortOrder});
        reef::ParticleEmitter& sparks = Burst(e, root.transform(), "Sparks", look.sparks, look.sortOrder + 1);
        // Undoes Burst's default, because nobody holds a pointer to these sparks to play them.
        sparks.playOnEnable = true;
        auto& boom = root.Add<reef::AudioSource>();
        boom.SetGroup(reef::AudioGroup::Effects);
        boom.SetClip(e.clips().Get(kExplosionSound));
        // Scheduled while the object is built, so a copy clears itself away and its maker need not
        // keep track of it.
        e.Destroy(root, look.seconds);
    });
}

// The order of the steps matters: what a builder takes as an argument has to exist already, and
// the links that run the other way are set right after the later part is made.
BattleRefs BuildBattle(reef::Engine& engine, const BattleTuning& tuning, const BattleContent& content) {
    BattleRefs refs;
    // The layer pairs are set before the castle's collider, the first one made here, is created.
    layers::PairBattleLayers(engine.physics());
    reef::Camera& camera = BuildCamera(engine);
    reef::GameObject& fieldObj = engine.CreateObject("Field");
    BuildSeaFloor(engine, fieldObj.transform());

    Castle& castle = BuildCastle(engine, fieldObj.transform(), tuning);
    WaveSpawner& waves = BuildWaveSpawner(engine, fieldObj.transform(), tuning, content);
    RessourceSpawner& resources = BuildResourceSpawner(engine, fieldObj.transform(), tuning, content);
    // Linked here because BuildWaveSpawner runs before there is a resource spawner.
    waves._resourceSpawner = &resources;

    reef::GameObject& music = engine.CreateObject("Music");
    MusicManager& musicManager = music.Add<MusicManager>();
    musicManager.musicVolume = tuning.musicVolume;
    musicManager.startMusic = engine.clips().Get(kMenuMusic);

    reef::GameObject& gmObj = engine.CreateObject("GameManager");
    auto& effects = gmObj.Add<reef::AudioSource>();
    effects.SetGroup(reef::AudioGroup::Effects);
    // This source is there for the sound manager to play through, so it must not start by itself.
    effects.SetPlayOnEnable(false);
    SoundManager& sounds = gmObj.Add<SoundManager>();
    sounds._source = &effects;
    // The feedback's own source: its pitch stays 1 whatever the sound manager's callers set.
    reef::GameObject& feedbackObj = engine.CreateObject("FeedbackSounds", &gmObj.transform());
    auto& feedback = feedbackObj.Add<reef::AudioSource>();
    feedback.SetGroup(reef::AudioGroup::Effects);
    feedback.SetPlayOnEnable(false);
    feedbackObj.Add<FeedbackSounds>()._source = &feedback;
    // The GM shares its object with the sound manager, and the fields below take the castle and
    // both spawners, which is why those are built first.
    GM& gm = gmObj.Add<GM>();
    gm.gold = tuning.startGold;
    gm.mana = tuning.startMana;
    gm.startTimeBtwRessourceDecrease = tuning.carryChargeSeconds;
    gm.placeSound = engine.clips().Get(kPlaceSound);
    gm.firstUnitMusic = engine.clips().Get(kBattleStartMusic);
    gm.loseMusic = engine.clips().Get(kLoseMusic);
    gm.waveSpawner = &waves;
    gm.resourceSpawner = &resources;
    gm.castle = &castle;

    // Fills label fields of the GM and the wave spawner as it goes, so it comes after both.
    const Hud hud = BuildHud(engine, gm, waves);
    // Before the card row: the pause panel's Escape goes before the click placement's.
    const BattleControls controls = BuildBattleControls(engine, hud.canvas->transform(), gm, waves, castle);
    // The castle is needed to build the controls and the bar comes out of them, so this link can
    // only be made now.
    castle.healthbar = controls.castleBar;
    castle.healthBarTrans = &controls.castleBar->transform();
    const CardRow cards =
        BuildCardRow(engine, hud.canvas->transform(), fieldObj.transform(), gm, CardGroups());
    // Adds the revive button, the score text and the screen itself to the GM, and leaves the
    // screen hidden.
    const GameOverScreen over = BuildGameOverScreen(engine, gm);

    // Unlike the spawner's places, these are finished resource spots that stand on the field from
    // the first frame. They share one name, so refs.spots is the way to tell them apart.
    for (Vec3 at : kFirstSpots) {
        reef::GameObject& spot = engine.CreateObject("ResourceSpot", &fieldObj.transform());
        spot.transform().SetPosition(at);
        BuildResourceSpot(spot);
        refs.spots.push_back(&spot);
    }

    // From here on nothing new is built until the menu; the parts are only collected.
    refs.gm = &gm;
    refs.castle = &castle;
    refs.waves = &waves;
    refs.resources = &resources;
    refs.music = &musicManager;
    refs.camera = &camera;
    refs.hud = hud.canvas;
    refs.castleBar = controls.castleBar;
    refs.controls = controls;
    refs.gameOverScreen = over.screen;
    refs.reviveButton = over.revive;
    refs.restartButton = over.restart;
    refs.field = &fieldObj.transform();
    refs.cards = cards.cards;
    refs.cursorPicture = cards.cursor;
    // Comes last because the menu receives the refs filled in above. Without the front end
    // refs.menu keeps its default value, and the revive button calls GameAgain directly.
    if (tuning.frontEnd) refs.menu = BuildMenu(engine, refs);
    return refs;
}

}  // namespace tidekeep
