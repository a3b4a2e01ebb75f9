/*
 * Assembles the player's units, effects and field markings from engine objects and components.
 * FishPop and FriendLoss return templates whose builders fill in a root object; the other
 * functions work on live objects and return or fill in what the caller goes on wiring. MakeNet
 * shows the usual path: it gives the group its route and lines, has MakeDefender build the
 * fighting unit on a child object, then has MakeCarriable put the ring and pick-up collider on the
 * group itself. Health bars pass through AddBar, whose slider MakeDefender hands to the unit.
 */
#include "game/scenes/field_kit.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/slider.h"
#include "game/cursor/flickable.h"
#include "game/presentation/destroyer.h"
#include "game/presentation/hit_flash.h"
#include "game/presentation/sorting_order.h"
#include "game/presentation/sorting_ordereffect.h"
#include "game/presentation/world_health_bar.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/layers.h"
#include "game/units/flags.h"
#include "game/units/move_character.h"
#include "game/units/patrol.h"
#include "game/units/remove_when_empty.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep::kit {

using art::AddSprite;
using art::Art;
using art::Square;
using reef::Vec2;
using reef::Vec3;

namespace {
/// A sound that plays once as its effect appears.
void EffectSound(reef::GameObject& root, const char* clip) {
    auto& sound = root.Add<reef::AudioSource>();
    sound.SetGroup(reef::AudioGroup::Effects);
    sound.SetClip(root.engine().clips().Get(clip));
}
}  // namespace

reef::Template FishPop() {
    return reef::MakeTemplate("FishPop", [](reef::GameObject& root) {
        const PopTuning& t = kFishPop;
        reef::SpriteRenderer& sr = AddSprite(root, "explosion", {.size = Square(t.size)});
        root.Add<SortingOrder>().SetSpriteRender(sr);
        // The growth and the Destroyer below share `seconds`, so the pop goes just as it is full
        // grown: 0.9 units across becomes 1.35 in 0.45 seconds.
        root.engine().tweens().ScaleTo(root.transform(), {t.grownScale, t.grownScale, t.grownScale},
                                       t.seconds);
        root.Add<Destroyer>().lifeTime = t.seconds;
        EffectSound(root, kKillSound);
    });
}

reef::Template FriendLoss() {
    return reef::MakeTemplate("FriendLoss", [](reef::GameObject& root) {
        const LossTuning& t = kFriendLoss;
        reef::Engine& e = root.engine();
        reef::GameObject& bubble = e.CreateObject("Bubble", &root.transform());
        reef::SpriteRenderer& ring =
            AddSprite(bubble, "bubble", {.size = Square(t.bubbleSize), .color = t.bubble});
        reef::GameObject& skull = e.CreateObject("Skull", &root.transform());
        reef::SpriteRenderer& sr = AddSprite(skull, "skull", {.size = Square(t.size), .color = t.skull});
        auto& order = root.Add<SortingOrdereffect>();
        order.isSet = true;
        order.sprite = {&ring, &sr};
        // It sinks and fades: a loss, not a burst.
        const reef::Vec3 p = root.transform().position();
        // The end point comes from where the root stands while this builder runs: with a sink of
        // 0.45, a loss at y 2 ends at y 1.55.
        e.tweens().MoveTo(root.transform(), {p.x, p.y - t.sink, p.z}, t.seconds).Ease(reef::Ease::OutQuad);
        // The fade goes on after this builder has returned, so its callback holds Refs that it
        // tests before each use, and copies of the colours.
        const reef::Ref<reef::SpriteRenderer> a(&ring), b(&sr);
        const reef::Color ringColor = t.bubble, skullColor = t.skull;
        // One value runs from 1 to 0 and scales each picture's own alpha, which keeps their
        // balance: at 0.5 the skull's 0.95 is 0.475 and the bubble's 0.55 is 0.275.
        e.tweens()
            .TweenTo([] { return 1.0f; },
                     [a, b, ringColor, skullColor](float v) {
                         if (a) a->SetColor(ringColor.WithAlpha(ringColor.a * v));
                         if (b) b->SetColor(skullColor.WithAlpha(skullColor.a * v));
                     },
                     0.0f, t.seconds, &root)
            .Ease(reef::Ease::InQuad);
        root.Add<Destroyer>().lifeTime = t.seconds;
        EffectSound(root, kLossSound);
    });
}

// Call it once for a unit, as each call adds another HitFlash to the unit's object.
void AddHitFeedback(UnitBehaviour& unit, reef::SpriteRenderer* look) {
    unit.owner().Add<HitFlash>().look = look;
    unit._hitClip = unit.engine().clips().Get(kHitSound);
}

reef::SpriteRenderer& StandingLook(reef::GameObject& unit, const char* sprite, float size,
                                   reef::Transform* lookParent) {
    reef::GameObject& look = unit.engine().CreateObject("Look", lookParent ? lookParent : &unit.transform());
    reef::SpriteRenderer& sr = AddSprite(look, sprite, {.size = Square(size)});
    look.Add<reef::Animator>();
    look.Add<reef::SwimCycle>().swayDegrees = kStandingSwayDegrees;
    // The sorter goes on the unit even when the picture hangs under `lookParent`, so the draw
    // order doesn't depend on which parent was chosen.
    unit.Add<SortingOrder>().SetSpriteRender(sr);
    return sr;
}

MoveCharacter& MakeCarriable(reef::GameObject& group, float ringSize, bool isPrincess) {
    reef::Engine& e = group.engine();
    reef::GameObject& ring = e.CreateObject("Ring", &group.transform());
    reef::SpriteRenderer& sr =
        AddSprite(ring, "ring_idle", {.size = Square(ringSize), .sortOrder = kRingOrder});
    auto& pick = group.Add<reef::CircleCollider2D>();
    // The radius is half the ring's width: the net's ring of 1.35 gives 0.675, a little wider than
    // its unit's own circle of 0.5.
    pick.SetRadius(ringSize * 0.5f);
    MoveCharacter& mover = group.Add<MoveCharacter>();
    mover.isPrincess = isPrincess;
    mover._isFriendly = true;
    mover._circleSprite = &sr;
    // The idle picture comes first, matching the one the ring was created with.
    mover._sprites = {Art(e, "ring_idle"), Art(e, "ring_hover")};
    group.Add<RemoveWhenEmpty>();
    return mover;
}

// Reads only the unit's own numbers from `t`. Its `speed` and `ringSize` belong to the group, and
// the caller passes them on, as MakeNet does with kNet.
UnitBehaviour& MakeDefender(reef::GameObject& group, const DefenderTuning& t, const reef::Template& pop,
                            DefenderKind kind) {
    reef::Engine& e = group.engine();
    reef::GameObject& obj = e.CreateObject(t.name, &group.transform());
    // Only the unit's object is put on the player layer. The cursor pairs with the default layer
    // and not with this one, so it meets the group's collider and passes over the unit's.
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
    reef::SpriteRenderer* look = nullptr;
    if (kind == DefenderKind::Fighter) {
        obj.Add<Flickable>();
        look = &StandingLook(obj, t.sprite, t.size);
        // The bar hangs under the unit, not the group. For the net it floats 1.2 x 0.62 = 0.744
        // above the unit's centre.
        unit.healthbar =
            &AddBar(obj, "HealthBar", {kUnitBarWidth, t.size * kUnitBarAbove, kUnitBarBack, kUnitBarFill});
    } else {
        look = &StandingLook(obj, t.sprite, t.size, &group.transform());
    }
    // The picture is passed explicitly because the princess's is not under her unit, where
    // HitFlash would look for one by default.
    AddHitFeedback(unit, look);
    return unit;
}

reef::Slider& AddBar(reef::GameObject& group, const std::string& name, const BarTuning& t) {
    reef::Engine& e = group.engine();
    reef::GameObject& bar = e.CreateObject(name, &group.transform());
    bar.transform().SetLocalPosition({0, t.above, 0});
    reef::GameObject& backObj = e.CreateObject("Back", &bar.transform());
    // Both parts start half a width left of the centre, so a bar 0.8 wide runs from -0.4 to 0.4
    // and the fill keeps its left end in place as it changes.
    backObj.transform().SetLocalPosition({-t.width * 0.5f, 0, 0});
    AddSprite(backObj, "bar_back", {.size = Vec2{t.width, t.backHeight}, .sortOrder = kBarOrder});
    reef::GameObject& fillObj = e.CreateObject("Fill", &bar.transform());
    fillObj.transform().SetLocalPosition({-t.width * 0.5f, 0, 0});
    // No size is given for the fill here; WorldHealthBar receives its full width and height below.
    // The order is one above the back's, so the fill is drawn over it.
    reef::SpriteRenderer& fill = AddSprite(fillObj, "bar_fill", {.sortOrder = kBarOrder + 1});
    auto& slider = bar.Add<reef::Slider>();
    slider.interactive = false;
    auto& view = bar.Add<WorldHealthBar>();
    view.slider = &slider;
    view.fill = &fill;
    view.width = t.width;
    view.height = t.fillHeight;
    return slider;
}

reef::Transform& Marker(reef::Engine& e, reef::Transform& parent, const std::string& name, Vec3 at) {
    reef::GameObject& obj = e.CreateObject(name, &parent);
    // Set in world space after parenting, so the parent's own position does not shift the marker.
    obj.transform().SetPosition(at);
    return obj.transform();
}

reef::Transform& Flag(reef::Engine& e, reef::Transform& parent, const std::string& name, Vec3 at) {
    reef::Transform& flag = Marker(e, parent, name, at);
    reef::GameObject& look = e.CreateObject("Look", &flag);
    look.transform().SetLocalPosition(kFlagLookOffset);
    // The sorter sits at the pole's foot, not on the raised picture. The picture's 0.3 of extra
    // height would otherwise move the flag 30 draw orders back.
    flag.owner().Add<SortingOrder>().SetSpriteRender(AddSprite(look, "flag", {.size = Square(kFlagSize)}));
    return flag;
}

reef::LineRenderer& PathLine(reef::Engine& e, reef::Transform& parent, const std::string& name) {
    auto& line = e.CreateObject(name, &parent).Add<reef::LineRenderer>();
    // Only the number of points is set here, not where they lie; MakeNet hands its lines to Flags
    // together with the three flags.
    line.SetPointCount(2);
    line.startWidth = line.endWidth = kPathWidth;
    line.startColor = line.endColor = kPathColor;
    line.SetSortOrder(kPathOrder);
    return line;
}

// The order of `flags` matters twice: it is the order of the patrol's stops and the numbering that
// Flags receives.
void MakeNet(reef::GameObject& group, const std::array<reef::Transform*, 3>& flags,
             reef::Transform& lineParent, const std::string& linePrefix, const reef::Template& pop) {
    reef::Engine& e = group.engine();
    auto& patrol = group.Add<Patrol>();
    patrol.speed = kNet.speed;
    for (reef::Transform* f : flags) patrol.patrolSpots.push_back(f);
    auto& lines = group.Add<Flags>();
    lines.flagOne = flags[0];
    lines.flagTwo = flags[1];
    lines.flagThree = flags[2];
    lines.lineOne = &PathLine(e, lineParent, linePrefix + "One");
    lines.lineTwo = &PathLine(e, lineParent, linePrefix + "Two");
    lines.lineThree = &PathLine(e, lineParent, linePrefix + "Three");
    MakeDefender(group, kNet, pop);
    MakeCarriable(group, kNet.ringSize, false);
}

void CircleWaypoints(reef::Engine& e, reef::Transform& spot, Patrol& patrol) {
    for (int i = 0; i < kCastleCirclePoints; ++i) {
        // Ten points stand 36 degrees apart: the first is at (2.7, 0) and the second at about
        // (2.18, 1.59) from the spot.
        const float a = 2.0f * reef::kPi * static_cast<float>(i) / kCastleCirclePoints;
        const Vec3 local{std::cos(a) * kCastleCircleRadius, std::sin(a) * kCastleCircleRadius, 0};
        reef::Transform& w = Marker(e, spot, "Waypoint" + std::to_string(i + 1), local);
        // Marker has just taken `local` as a world point. Setting it again as a local position
        // centres the circle on `spot`; without this it would lie round the world's origin.
        w.SetLocalPosition(local);
        // Points are appended to whatever route the patrol already has, so a second call would
        // lengthen it.
        patrol.patrolSpots.push_back(&w);
    }
}

}  // namespace tidekeep::kit
