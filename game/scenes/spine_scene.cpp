#include "game/scenes/spine_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "game/demo/spine_dev_keys.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/card_groups.h"
#include "game/scenes/layers.h"

namespace tidekeep {
namespace {

// ================================================================================================
// Tuning: every template's values, in one place.
// ================================================================================================

/// A fish of the swarm that only stands where it was spawned, swimming on the spot: its picture (drawn
/// at `scale` times its own size) and the trigger circle it hits the castle with (world units).
struct StandingFishTuning {
    const char* name;
    const char* sprite;
    float scale;
};
constexpr StandingFishTuning kScout{"FishScout", "fish_1", 1.0f};
constexpr StandingFishTuning kBrute{"FishBrute", "fish_4", 1.25f};
constexpr float kFishRadius = 0.35f;
/// Standing fish draw over the field's decor, treasures under the fish.
constexpr int kFishOrder = 100;
constexpr int kTreasureOrder = 60;
/// A treasure (the interaction object of each wave) sits on the sand, bobbing at this swim speed, and goes
/// after `seconds` if nobody takes it.
struct TreasureTuning {
    const char* name;
    const char* sprite;
    float swimSpeed;
    float seconds;
};
constexpr TreasureTuning kShell{"Shell", "shell", 0.6f, 30.0f};
/// The damage of one press of the developer key K on the castle.
constexpr float kDevKeyHit = 5.0f;

/// Battle values that differ from the common battle's: the spine's battle starts in its first frame; the
/// card bench's waits, as a real battle does, for the first mana.
BattleTuning SpineBattle() {
    BattleTuning t;
    t.startMana = 1;
    return t;
}
BattleTuning CardBenchBattle() {
    return BattleTuning{};
}

// ================================================================================================
// Templates
// ================================================================================================

reef::Template StandingFish(const StandingFishTuning& t) {
    return reef::MakeTemplate(t.name, [t](reef::GameObject& root) {
        root.SetTag("Enemy");
        root.SetLayer(layers::kEnemy);
        auto& collider = root.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(kFishRadius);
        reef::GameObject& look = root.engine().CreateObject("Look", &root.transform());
        art::AddSprite(look, t.sprite, {.sortOrder = kFishOrder});
        look.transform().SetLocalScale({t.scale, t.scale, 1});
        look.Add<reef::Animator>().SetSpeed(1.0f);
        look.Add<reef::SwimCycle>();
    });
}

reef::Template Treasure(const TreasureTuning& t) {
    return reef::MakeTemplate(t.name, [t](reef::GameObject& root) {
        root.SetLayer(layers::kPickup);
        art::AddSprite(root, t.sprite, {.sortOrder = kTreasureOrder});
        root.Add<reef::Animator>().SetSpeed(t.swimSpeed);
        root.Add<reef::SwimCycle>();
        root.engine().Destroy(root, t.seconds);
    });
}

BattleContent SpineContent() {
    BattleContent content;
    content.enemies = {StandingFish(kScout), StandingFish(kBrute)};
    content.resources = {ResourceSpotTemplate()};
    content.interactions = {Treasure(kShell)};
    return content;
}

void BuildSpine(reef::Engine& engine) {
    BuildBattle(engine, SpineBattle(), SpineContent());
    engine.CreateObject("DevKeys").Add<SpineDevKeys>().hitDamage = kDevKeyHit;
}

void BuildCardBench(reef::Engine& engine) {
    BuildBattle(engine, CardBenchBattle(), SpineContent());
    engine.CreateObject("DevKeys").Add<SpineDevKeys>().hitDamage = kDevKeyHit;
}

}  // namespace

void RegisterSpineScene(reef::Engine& engine) {
    engine.RegisterScene("spine", BuildSpine);
}

void RegisterCardBenchScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kCardBenchScene), BuildCardBench);
}

}  // namespace tidekeep
