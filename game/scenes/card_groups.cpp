#include "game/scenes/card_groups.h"

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/slider.h"
#include "game/presentation/sorting_order.h"
#include "game/presentation/work_spark.h"
#include "game/presentation/world_health_bar.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/field_kit.h"
#include "game/scenes/layers.h"
#include "game/scenes/ordnance_assembly.h"
#include "game/units/castle_patrol_spot.h"
#include "game/units/patrol.h"
#include "game/units/ressource_spot.h"
#include "game/units/unicorn.h"
#include "game/units/unicorn_run.h"
#include "game/units/unit_behaviour.h"
#include "game/units/villager.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec3;

// ================================================================================================
// Tuning: every group's values, in one place (the playable battle tunes them further).
// ================================================================================================

/// The villager: a converter that fights nobody but can be bitten (health), its trigger circle, its
/// picture's size and its ring (world units), and the pause after each harvest tick (seconds).
struct VillagerTuning {
    float health;
    float radius;
    float size;
    float ringSize;
    float pauseSeconds;
};
constexpr VillagerTuning kVillager{25.0f, 0.35f, 0.9f, 1.15f, 2.0f};

/// The net's three flags round the drop point (world units from it); the net starts on the first.
constexpr Vec3 kNetFlags[] = {{0.0f, 1.3f, 0}, {1.7f, -1.0f, 0}, {-1.7f, -1.0f, 0}};
/// The ray tower's two ends, above and below the drop point (world units from it).
constexpr Vec3 kTowerEnds[] = {{0.0f, 1.9f, 0}, {0.0f, -1.9f, 0}};

/// The unicorn: its speed (world units per second), trigger circle and picture (world units).
struct UnicornTuning {
    float speed;
    float radius;
    float size;
};
constexpr UnicornTuning kUnicorn{3.2f, 0.4f, 1.0f};

/// A resource spot: ticks it holds, gold and mana per tick, its trigger circle, its gem and the glow under
/// it (world units), how fast the gem bobs, and its remaining-ticks bar (gold when full).
struct SpotTuning {
    int startHp;
    int goldPerTick;
    int manaPerTick;
    float radius;
    float gemSize;
    float glowSize;
    Color glow;
    float bobSpeed;
    kit::BarTuning bar;
    Color barEmpty, barFull;
};
constexpr SpotTuning kSpot{5,
                           10,
                           4,
                           0.45f,
                           0.75f,
                           1.3f,
                           Color::Hex(0x9FF3FF, 0.35f),
                           0.6f,
                           {0.8f, 0.6f, 0.14f, 0.12f},
                           Color::Hex(0xFF8A3D),
                           Color::Hex(0xFFD34D)};
/// The glow lies on the sand under the gem, and the gem on the sand under every unit: a villager
/// working the spot stands on it and is drawn over it, whatever their heights.
constexpr int kSpotGlowOrder = kit::kRingOrder - 1;
constexpr int kSpotGemOrder = kit::kRingOrder + 1;

using art::AddSprite;
using art::Square;

// ================================================================================================
// The groups
// ================================================================================================

/// The object under the group's units that moves (patrols, is carried) with its unit in it.
reef::GameObject& Squad(reef::Transform& units) {
    return units.owner().engine().CreateObject("Squad", &units);
}

GroupTemplate VillagerGroup(const reef::Template& pop) {
    return MakeGroupTemplate("VillagerGroup", "villager", [pop](reef::GameObject&, reef::Transform& units) {
        const VillagerTuning& t = kVillager;
        reef::GameObject& squad = Squad(units);
        reef::Engine& e = squad.engine();
        reef::GameObject& obj = e.CreateObject("Villager", &squad.transform());
        obj.SetLayer(layers::kPlayer);
        auto& collider = obj.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(t.radius);
        UnitBehaviour& unit = obj.Add<UnitBehaviour>();
        unit.health = t.health;
        unit.damage = 0.0f;
        unit.deathEffect = pop;
        Villager& villager = obj.Add<Villager>();
        villager._timeBtwCollect = t.pauseSeconds;
        villager._gatherSound = e.clips().Get("sfx_harvest");
        reef::SpriteRenderer& look = kit::StandingLook(obj, "converter", t.size);
        unit.healthbar = &kit::AddBar(
            obj, "HealthBar",
            {kit::kUnitBarWidth, t.size * kit::kUnitBarAbove, kit::kUnitBarBack, kit::kUnitBarFill});
        kit::AddHitFeedback(unit, &look);
        // At work (each harvest tick): a spark beside the converter.
        reef::GameObject& sparkObj = e.CreateObject("WorkSpark", &obj.transform());
        sparkObj.transform().SetLocalPosition({t.size * 0.42f, t.size * 0.3f, 0});
        WorkSpark& work = obj.Add<WorkSpark>();
        work.spark = &AddSprite(sparkObj, "sparkle",
                                {.size = Square(t.size * 0.55f), .sortOrder = kit::kBarOrder - 1});
        work.workDone = [v = reef::Ref<Villager>(&villager)] { return v ? v->workDone : 0; };
        kit::MakeCarriable(squad, t.ringSize, false);
    });
}

GroupTemplate WarriorGroup(const reef::Template& pop) {
    return MakeGroupTemplate(
        "WarriorGroup", "warrior", [pop](reef::GameObject& root, reef::Transform& units) {
            reef::Engine& e = root.engine();
            std::array<reef::Transform*, 3> flags{};
            for (size_t i = 0; i < flags.size(); ++i)
                flags[i] = &kit::Flag(e, root.transform(), "Flag" + std::to_string(i + 1), kNetFlags[i]);
            reef::GameObject& squad = Squad(units);
            squad.transform().SetPosition(kNetFlags[0]);
            kit::MakeNet(squad, flags, root.transform(), "Line", pop);
        });
}

GroupTemplate GiantGroup(const reef::Template& pop) {
    return MakeGroupTemplate("GiantGroup", "giant", [pop](reef::GameObject& root, reef::Transform& units) {
        reef::Engine& e = root.engine();
        reef::GameObject& spot = e.CreateObject("CastleSpot", &root.transform());
        spot.Add<CastlePatrolSpot>();
        reef::GameObject& squad = Squad(units);
        auto& patrol = squad.Add<Patrol>();
        patrol.speed = kit::kThunderNet.speed;
        kit::CircleWaypoints(e, spot.transform(), patrol);
        kit::MakeDefender(squad, kit::kThunderNet, pop);
        kit::MakeCarriable(squad, kit::kThunderNet.ringSize, false);
    });
}

GroupTemplate DefenderGroup(const reef::Template& pop) {
    return MakeGroupTemplate(
        "DefenderGroup", "defender", [pop](reef::GameObject& root, reef::Transform& units) {
            reef::Engine& e = root.engine();
            reef::GameObject& squad = Squad(units);
            auto& patrol = squad.Add<Patrol>();
            patrol.speed = kit::kTower.speed;
            for (size_t i = 0; i < std::size(kTowerEnds); ++i)
                patrol.patrolSpots.push_back(
                    &kit::Marker(e, root.transform(), "End" + std::to_string(i + 1), kTowerEnds[i]));
            kit::MakeDefender(squad, kit::kTower, pop);
            kit::MakeCarriable(squad, kit::kTower.ringSize, false);
        });
}

GroupTemplate UnicornGroup() {
    return MakeGroupTemplate("UnicornGroup", "unicorn", [](reef::GameObject&, reef::Transform& units) {
        const UnicornTuning& t = kUnicorn;
        reef::Engine& e = units.owner().engine();
        reef::GameObject& obj = e.CreateObject("Unicorn", &units);
        obj.SetLayer(layers::kSupport);
        auto& collider = obj.Add<reef::CircleCollider2D>();
        collider.FireTrigger(true);
        collider.SetRadius(t.radius);
        obj.Add<Unicorn>();
        reef::GameObject& look = e.CreateObject("Look", &obj.transform());
        reef::SpriteRenderer& sr = AddSprite(look, "unicorn", {.size = Square(t.size)});
        look.Add<reef::Animator>();
        look.Add<reef::SwimCycle>();
        obj.Add<SortingOrder>().SetSpriteRender(sr);
        UnicornRun& run = obj.Add<UnicornRun>();
        run.speed = t.speed;
        run.look = &sr;
    });
}

}  // namespace

std::vector<GroupTemplate> CardGroups() {
    // A group of the player's is lost, never beaten: its units leave the loss's mark, not a fish's pop.
    const reef::Template pop = kit::FriendLoss();
    return {VillagerGroup(pop), WarriorGroup(pop), GiantGroup(pop), DefenderGroup(pop),
            CannonGroup(),      BombGroup(),       UnicornGroup()};
}

void BuildResourceSpot(reef::GameObject& root) {
    const SpotTuning& t = kSpot;
    reef::Engine& e = root.engine();
    root.SetLayer(layers::kPickup);
    auto& collider = root.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);

    reef::GameObject& glow = e.CreateObject("Glow", &root.transform());
    AddSprite(glow, "light", {.size = Square(t.glowSize), .sortOrder = kSpotGlowOrder, .color = t.glow});
    reef::GameObject& gem = e.CreateObject("Look", &root.transform());
    AddSprite(gem, "gem", {.size = Square(t.gemSize), .sortOrder = kSpotGemOrder});
    gem.Add<reef::Animator>().SetSpeed(t.bobSpeed);
    gem.Add<reef::SwimCycle>();

    reef::Slider& bar = kit::AddBar(root, "Bar", t.bar);
    auto* view = bar.owner().Get<WorldHealthBar>();
    view->emptyColor = t.barEmpty;
    view->fullColor = t.barFull;
    bar.owner().SetActiveFlag(false);  // shown from the first tick on

    RessourceSpot& spot = root.Add<RessourceSpot>();
    spot.startHp = t.startHp;
    spot.goldGainPerHit = t.goldPerTick;
    spot.manaGainPerHit = t.manaPerTick;
    spot.hpSlider = &bar;
    spot.gatherSound = e.clips().Get("sfx_harvest");
}

reef::Template ResourceSpotTemplate() {
    return reef::MakeTemplate("ResourceSpot", BuildResourceSpot);
}

}  // namespace tidekeep
