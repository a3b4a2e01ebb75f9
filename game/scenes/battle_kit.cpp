/*
 * Assembles the objects a battle field needs for its fish, fire, splats and princess out of engine
 * and game components. The functions that return a template only hand back a recipe: its lambda
 * fills the root object each time the template is built. Those that return a reference create or
 * fill their objects at once, under the parent they are given. The two meet in the managers, which
 * are given their templates here as they are built, and in the looks, which are templates handed
 * to RandomVisuals as a list.
 */
#include "game/scenes/battle_kit.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/slider.h"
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
#include "game/scenes/art_kit.h"
#include "game/scenes/layers.h"
#include "game/units/patrol_two.h"
#include "game/units/princess.h"
#include "game/units/set_moveforward.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep::kit {
namespace {

using art::AddSprite;
using art::Art;
using art::Square;
using reef::Color;

// ================================================================================================
// Tuning
// ================================================================================================

/// A fire wall: its trigger circle, its picture's size (world units) and flames.
struct FireWallTuning {
    float radius;
    float size;
    FlameTuning flames;
};
// The trigger is 1.2 across (twice 0.6), so the 1.3 picture reaches 0.05 past it on each side,
// while the flames start within 0.55, just inside it.
constexpr FireWallTuning kFireWall{0.6f, 1.3f, {0.55f, 45.0f, 0.3f}};

/// The fire on a burning unit: the flame picture stands `above` its point (world units).
struct UnitOnFireTuning {
    float above;
    float size;
    FlameTuning flames;
};
constexpr UnitOnFireTuning kUnitOnFire{0.15f, 0.6f, {0.25f, 30.0f, 0.22f}};

/// Where a band reaches the castle and vanishes: a picture `size` world units across for `seconds`.
struct CrashTuning {
    float size;
    float seconds;
};
constexpr CrashTuning kBandCrash{1.6f, 0.6f};

/// The splat a dying unit leaves on the floor: its size, its tint (dull and see-through: a stain on the
/// sand that no one takes for a figure), and how long it stays (seconds).
struct SplatTuning {
    float size;
    reef::Color tint;
    float seconds;
};
constexpr SplatTuning kSplat{0.75f, reef::Color::Hex(0x8C8478, 0.45f), 6.0f};
// SplatTemplate makes one look for each name here, so a new stain needs only a new entry.
constexpr const char* kSplatLooks[] = {"splat_1", "splat_2", "splat_3"};

/// The burn loop's clip (its volume follows the fire manager's goal).
constexpr const char* kBurnLoop = "sfx_burn_loop";

// The lambda keeps the pointer, not the characters: `sprite` must outlive the template, as the
// literals in kSplatLooks do.
reef::Template SplatLook(const char* sprite) {
    return reef::MakeTemplate(sprite, [sprite](reef::GameObject& root) {
        AddSprite(root, sprite,
                  {.size = Square(kSplat.size), .sortOrder = kSplatOrder, .color = kSplat.tint});
        root.Add<reef::Animator>();
    });
}

}  // namespace

reef::GameObject& FireSourceTrigger(reef::Engine& e, reef::Transform& field, const std::string& name,
                                    reef::Vec3 at, float radius) {
    reef::GameObject& src = e.CreateObject(name, &field);
    // Sets the world position, where BuildFish sets a local one, so the field's own placement does
    // not shift the source.
    src.transform().SetPosition(at);
    src.SetLayer(layers::kFire);
    auto& collider = src.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(radius);
    src.Add<FireStarter>();
    return src;
}

// As in SplatLook, only the pointer to the name is kept, so the string must outlive the template.
reef::Template FishLook(const char* sprite, float size) {
    return reef::MakeTemplate(sprite, [sprite, size](reef::GameObject& root) {
        reef::SpriteRenderer& sr = AddSprite(root, sprite, {.size = Square(size)});
        sr.SetFlipX(true);  // the art faces left; a unit at rest faces right, its heading's zero
        root.Add<reef::Animator>();
        root.Add<reef::SwimCycle>();
    });
}

// The fish gets no picture of its own here: RandomVisuals supplies it from `looks`. The caller may
// go on adding to the returned object, as the battle scene does with the red ring.
reef::GameObject& BuildFish(reef::GameObject& band, const FishStats& t, reef::Vec2 at,
                            const TemplateList& looks, const reef::Template& pop) {
    reef::Engine& e = band.engine();
    reef::GameObject& fish = e.CreateObject("Fish", &band.transform());
    fish.SetTag("Enemy");
    fish.SetLayer(layers::kEnemy);
    // Local to the band, so the fish rides along when the band moves. A minnow of size 0.62 in the
    // formation's second slot {0.85, 0.7} stands at {0.527, 0.434} from the leader.
    fish.transform().SetLocalPosition({at.x, at.y, 0});
    auto& collider = fish.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(t.radius);
    UnitBehaviour& unit = fish.Add<UnitBehaviour>();
    unit.isEnemy = true;
    unit.health = t.health;
    unit.damage = t.damage;
    unit.attackDelay = t.attackDelay;
    unit.deathEffect = pop;
    unit._yellingClip = e.clips().Get("sfx_yell");
    AddHitFeedback(unit);
    fish.Add<SetMoveforward>();
    // The component is there only for fish that can be thrown; in the battle the minnows get it,
    // the crabs and whales do not.
    if (t.flickable) fish.Add<Flickable>();
    fish.Add<SortingOrder>();
    auto& visuals = fish.Add<RandomVisuals>();
    visuals.isRandomSprite = true;
    visuals.sprites = looks;
    return fish;
}

// Both sizes follow from `t.size`: at 0.3 a particle starts between 0.18 and 0.3 and shrinks to a
// fifth of that, 0.036 to 0.06. The number alive follows from rate and lifetime: 45 a second
// living 0.35 to 0.7 seconds keeps roughly 16 to 31 in the air.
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
    // Alpha ends at zero, so a particle fades out instead of vanishing at the end of its life.
    p.endColor = Color::Hex(0xFF4A1C, 0.0f);
    // Negative gravity lifts the particles; the start speed is too low to make the flames rise by
    // itself.
    p.gravity = -1.6f;
    p.sprite = Art(obj.engine(), "dot");
    return p;
}

reef::Template BandCrashTemplate() {
    return reef::MakeTemplate("BandCrash", [](reef::GameObject& root) {
        reef::SpriteRenderer& sr = AddSprite(root, "explosion", {.size = Square(kBandCrash.size)});
        // The renderer already exists here, unlike in BuildFish, so it is handed over directly.
        root.Add<SortingOrder>().SetSpriteRender(sr);
        root.Add<Destroyer>().lifeTime = kBandCrash.seconds;
    });
}

// The looks are made once, when this function is called, and the finished list moves into the
// lambda; building a splat makes no new list of looks.
reef::Template SplatTemplate() {
    std::vector<reef::Template> list;
    for (const char* s : kSplatLooks) list.push_back(SplatLook(s));
    // One list for every splat the template makes.
    return reef::MakeTemplate("Splat", [looks = TemplateList(std::move(list))](reef::GameObject& root) {
        root.Add<Splat>();
        auto& visuals = root.Add<RandomVisuals>();
        visuals.isRandomSprite = true;
        visuals.sprites = looks;
        root.Add<Destroyer>().lifeTime = kSplat.seconds;
    });
}

reef::Template UnitOnFireTemplate() {
    return reef::MakeTemplate("UnitOnFire", [](reef::GameObject& root) {
        const UnitOnFireTuning& t = kUnitOnFire;
        // The picture sits on a child so that it can be raised by `above` while the particles
        // still start round the root's own point.
        reef::GameObject& sprite = root.engine().CreateObject("Flame", &root.transform());
        sprite.transform().SetLocalPosition({0, t.above, 0});
        reef::SpriteRenderer& sr = AddSprite(sprite, "fire", {.size = Square(t.size)});
        reef::ParticleEmitter& flames = Flames(root, t.flames);
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = {&flames, &sr};
    });
}

// No Destroyer is added, unlike for the crash and the splat: how long the wall lasts is left to
// FireWall.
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
        // The same emitter goes to the wall here and to the sorting effect below; another emitter
        // would have to join both lists to be handled by both.
        wall._particles = {&flames};
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = {&sr, &flames};
    });
}

FireManager& BuildFireManager(reef::Engine& engine, reef::Transform& field) {
    reef::GameObject& fire = engine.CreateObject("FireManager", &field);
    FireManager& fireManager = fire.Add<FireManager>();
    fireManager._unitOnFirePrefab = UnitOnFireTemplate();
    fireManager._fireWallPrefab = FireWallTemplate();
    // The source sits on the manager's own object, so the plain pointer kept below refers to a
    // component that shares the manager's owner.
    auto& burnLoop = fire.Add<reef::AudioSource>();
    burnLoop.SetClip(engine.clips().Get(kBurnLoop));
    burnLoop.SetLoop(true);
    // Silent at first, so that the loop is not heard before the manager raises the volume.
    burnLoop.SetVolume(0.0f);
    fireManager._burnLoopSource = &burnLoop;
    return fireManager;
}

SplatManager& BuildSplatManager(reef::Engine& engine, reef::Transform& field) {
    reef::GameObject& splats = engine.CreateObject("SplatManager", &field);
    SplatManager& manager = splats.Add<SplatManager>();
    manager._splatPrefab = SplatTemplate();
    return manager;
}

UnitBehaviour& BuildPrincess(reef::Engine& engine, reef::Transform& field, const reef::Template& pop,
                             const PrincessPlace& place) {
    const DefenderTuning& t = kPrincess;
    reef::GameObject& group = engine.CreateObject("PrincessGroup", &field);
    // She starts in the middle of her area: the battle's bounds -9.3 to -7.8 and -3.9 to -2.6 give
    // {-8.55, -3.25}. This lies inside the bounds as long as each minimum is not above its
    // maximum.
    group.transform().SetPosition({(place.minX + place.maxX) * 0.5f, (place.minY + place.maxY) * 0.5f, 0});
    auto& wander = group.Add<PatrolTwo>();
    wander.speed = t.speed;
    wander.minX = place.minX;
    wander.maxX = place.maxX;
    wander.minY = place.minY;
    wander.maxY = place.maxY;
    UnitBehaviour& princess = MakeDefender(group, t, pop, DefenderKind::Princess);
    princess.isPrincess = true;
    // The tag and the two components go on the object that carries the UnitBehaviour, reached
    // through owner(), while the wandering, the bar and the carrying are set up on the group.
    princess.owner().SetTag("Princess");
    princess.owner().Add<SetMoveforward>();
    princess.owner().Add<Princess>();
    // The bar hangs on the group that PatrolTwo moves, so it travels with her as she wanders.
    princess.healthbar = &AddBar(group, "HealthBar", place.bar);
    MakeCarriable(group, t.ringSize, true);
    return princess;
}

}  // namespace tidekeep::kit
