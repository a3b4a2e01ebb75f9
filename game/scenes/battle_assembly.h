// The battle's common scene: camera, sea floor, castle, spawners, game manager, music, the head-up
// display with the unit cards, the resource spots laid out before the battle, and the front end over it
// (the start menu and the platform login, menu_assembly.h), assembled from tuning values in one place.
// The spine and skirmish scenes build on it, and the game's tests build it with their own values.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/scenes/battle_controls.h"
#include "game/scenes/menu_assembly.h"

namespace reef {
class Camera;
class Canvas;
class Engine;
class GameObject;
class Slider;
class SpriteRenderer;
class Transform;
}  // namespace reef

namespace tidekeep {

class Castle;
class GM;
class MusicManager;
class RessourceSpawner;
class WaveSpawner;

/// Every tuning value of the battle's common objects.
struct BattleTuning {
    // Game manager
    int32_t startGold = 150;
    int32_t startMana = 0;
    /// Seconds between gold charges while a placed group is carried.
    float carryChargeSeconds = 0.5f;
    // Castle
    float castleHealth = 30.0f;
    float incomeSeconds = 4.0f;
    int32_t goldIncome = 15;
    int32_t manaIncome = 10;
    // Waves
    float waveDelay = 10.0f;
    // Resources: difficulty mode slides the interval from easy to hard over the first minutes.
    bool resourceDifficultyMode = true;
    float resourceEvery = 9.0f;
    float resourceEasy = 12.0f;
    float resourceHard = 5.0f;
    float resourceTimeToMax = 240.0f;
    // Music
    float musicVolume = 0.9f;
    /// The start menu over the battle and the platform login (battle tests leave them out).
    bool frontEnd = true;
};

/// What differs between battles that share the common objects: the templates the spawners use.
struct BattleContent {
    std::vector<reef::Template> enemies;
    std::vector<reef::Template> resources;
    std::vector<reef::Template> interactions;
};

/// Handles to what was built, for scenes that add to it and for tests.
struct BattleRefs {
    reef::Ref<GM> gm;
    reef::Ref<Castle> castle;
    reef::Ref<WaveSpawner> waves;
    reef::Ref<RessourceSpawner> resources;
    reef::Ref<MusicManager> music;
    reef::Ref<reef::Camera> camera;
    reef::Ref<reef::Canvas> hud;
    reef::Ref<reef::GameObject> gameOverScreen;
    reef::Ref<reef::GameObject> reviveButton;
    reef::Ref<reef::GameObject> restartButton;
    reef::Ref<reef::Slider> castleBar;
    /// The parent of the battle's field objects (the units' groups may be placed anywhere).
    reef::Ref<reef::Transform> field;
    /// The unit cards, in catalogue order.
    std::vector<reef::Ref<reef::GameObject>> cards;
    /// The resource spots laid out before the battle.
    std::vector<reef::Ref<reef::GameObject>> spots;
    /// The card row's plain pointer picture (GM::mainCursor), for a scene whose cursor tool replaces it.
    reef::Ref<reef::SpriteRenderer> cursorPicture;
    /// The pause and speed controls and the HUD's state.
    BattleControls controls;
    /// The start menu and the platform login (empty without the front end).
    MenuRefs menu;
};

/// Where things stand on the battlefield, in world units (the camera sees x -10..10, y -5..5).
namespace field {
inline constexpr float kCastleX = -6.6f;
inline constexpr float kCastleY = -0.4f;
}  // namespace field

/// Builds the battle's common objects into the scene being loaded.
BattleRefs BuildBattle(reef::Engine& engine, const BattleTuning& tuning, const BattleContent& content);

/// The castle's explosion: a flash, debris and smoke, gone after two seconds.
reef::Template CastleExplosionTemplate(reef::Engine& engine);

}  // namespace tidekeep
