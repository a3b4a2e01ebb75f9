#include "game/scenes/spine_scene.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/layers.h"
#include "game/world/castle.h"

namespace tidekeep {
namespace {

// A fish of the swarm that only stands (and swims on the spot) where it was spawned.
reef::Template StandingFish(const std::string& name, const std::string& sprite, float size) {
    return reef::MakeTemplate(name, [sprite, size](reef::GameObject& root) {
        root.SetTag("Enemy");
        root.SetLayer(layers::kEnemy);
        auto& collider = root.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(0.35f);
        reef::GameObject& look = root.engine().CreateObject("Look", &root.transform());
        auto& sr = look.Add<reef::SpriteRenderer>();
        sr.SetSprite(&root.engine().render().sprites().Get(sprite));
        sr.SetSortOrder(100);
        look.transform().SetLocalScale({size, size, 1});
        look.Add<reef::Animator>().SetSpeed(1.0f);
        look.Add<reef::SwimCycle>();
    });
}

// A treasure that sits on the sand and bobs gently.
reef::Template Treasure(const std::string& name, const std::string& sprite) {
    return reef::MakeTemplate(name, [sprite](reef::GameObject& root) {
        root.SetLayer(layers::kPickup);
        auto& sr = root.Add<reef::SpriteRenderer>();
        sr.SetSprite(&root.engine().render().sprites().Get(sprite));
        sr.SetSortOrder(60);
        root.Add<reef::Animator>().SetSpeed(0.6f);
        root.Add<reef::SwimCycle>();
        root.engine().Destroy(root, 30.0f);
    });
}

// K: a hit of 5 on the castle (a developer key of this scene only).
class SpineDevKeys : public reef::Component {
  public:
    void OnUpdate() override {
        if (engine().input().KeyPressed(reef::Key::K) && Castle::Instance) Castle::Instance->TakeDamage(5.0f);
    }
};

void BuildSpine(reef::Engine& engine) {
    BattleTuning tuning;
    tuning.startMana = 1;  // the battle starts in its first frame
    BattleContent content;
    content.enemies = {StandingFish("FishScout", "fish_1", 1.0f), StandingFish("FishBrute", "fish_4", 1.25f)};
    content.resources = {Treasure("Gem", "gem")};
    content.interactions = {Treasure("Shell", "shell")};
    BuildBattle(engine, tuning, content);
    engine.CreateObject("DevKeys").Add<SpineDevKeys>();
}

}  // namespace

void RegisterSpineScene(reef::Engine& engine) {
    engine.RegisterScene("spine", BuildSpine);
}

}  // namespace tidekeep
