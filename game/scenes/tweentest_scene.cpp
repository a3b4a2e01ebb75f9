/*
 * Lays out a sea with swimming fish in world space and a counter panel on a canvas, and registers
 * the two together as one scene. The builders run no loop of their own: they create objects, set
 * their starting values and leave the rest to the components they add. The link to the counting is
 * the number's text, which is handed to a TweenTest component once the panel is complete.
 */
#include "game/scenes/tweentest_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/demo/tween_test.h"
#include "game/scenes/demo_kit.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep {
namespace {

using reef::Color;

void BuildSea(reef::Engine& engine) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.Add<reef::Camera>().SetBackgroundColor(Color::Hex(0x0a3552));

    reef::GameObject& sea = engine.CreateObject("Sea");
    auto& picture = sea.Add<reef::SpriteRenderer>();
    picture.SetSprite(&engine.render().sprites().Get("background"));
    picture.SetSize({20.0f, 10.0f});
    // Far below the fish's order of 10, so that the picture stays behind them.
    picture.SetSortOrder(-100);

    // A few fish keeping the counter company.
    const struct {
        const char* sprite;
        float x, y, size;
        bool flip;
    } fish[] = {{"fish_1", -7.2f, 1.8f, 1.0f, true},      {"fish_3", 7.0f, -1.2f, 1.1f, false},
                {"jellyfish", -6.0f, -1.6f, 1.0f, false}, {"fish_2", 6.2f, 2.4f, 0.8f, false},
                {"crab", -4.2f, -3.9f, 0.7f, false},      {"coral", 4.6f, -3.7f, 1.4f, true}};
    for (const auto& f : fish) {
        reef::GameObject& obj = engine.CreateObject(f.sprite);
        obj.transform().SetPosition({f.x, f.y, 0});
        auto& r = obj.Add<reef::SpriteRenderer>();
        r.SetSprite(&engine.render().sprites().Get(f.sprite));
        // The size is the height, and the width is 1.0625 times that: a size of 0.8 gives 0.85 by
        // 0.8 world units.
        r.SetSize({f.size * 1.0625f, f.size});
        r.SetFlipX(f.flip);
        r.SetSortOrder(10);
        obj.Add<reef::Animator>().SetSpeed(0.7f);
        // The phase comes from the x position, from -0.72 at x -7.2 to 0.7 at x 7.0, so that the
        // fish don't all swim in step.
        obj.Add<reef::SwimCycle>().SetPhase(f.x * 0.1f);
    }
}

void BuildCounter(reef::Engine& engine) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Hud");
    reef::Transform& root = canvas.transform();
    const ui::Place centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {640, 440}};
    ui::Picture(engine, root, "Panel", "panel", Color::Hex(0x0e3558, 0.86f), centre);
    reef::Text& title = ui::Label(root, "Title", "补间计数", 40, Color::Hex(0xbfe9ff),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {560, 60}});
    title.bold = true;
    // The three texts share the panel's height without overlapping: around the screen's centre the
    // number covers -125 to 105, the title 120 to 180 and the goal -187 to -143, all within the
    // panel's -230 to 210.
    reef::Text& number = ui::Label(root, "Number", "0", 190, Color::Hex(0xffd75e),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {560, 230}});
    number.bold = true;
    number.effect = reef::TextEffect::Outline;
    number.effectColor = Color::Hex(0x06223d, 0.9f);
    ui::Label(root, "Goal", "目标 100 · 5 秒", 28, Color::Hex(0x9fc7dd),
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -165}, {560, 44}});
    ui::Picture(engine, root, "Shell", "shell", Color::White(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {-215, -10}, {90, 85}});
    ui::Picture(engine, root, "Pearl", "gem", Color::White(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {215, -10}, {80, 75}});
    demo_kit::KeyHint(engine, root, std::string(kTweenTestHint));

    // The component sits on the canvas's own object and needs the number's text, so this comes
    // after the label is made.
    canvas.owner().Add<TweenTest>().TxtTweenUI = number;
}

void BuildTweenTest(reef::Engine& engine) {
    BuildSea(engine);
    BuildCounter(engine);
}

}  // namespace

void RegisterTweenTestScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kTweenTestScene), BuildTweenTest);
}

}  // namespace tidekeep
