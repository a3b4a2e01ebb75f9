// The player's side of the battlefield as the scenes build it: a fighting unit with its standing picture,
// the ring a group is carried by, a bar that floats over the field, the flags of a net's triangle and the
// lines between them, the thunder net's circle round the castle, and the pop where a unit dies. The
// skirmish's own defenders and the groups the cards place are made of these, with the tunings below.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/template.h"

namespace reef {
class Engine;
class GameObject;
class LineRenderer;
class Slider;
class SpriteRenderer;
class Transform;
}  // namespace reef

namespace tidekeep {

class MoveCharacter;
class Patrol;
class UnitBehaviour;

namespace kit {

/// Draw orders of what lies flat on the sea floor, under everything that stands (standing things sort by
/// height through SortingOrder: y x -100, so -500 at the top of the view to 500 at the bottom).
inline constexpr int kSplatOrder = -800;
inline constexpr int kPathOrder = -760;
inline constexpr int kRingOrder = -720;
/// Bars float over everything on the field.
inline constexpr int kBarOrder = 900;

struct DefenderTuning {
    const char* name;
    const char* sprite;
    float health;
    float damage;
    float attackDelay;  // seconds
    float speed;        // world units per second along its patrol
    float size;         // world units across
    float radius;       // trigger circle
    float ringSize;     // world units across the ring under its group; the pointer picks within half of it
};

inline constexpr DefenderTuning kNet{"Net", "net", 70.0f, 2.0f, 0.5f, 1.8f, 1.2f, 0.5f, 1.35f};
inline constexpr DefenderTuning kThunderNet{"ThunderNet", "thunder_net", 100.0f, 3.0f, 0.7f,
                                            1.3f,         1.3f,          0.65f,  1.6f};
inline constexpr DefenderTuning kTower{"RayTower", "ray_tower", 80.0f, 2.0f, 0.4f, 1.6f, 1.25f, 0.55f, 1.45f};
inline constexpr DefenderTuning kPrincess{"Princess", "princess", 20.0f, 1.0f, 1.0f, 0.6f, 0.95f, 0.4f, 1.2f};
/// A standing figure's picture sways this many degrees either way as it swims.
inline constexpr float kStandingSwayDegrees = 2.5f;

/// A bar floating over a group (world units): its width, how far above the group, and the heights of its
/// back and its fill.
struct BarTuning {
    float width;
    float above;
    float backHeight;
    float fillHeight;
};

/// A flag of a net's triangle: its picture stands a little up and right of its pole's foot.
inline constexpr reef::Vec3 kFlagLookOffset{0.12f, 0.3f, 0};
inline constexpr float kFlagSize = 0.7f;
/// The lines of a net's triangle: width in world units and colour.
inline constexpr float kPathWidth = 0.06f;
inline constexpr reef::Color kPathColor = reef::Color::Hex(0xFFE9A8, 0.55f);
/// The thunder net's circle round the castle: radius and number of waypoints.
inline constexpr float kCastleCircleRadius = 2.7f;
inline constexpr int kCastleCirclePoints = 10;

/// The pop where a unit dies: it grows from `size` to `grownScale` times that over `seconds`, then goes.
struct PopTuning {
    float size;
    float grownScale;
    float seconds;
};
inline constexpr PopTuning kFishPop{0.9f, 1.5f, 0.45f};
/// What is left where one of the player's units is lost: a grey skull in a dim bubble that sinks a little
/// (`sink` world units) and fades over `seconds`, unlike the bright burst of a fish beaten.
struct LossTuning {
    float size;
    float bubbleSize;
    float sink;
    float seconds;
    reef::Color skull, bubble;
};
inline constexpr LossTuning kFriendLoss{
    0.7f, 1.1f, 0.45f, 1.1f, reef::Color::Hex(0xB8C4D6, 0.95f), reef::Color::Hex(0x6F86A6, 0.55f)};
/// The sounds of the battle's feedback: a unit hit, a fish beaten, a unit lost.
inline constexpr const char* kHitSound = "sfx_bite";
inline constexpr const char* kKillSound = "sfx_kill";
inline constexpr const char* kLossSound = "sfx_loss";
/// The health bar over each of the player's fighting units: its width, how high over the unit's centre
/// (a fraction of the picture's size), the back's and the fill's heights.
inline constexpr float kUnitBarWidth = 0.8f;
inline constexpr float kUnitBarAbove = 0.62f;
inline constexpr float kUnitBarBack = 0.17f;
inline constexpr float kUnitBarFill = 0.13f;

/// A fighter's picture turns with it; the princess's stays upright beside her on the group, and she cannot
/// be flicked (a flick would end the battle).
enum class DefenderKind { Fighter, Princess };

/// The pop where a fish is beaten, with its sound, as a template.
reef::Template FishPop();
/// What is left where one of the player's units is lost, with its sound, as a template.
reef::Template FriendLoss();

/// A unit's hits show and sound: a HitFlash on its object (flashing `look`, or with none the first picture
/// under the unit) and the hit sound.
void AddHitFeedback(UnitBehaviour& unit, reef::SpriteRenderer* look = nullptr);

/// A standing picture on its own child object, sorted by the height of `unit` (the unit's collider
/// object keeps no sprite, so that the pointer finds its group's collider).
reef::SpriteRenderer& StandingLook(reef::GameObject& unit, const char* sprite, float size,
                                   reef::Transform* lookParent = nullptr);

/// A group the pointer can pick up: a ring under it and, made after its units so that the pointer finds
/// it first, the group's own collider.
MoveCharacter& MakeCarriable(reef::GameObject& group, float ringSize, bool isPrincess);

/// A fighting unit of the player's side in `group`, dying with `pop` (FriendLoss()): its hits show, and a
/// fighter carries a health bar over it (the princess's bar is her scene's).
UnitBehaviour& MakeDefender(reef::GameObject& group, const DefenderTuning& t, const reef::Template& pop,
                            DefenderKind kind = DefenderKind::Fighter);

/// A bar floating over `group`: a dark back and a fill, both drawn from their left edge, showing its
/// slider's fraction. The bar's object is named `name`.
reef::Slider& AddBar(reef::GameObject& group, const std::string& name, const BarTuning& t);

/// An empty object at the world point `at`.
reef::Transform& Marker(reef::Engine& e, reef::Transform& parent, const std::string& name, reef::Vec3 at);

/// A flag of a net's triangle at the world point `at`, with its picture.
reef::Transform& Flag(reef::Engine& e, reef::Transform& parent, const std::string& name, reef::Vec3 at);

/// A two-point line of a net's triangle.
reef::LineRenderer& PathLine(reef::Engine& e, reef::Transform& parent, const std::string& name);

/// The net in `group`: it loops between the three `flags` (a Patrol), with the lines of their triangle
/// (made under `lineParent`, named `linePrefix` and One, Two, Three), and it can be carried.
void MakeNet(reef::GameObject& group, const std::array<reef::Transform*, 3>& flags,
             reef::Transform& lineParent, const std::string& linePrefix, const reef::Template& pop);

/// The thunder net's waypoints: kCastleCirclePoints on a circle of kCastleCircleRadius round `spot`,
/// counter-clockwise from its right, riding on it; each is added to `patrol`.
void CircleWaypoints(reef::Engine& e, reef::Transform& spot, Patrol& patrol);

}  // namespace kit
}  // namespace tidekeep
