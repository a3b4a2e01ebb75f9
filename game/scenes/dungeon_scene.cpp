/*
 * Puts together a cave scene: a camera, a backdrop, creatures and glows, a diver, and a key hint
 * on a canvas. Registration hands the engine one build function, which runs the cave, diver and
 * canvas steps in turn. Sprites go through a shared helper and lie at depth 0, so explicit sort
 * orders, from -100 for the cave to 65 for the bubbles, settle what covers what. The functions
 * keep no state; the components they leave on the objects do the moving.
 */
#include "game/scenes/dungeon_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/canvas.h"
#include "game/demo/dungeon_player_controller.h"
#include "game/demo/face_travel.h"
#include "game/scenes/demo_kit.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;

// The position is local: without a parent it is a world position, and under the diver's look it is
// an offset that turns with it. The returned object carries a SpriteRenderer, so callers use Get
// without a null check.
reef::GameObject& Sprite(reef::Engine& engine, const std::string& name, const char* sprite, Vec3 at,
                         Vec2 size, int order, reef::Transform* parent = nullptr) {
    reef::GameObject& obj = engine.CreateObject(name, parent);
    obj.transform().SetLocalPosition(at);
    auto& r = obj.Add<reef::SpriteRenderer>();
    r.SetSprite(&engine.render().sprites().Get(sprite));
    r.SetSize(size);
    r.SetSortOrder(order);
    return obj;
}

// The cave and what lives in it. The cave picture fills the view (20 x 10 units).
void BuildCave(reef::Engine& engine) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.Add<reef::Camera>().SetBackgroundColor(Color::Hex(0x15122a));

    Sprite(engine, "Cave", "cave", {0, 0, 0}, {20.0f, 10.0f}, -100);

    // Things on the floors and ledges (x, y of their centre, height), drawn in front of the rock.
    struct Thing {
        const char* sprite;
        float x, y, height;
        bool flip, swims;
        Color tint;
    };
    // Since y is the centre, a thing's foot is half its height lower: the amphora at -2.85, 0.95
    // high, stands at -3.325. Changing a height therefore means moving y too.
    const Thing things[] = {
        {"amphora", -8.2f, -2.85f, 0.95f, false, false, Color::White()},
        {"coin", -7.45f, -3.2f, 0.4f, false, false, Color::White()},
        {"coin", -7.1f, -3.3f, 0.34f, false, false, Color::White()},
        {"gem", -6.75f, -3.55f, 0.5f, false, false, Color::White()},
        {"shell", -3.4f, -3.85f, 0.5f, true, false, Color::White()},
        {"crab", -1.1f, -3.7f, 0.6f, false, true, Color::White()},
        {"star", 1.6f, -3.85f, 0.45f, false, false, Color::Hex(0xff9a5c)},
        {"coral", 2.9f, -3.45f, 1.0f, true, false, Color::White()},
        {"lobster", 6.3f, -2.2f, 0.7f, true, true, Color::White()},
        {"fish_6", 6.9f, 2.0f, 0.9f, false, true, Color::White()},
        {"jellyfish", -2.6f, 1.6f, 0.8f, false, true, Color::Hex(0xe6d9ff, 0.9f)},
        {"fish_2", 3.4f, 0.4f, 0.55f, true, true, Color::White()},
        {"fish_2", 3.9f, 0.05f, 0.45f, true, true, Color::White()},
        {"shell", 8.6f, -3.6f, 0.45f, false, false, Color::White()},
    };
    for (const Thing& t : things) {
        // Width follows from height: 0.95 high gives about 1.01 wide. The picture key doubles as
        // the object's name, so the two coins share one.
        reef::GameObject& obj =
            Sprite(engine, t.sprite, t.sprite, {t.x, t.y, 0}, {t.height * 1.0625f, t.height}, -40);
        auto* r = obj.Get<reef::SpriteRenderer>();
        r->SetFlipX(t.flip);
        r->SetColor(t.tint);
        if (t.swims) {
            obj.Add<reef::Animator>().SetSpeed(0.6f + 0.1f * t.height);
            // Taking the phase from x keeps neighbours out of step: the small fish at 3.4 and 3.9
            // get 0.442 and 0.507.
            obj.Add<reef::SwimCycle>().SetPhase(t.x * 0.13f);
        }
    }

    // Soft glows round the crystals and the treasure.
    const struct {
        float x, y, size;
        Color colour;
    } glows[] = {{-6.8f, -3.3f, 3.2f, Color::Hex(0x5fe3ff, 0.35f)},
                 {4.0f, -2.6f, 2.6f, Color::Hex(0xc48bff, 0.35f)},
                 {8.6f, 2.4f, 2.4f, Color::Hex(0x5fe3ff, 0.3f)},
                 {-8.0f, -2.9f, 2.4f, Color::Hex(0xffd166, 0.3f)}};
    // Order -45 lies between the cave at -100 and the things at -40, so a glow tints the rock and
    // not the treasure in front of it.
    for (const auto& g : glows)
        Sprite(engine, "Glow", "light", {g.x, g.y, 0}, {g.size, g.size}, -45)
            .Get<reef::SpriteRenderer>()
            ->SetColor(g.colour);
}

void BuildDiver(reef::Engine& engine) {
    reef::GameObject& diver = engine.CreateObject("Diver");
    diver.transform().SetPosition({-1.0f, -0.4f, 0});
    diver.Add<DungeonPlayerController>();

    // The look turns as a whole to face the way the diver swims: the body (with its swimming wobble),
    // the torch's beam ahead and the bubbles from the regulator.
    reef::GameObject& look = engine.CreateObject("Look", &diver.transform());
    // Centred at 2.1 and 2.6 wide, the beam runs from 0.8 to 3.4. The body reaches 1.0 and draws
    // over it, which hides the beam's near end.
    Sprite(engine, "Beam", "light", {2.1f, -0.25f, 0}, {2.6f, 1.3f}, 55, &look.transform())
        .Get<reef::SpriteRenderer>()
        ->SetColor(Color::Hex(0xfff3c4, 0.45f));
    reef::GameObject& body = Sprite(engine, "Body", "diver", {0, 0, 0}, {2.0f, 1.0f}, 60, &look.transform());
    body.Add<reef::Animator>().SetSpeed(1.0f);
    auto& swim = body.Add<reef::SwimCycle>();
    swim.swayDegrees = 3.0f;
    swim.squash = 0.03f;
    swim.cyclesPerSecond = 0.8f;

    reef::GameObject& breath = engine.CreateObject("Bubbles", &look.transform());
    breath.transform().SetLocalPosition({0.75f, 0.05f, 0});
    auto& bubbles = breath.Add<reef::ParticleEmitter>();
    bubbles.radius = 0.05f;
    bubbles.direction = 90.0f;
    bubbles.arc = 25.0f;
    // With no steady rate, bubbles come from the bursts alone: four at the start and two more 0.15
    // seconds later, six in a 2.4 second cycle.
    bubbles.rateOverTime = 0.0f;
    bubbles.bursts = {{0.0f, 4}, {0.15f, 2}};
    bubbles.duration = 2.4f;
    bubbles.startLifetime = {1.6f, 2.6f};
    bubbles.startSpeed = {0.6f, 1.1f};
    bubbles.startSize = {0.08f, 0.2f};
    bubbles.endSizeMultiplier = 1.5f;
    // Negative gravity pulls upwards, so the bubbles keep rising.
    bubbles.gravity = -0.15f;
    bubbles.startColor = Color{0.9f, 1.0f, 1.0f, 0.85f};
    bubbles.endColor = Color{0.9f, 1.0f, 1.0f, 0.0f};
    bubbles.sprite = &engine.render().sprites().Get("bubble");
    bubbles.SetSortOrder(65);

    // The look is handed over, not the diver itself, so beam, body and bubbles turn together while
    // the diver's own transform is left out of it.
    diver.Add<FaceTravel>().look = look.transform();
}

void BuildDungeon(reef::Engine& engine) {
    BuildCave(engine);
    BuildDiver(engine);
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Hud");
    demo_kit::KeyHint(engine, canvas.transform(), std::string(kDungeonHint));
}

}  // namespace

void RegisterDungeonScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kDungeonScene), BuildDungeon);
}

}  // namespace tidekeep
