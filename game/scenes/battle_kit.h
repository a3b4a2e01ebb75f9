// What every battle scene with fish and fire puts on its field: the fish of a band, the trigger of a fire
// source, the flames that rise from a fire, the fire wall the burning cursor lays, the fire that rides on a
// burning unit, the splats dying units leave, the crash where a band reaches the castle, the fire manager
// and the splat manager that make them, and the princess wandering in her corner. The skirmish and the
// battle build them alike.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "game/scenes/field_kit.h"

namespace reef {
class Engine;
class GameObject;
class ParticleEmitter;
class Transform;
}  // namespace reef

namespace tidekeep {

class FireManager;
class SplatManager;
class TemplateList;
class UnitBehaviour;

namespace kit {

/// What one fish of a band is: its fight, its trigger circle (world units) and whether the cursor can
/// throw it (a cold press over it).
struct FishStats {
    float health;
    float damage;
    float attackDelay;  // seconds between hits while it fights
    float radius;
    bool flickable;
};

/// A fish's picture, `size` world units across, facing the way it swims, with its swim cycle.
reef::Template FishLook(const char* sprite, float size);

/// A fish of `band` at `at` (local to the band): an enemy trigger whose hits show, marching with its band,
/// drawn from one of `looks` (the fish share that list: a band template holds one for all its fish),
/// leaving `pop` where it is beaten.
reef::GameObject& BuildFish(reef::GameObject& band, const FishStats& t, reef::Vec2 at,
                            const TemplateList& looks, const reef::Template& pop);

/// A fire source's object under `field` at the world point `at`: the trigger of `radius` (world units) on
/// the fire layer where the cursor catches fire. Its pictures and flames are its scene's.
reef::GameObject& FireSourceTrigger(reef::Engine& e, reef::Transform& field, const std::string& name,
                                    reef::Vec3 at, float radius);

/// Flames that rise from a circle: its radius (world units), particles per second, top size (world units).
struct FlameTuning {
    float radius;
    float rate;
    float size;
};

/// Flames on `obj` that rise whichever way it is turned.
reef::ParticleEmitter& Flames(reef::GameObject& obj, const FlameTuning& t);

/// A fire wall: a trigger on the fire layer with its flames; it shrinks and goes out (FireWall).
reef::Template FireWallTemplate();
/// The fire that rides on a burning unit.
reef::Template UnitOnFireTemplate();
/// A splat on the floor, of a random look, gone after a while.
reef::Template SplatTemplate();
/// Where a band reaches the castle and vanishes.
reef::Template BandCrashTemplate();

/// The scene's fire manager under `field`: fire walls, burning units and the burn loop.
FireManager& BuildFireManager(reef::Engine& engine, reef::Transform& field);
/// The scene's splat manager under `field`.
SplatManager& BuildSplatManager(reef::Engine& engine, reef::Transform& field);

/// Where the princess wanders (world units) and her health bar over her group.
struct PrincessPlace {
    float minX, maxX, minY, maxY;
    BarTuning bar;
};

/// The princess: she wanders in `place` with her health bar; her death ends the battle. `pop` is made
/// where she dies.
UnitBehaviour& BuildPrincess(reef::Engine& engine, reef::Transform& field, const reef::Template& pop,
                             const PrincessPlace& place);

}  // namespace kit
}  // namespace tidekeep
