#include "game/scenes/cursor_assembly.h"

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/battle/gm.h"
#include "game/cursor/cursor_follow.h"
#include "game/presentation/trail_line.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/layers.h"

namespace tidekeep {
namespace {

using art::AddSprite;
using art::Art;
using reef::Color;

// ================================================================================================
// Tuning
// ================================================================================================

/// The cursor's trigger circle (world units): what is under it is what a press works on.
constexpr float kCursorRadius = 0.45f;
/// The cursor draws over everything on the field; its flame and trail just under its picture.
constexpr int kPictureOrder = 1000;
constexpr int kFlameOrder = 999;
constexpr int kTrailOrder = 998;

/// The flame on the burning cursor: embers left behind as it moves, rising as they die.
struct FlameTuning {
    float rate;                 // particles per second
    reef::FloatRange lifetime;  // seconds
    reef::FloatRange speed;     // world units per second
    reef::FloatRange size;      // world units
    float rise;                 // pull upwards, world units per second squared
    float radius;               // where they start, world units around the cursor
};
constexpr FlameTuning kFlame{70.0f, {0.25f, 0.55f}, {0.2f, 0.8f}, {0.14f, 0.34f}, 2.2f, 0.18f};
constexpr Color kFlameFrom = Color::Hex(0xFFD25A, 0.95f);
constexpr Color kFlameTo = Color::Hex(0xFF3D1C, 0.0f);

/// The trail behind the burning cursor: how long its way shows (seconds), its width at the cursor
/// (world units) and its colours from the old end to the cursor.
struct TrailTuning {
    float seconds;
    float width;
    Color oldEnd, atCursor;
};
constexpr TrailTuning kTrail{0.45f, 0.36f, Color::Hex(0xFF6A2A, 0.0f), Color::Hex(0xFFE27A, 0.95f)};

void BuildFlame(reef::GameObject& flame) {
    const FlameTuning& t = kFlame;
    auto& p = flame.Add<reef::ParticleEmitter>();
    p.shape = reef::ParticleShape::Circle;
    p.radius = t.radius;
    p.rateOverTime = t.rate;
    p.startLifetime = t.lifetime;
    p.startSpeed = t.speed;
    p.startSize = t.size;
    p.endSizeMultiplier = 0.3f;
    p.startColor = kFlameFrom;
    p.endColor = kFlameTo;
    p.gravity = -t.rise;
    p.sprite = Art(flame.engine(), "dot");
    p.SetSortOrder(kFlameOrder);
}

void BuildTrail(reef::GameObject& trail) {
    const TrailTuning& t = kTrail;
    auto& line = trail.Add<reef::LineRenderer>();
    line.startWidth = 0.0f;
    line.endWidth = t.width;
    line.startColor = t.oldEnd;
    line.endColor = t.atCursor;
    line.SetSortOrder(kTrailOrder);
    TrailLine& way = trail.Add<TrailLine>();
    way.line = &line;
    way.lifetime = t.seconds;
}

}  // namespace

CursorFollow& BuildCursorTool(reef::Engine& engine, const BattleRefs& battle) {
    reef::GameObject& obj = engine.CreateObject("CursorTool", battle.field.Get());
    obj.SetLayer(layers::kCursor);
    auto& collider = obj.Add<reef::CircleCollider2D>();
    collider.FireTrigger(true);
    collider.SetRadius(kCursorRadius);
    // The picture on a child of its own: the game manager doubles it to show a card's unit, and that
    // must not grow the cursor's reach.
    reef::GameObject& picture = engine.CreateObject("Picture", &obj.transform());
    reef::SpriteRenderer& sr = AddSprite(picture, "cursor", {.sortOrder = kPictureOrder});
    reef::GameObject& flame = engine.CreateObject("Flame", &obj.transform());
    BuildFlame(flame);
    reef::GameObject& trail = engine.CreateObject("Trail", &obj.transform());
    BuildTrail(trail);

    CursorFollow& cursor = obj.Add<CursorFollow>();
    cursor._offset = kCursorOffset;
    cursor._idle = Art(engine, "cursor");
    cursor._fire = Art(engine, "cursor_fire");
    cursor._flick = Art(engine, "cursor_flick");
    cursor._ready = Art(engine, "cursor_ready");
    cursor._hold = Art(engine, "cursor_hold");
    cursor._flickReady = Art(engine, "cursor_flick_ready");
    cursor._renderer = &sr;
    cursor._igniteClip = engine.clips().Get("sfx_ignite");
    cursor._cursorFireParticles = {&flame};
    cursor.water_Trail = &trail;

    // The tool rides under the pointer: presses go on to what lies beneath it.
    engine.ui().SetWorldPointerLayers(~layers::Bit(layers::kCursor));
    GM& gm = *battle.gm;
    if (reef::SpriteRenderer* plain = battle.cursorPicture.Get()) engine.Destroy(plain->owner());
    gm.mainCursor = &sr;
    gm.defaultCursor = cursor._idle;
    // Under the start menu there is no tool: the system pointer serves its buttons.
    ShowInBattleView(battle.menu, obj);
    return cursor;
}

}  // namespace tidekeep
