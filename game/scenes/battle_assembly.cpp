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
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/battle/gm.h"
#include "game/cursor/fire_effect.h"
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
constexpr Color kPanel = Color::Hex(0x0E3558, 0.82f);
constexpr Color kHealth = Color::Hex(0x5BE37D);

// Draw orders of things that do not move (moving ones sort by height).
constexpr int kBackgroundOrder = -1000;
constexpr int kFieldDecorOrder = -900;

reef::SpriteRenderer& AddSprite(reef::GameObject& obj, const std::string& sprite, int order,
                                Color color = Color::White()) {
    auto& sr = obj.Add<reef::SpriteRenderer>();
    sr.SetSprite(&obj.engine().render().sprites().Get(sprite));
    sr.SetSortOrder(order);
    sr.SetColor(color);
    return sr;
}

// --- camera and sea floor -------------------------------------------------------------------------

reef::Camera& BuildCamera(reef::Engine& engine) {
    reef::GameObject& obj = engine.CreateObject("MainCamera");
    obj.SetTag("MainCamera");
    obj.transform().SetPosition({0, 0, -10});
    auto& cam = obj.Add<reef::Camera>();
    cam.SetHalfHeight(5.0f);
    cam.SetBackgroundColor(Color::Hex(0x0B3D5C));
    obj.Add<reef::Animator>();
    obj.Add<reef::CameraShake>();
    return cam;
}

void BuildSeaFloor(reef::Engine& engine, reef::Transform& field) {
    reef::GameObject& bg = engine.CreateObject("SeaFloor", &field);
    AddSprite(bg, "background", kBackgroundOrder).SetSize({20.0f, 10.0f});

    // Calm bubbles drift up from the sand all battle long.
    reef::GameObject& bubbles = engine.CreateObject("AmbientBubbles", &field);
    bubbles.transform().SetPosition({0, -5.2f, 0});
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
    p.sprite = &engine.render().sprites().Get("bubble");
    p.SetSortOrder(kFieldDecorOrder);
}

// --- the castle -----------------------------------------------------------------------------------

reef::ParticleEmitter& Flame(reef::Engine& engine, reef::Transform& parent, const std::string& name, Vec3 at,
                             int order) {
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
    p.endSizeMultiplier = 0.2f;
    p.startColor = Color::Hex(0xFFC340, 0.95f);
    p.endColor = Color::Hex(0xFF4A1C, 0.0f);
    p.gravity = -0.6f;
    p.simulationSpace = reef::SimulationSpace::Local;
    p.sprite = &engine.render().sprites().Get("dot");
    p.SetSortOrder(order);
    return p;
}

reef::ParticleEmitter& Burst(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                             int count, Color from, Color to, float speed, float size, float life,
                             int order) {
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.playOnEnable = false;
    p.looping = false;
    p.duration = life;
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, count}};
    p.shape = reef::ParticleShape::Circle;
    p.radius = 0.6f;
    p.startLifetime = {life * 0.5f, life};
    p.startSpeed = {speed * 0.4f, speed};
    p.startSize = {size * 0.6f, size};
    p.endSizeMultiplier = 1.8f;
    p.startColor = from;
    p.endColor = to;
    p.sprite = &engine.render().sprites().Get("dot");
    p.SetSortOrder(order);
    return p;
}

Castle& BuildCastle(reef::Engine& engine, reef::Transform& field, const BattleTuning& tuning) {
    constexpr int kOrder = 40;  // the castle stands behind the units that reach its walls
    reef::GameObject& obj = engine.CreateObject("Castle", &field);
    obj.SetTag("Castle");
    obj.SetLayer(layers::kCastle);
    obj.transform().SetPosition({field::kCastleX, field::kCastleY, 0});
    auto& collider = obj.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(Castle::StageRadius(0));

    Castle& castle = obj.Add<Castle>();
    castle.health = tuning.castleHealth;
    castle.startTimeBtwRessources = tuning.incomeSeconds;
    castle.goldIncrease = tuning.goldIncome;
    castle.manaIncrease = tuning.manaIncome;
    castle.bombEffect = CastleExplosionTemplate(engine);

    reef::GameObject& picture = engine.CreateObject("CastleSprite", &obj.transform());
    picture.transform().SetLocalPosition({0, 0.35f, 0});
    AddSprite(picture, "castle_0", kOrder);
    castle.castleSprite = &picture;
    for (int i = 0; i < 5; ++i)
        castle._CastleSprotes.push_back(&engine.render().sprites().Get("castle_" + std::to_string(i)));

    for (int i = 0; i < 5; ++i) {
        reef::GameObject& bubble = engine.CreateObject("Paopao" + std::to_string(i), &obj.transform());
        bubble.transform().SetLocalPosition({0, 0.35f, 0});
        AddSprite(bubble, "paopao_" + std::to_string(i), kOrder + 1);
        bubble.SetActiveFlag(i == 0);
        castle.paopaos.push_back(&bubble);
    }

    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "TowerFire", {0.0f, 1.55f, 0}, kOrder + 2));
    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "GateFireLeft", {-0.95f, 0.35f, 0}, kOrder + 2));
    castle._fireParticles.push_back(
        &Flame(engine, obj.transform(), "GateFireRight", {0.95f, 0.35f, 0}, kOrder + 2));

    castle.partLose = &Burst(engine, obj.transform(), "FallSmoke", 40, Color::Hex(0x6C7A89, 0.8f),
                             Color::Hex(0x2C3E50, 0.0f), 1.4f, 0.7f, 2.0f, kOrder + 3);
    castle.partExplode = &Burst(engine, obj.transform(), "ExplosionDebris", 70, Color::Hex(0xFFE08A, 1.0f),
                                Color::Hex(0xFF5A2A, 0.0f), 5.0f, 0.35f, 1.2f, kOrder + 4);
    return castle;
}

// --- spawners -------------------------------------------------------------------------------------

reef::ParticleEmitter& WaterMood(reef::Engine& engine, reef::Transform& parent, const std::string& name,
                                 Color tint, float rate) {
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    obj.transform().SetPosition({0, -5.3f, 0});
    auto& p = obj.Add<reef::ParticleEmitter>();
    p.playOnEnable = false;
    p.shape = reef::ParticleShape::Cone;
    p.radius = 10.0f;
    p.direction = 90.0f;
    p.arc = 20.0f;
    p.rateOverTime = rate;
    p.startLifetime = {3.0f, 5.0f};
    p.startSpeed = {1.2f, 2.4f};
    p.startSize = {0.1f, 0.3f};
    p.startColor = tint;
    p.endColor = tint.WithAlpha(0.0f);
    p.sprite = &engine.render().sprites().Get("bubble");
    p.SetSortOrder(kFieldDecorOrder + 1);
    return p;
}

FireEffect& Torch(reef::Engine& engine, reef::Transform& parent, const std::string& name, Vec3 at) {
    reef::GameObject& obj = engine.CreateObject(name, &parent);
    obj.transform().SetPosition(at);
    AddSprite(obj, "coral", kFieldDecorOrder + 2);
    auto& fx = obj.Add<FireEffect>();
    reef::ParticleEmitter& idle = Flame(engine, obj.transform(), "Idle", {0, 0.3f, 0}, kFieldDecorOrder + 3);
    idle.rateOverTime = 8.0f;
    reef::ParticleEmitter& active =
        Flame(engine, obj.transform(), "Active", {0, 0.3f, 0}, kFieldDecorOrder + 3);
    active.rateOverTime = 40.0f;
    active.playOnEnable = false;
    fx.partIdle = &idle;
    fx.partActive = &active;
    return fx;
}

std::vector<reef::AudioClipRef> Clips(reef::Engine& engine, std::initializer_list<const char*> names) {
    std::vector<reef::AudioClipRef> out;
    for (const char* n : names) out.push_back(engine.clips().Get(n));
    return out;
}

WaveSpawner& BuildWaveSpawner(reef::Engine& engine, reef::Transform& field, const BattleTuning& tuning,
                              const BattleContent& content) {
    reef::GameObject& obj = engine.CreateObject("WaveSpawner", &field);
    WaveSpawner& waves = obj.Add<WaveSpawner>();
    waves.waveDelay = tuning.waveDelay;
    waves.goblinTypes = content.enemies;
    // The swarms come out of the deep water on the right.
    const Vec3 spots[] = {{9.4f, 3.4f, 0}, {9.6f, 1.1f, 0}, {9.6f, -1.3f, 0}, {9.4f, -3.5f, 0}};
    int n = 0;
    for (Vec3 at : spots) {
        reef::GameObject& spot = engine.CreateObject("SpawnSpot" + std::to_string(++n), &obj.transform());
        spot.transform().SetPosition(at);
        waves.spawnSpots.push_back(&spot.transform());
    }
    waves.partAttack = &WaterMood(engine, obj.transform(), "AttackWater", Color::Hex(0xFF8A8A, 0.5f), 14.0f);
    waves.partSafe = &WaterMood(engine, obj.transform(), "SafeWater", Color::Hex(0xA8F0FF, 0.45f), 5.0f);
    waves.fireEffects.push_back(
        &Torch(engine, obj.transform(), "TorchUpper", {field::kCastleX + 2.4f, 2.6f, 0}));
    waves.fireEffects.push_back(
        &Torch(engine, obj.transform(), "TorchLower", {field::kCastleX + 2.4f, -3.4f, 0}));
    waves.waveMusic = Clips(engine, {"music_wave_1", "music_wave_2", "music_wave_3"});
    waves.peaceMusic = Clips(engine, {"music_lull_1", "music_lull_2"});
    return waves;
}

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
    // Between the castle and the swarms' road, where villagers can reach them.
    const Vec3 spots[] = {
        {-2.5f, 3.0f, 0}, {-0.5f, -3.2f, 0}, {1.5f, 2.2f, 0}, {-3.2f, -1.8f, 0}, {3.0f, -2.4f, 0}};
    int n = 0;
    for (Vec3 at : spots) {
        reef::GameObject& spot = engine.CreateObject("ResourceSpot" + std::to_string(++n), &obj.transform());
        spot.transform().SetPosition(at);
        spawner.startSpawnSpots.push_back(&spot.transform());
    }
    return spawner;
}

// --- head-up display ------------------------------------------------------------------------------

struct Hud {
    reef::Ref<reef::Canvas> canvas;
    reef::Ref<reef::Slider> castleBar;
};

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

    // The castle's health, top right.
    ui::Picture(engine, root, "CastlePanel", "panel", kPanel, {{1, 1}, {1, 1}, {-24, -20}, {470, 84}});
    ui::Picture(engine, root, "CastleIcon", "heart", Color::White(),
                {{1, 1}, {0.5f, 0.5f}, {-452, -62}, {50, 50}});
    reef::Slider& castleBar =
        ui::Bar(engine, root, "CastleHealth", {{1, 1}, {1, 0.5f}, {-44, -62}, {370, 34}}, kHealth, 1.0f);

    // The tooltip drops in at the top centre while the animator's "display" flag is on.
    reef::RectTransform& tipRoot = ui::Node(root, "Tooltip", {{0.5f, 1}, {0.5f, 1}, {0, -24}, {860, 96}});
    reef::Image& tipBack = ui::Picture(engine, tipRoot.transform(), "TooltipPanel", "panel", kPanel,
                                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 96}});
    reef::Text& tipText = ui::Label(tipRoot.transform(), "TooltipText", "", 44, Color::White(),
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 90}});
    tipText.bold = true;
    auto& tipAnim = tipRoot.owner().Add<reef::Animator>();
    auto& show = tipRoot.owner().Add<reef::ShowByFlag>();
    show.hiddenScale = {0.85f, 0.0f, 1.0f};
    show.onVisibility = [back = reef::Ref<reef::Image>(&tipBack),
                         text = reef::Ref<reef::Text>(&tipText)](float v) {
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

    // The unit description panel, shown by the cards.
    reef::Image& desc = ui::Picture(engine, root, "UnitDescription", "panel", kPanel,
                                    {{0.5f, 0}, {0.5f, 0}, {0, 230}, {760, 90}});
    gm.UnitDescriptionText = &ui::Label(desc.transform(), "UnitDescriptionText", "", 34, Color::White(),
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {730, 84}});
    gm.UnitDescription = &desc.owner();

    return {&canvas, &castleBar};
}

struct GameOverScreen {
    reef::Ref<reef::GameObject> screen;
    reef::Ref<reef::GameObject> revive;
    reef::Ref<reef::GameObject> restart;
};

GameOverScreen BuildGameOverScreen(reef::Engine& engine, GM& gm) {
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

    reef::Ref<GM> gmRef(&gm);
    reef::Button& revive =
        ui::TextButton(engine, root, "ReviveButton", "复活",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -150}, {250, 86}}, Color::Hex(0x2FBF71), [gmRef] {
                           // Until rewarded videos exist the revive is granted at once.
                           if (gmRef) gmRef->GameAgain();
                       });
    reef::Button& restart =
        ui::TextButton(engine, root, "RestartButton", "重新开始",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, -150}, {250, 86}}, Color::Hex(0x3A7BD5), [gmRef] {
                           if (gmRef) gmRef->GameRestart();
                       });
    gm.aginBtn = &revive.owner();
    gm.gameoverCanvas = &canvas.owner();
    canvas.owner().SetActiveFlag(false);
    return {&canvas.owner(), &revive.owner(), &restart.owner()};
}

}  // namespace

reef::Template CastleExplosionTemplate(reef::Engine& engine) {
    (void)engine;
    return reef::MakeTemplate("CastleExplosion", [](reef::GameObject& root) {
        reef::Engine& e = root.engine();
        AddSprite(root, "explosion", 60).SetSize({3.2f, 3.2f});
        reef::ParticleEmitter& sparks = Burst(e, root.transform(), "Sparks", 50, Color::Hex(0xFFF2B0, 1.0f),
                                              Color::Hex(0xFF7A2A, 0.0f), 6.0f, 0.28f, 1.0f, 61);
        sparks.playOnEnable = true;
        e.Destroy(root, 2.0f);
    });
}

BattleRefs BuildBattle(reef::Engine& engine, const BattleTuning& tuning, const BattleContent& content) {
    BattleRefs refs;
    layers::PairBattleLayers(engine.physics());
    reef::Camera& camera = BuildCamera(engine);
    reef::GameObject& fieldObj = engine.CreateObject("Field");
    BuildSeaFloor(engine, fieldObj.transform());

    Castle& castle = BuildCastle(engine, fieldObj.transform(), tuning);
    WaveSpawner& waves = BuildWaveSpawner(engine, fieldObj.transform(), tuning, content);
    RessourceSpawner& resources = BuildResourceSpawner(engine, fieldObj.transform(), tuning, content);
    waves._resourceSpawner = &resources;

    reef::GameObject& music = engine.CreateObject("Music");
    MusicManager& musicManager = music.Add<MusicManager>();
    musicManager.musicVolume = tuning.musicVolume;
    musicManager.startMusic = engine.clips().Get("music_menu");

    reef::GameObject& gmObj = engine.CreateObject("GameManager");
    auto& effects = gmObj.Add<reef::AudioSource>();
    effects.SetGroup(reef::AudioGroup::Effects);
    effects.SetPlayOnEnable(false);
    SoundManager& sounds = gmObj.Add<SoundManager>();
    sounds._source = &effects;
    GM& gm = gmObj.Add<GM>();
    gm.gold = tuning.startGold;
    gm.mana = tuning.startMana;
    gm.startTimeBtwRessourceDecrease = tuning.carryChargeSeconds;
    gm.placeSound = engine.clips().Get("sfx_place");
    gm.firstUnitMusic = engine.clips().Get("music_battle_start");
    gm.loseMusic = engine.clips().Get("music_lose");
    gm.waveSpawner = &waves;
    gm.resourceSpawner = &resources;
    gm.castle = &castle;

    const Hud hud = BuildHud(engine, gm, waves);
    castle.healthbar = hud.castleBar;
    castle.healthBarTrans = &hud.castleBar->transform();
    const GameOverScreen over = BuildGameOverScreen(engine, gm);

    refs.gm = &gm;
    refs.castle = &castle;
    refs.waves = &waves;
    refs.resources = &resources;
    refs.music = &musicManager;
    refs.camera = &camera;
    refs.hud = hud.canvas;
    refs.castleBar = hud.castleBar;
    refs.gameOverScreen = over.screen;
    refs.reviveButton = over.revive;
    refs.restartButton = over.restart;
    refs.field = &fieldObj.transform();
    return refs;
}

}  // namespace tidekeep
