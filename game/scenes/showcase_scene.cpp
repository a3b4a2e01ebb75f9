/*
 * Builds the showcase scene: a sea with its floor decor, a school of fish, rising bubbles, music
 * and a canvas of sample text and controls. The looks and places live in constant tables at the
 * top, and the build functions walk through them, so most changes of layout need no change of
 * logic. BuildShowcase runs the steps in order and makes the button's bubble emitter and the
 * click's audio source before the interface, because BuildUi hands both to the button's handler.
 * After that the scene reacts through two handlers only: the slider's, which stores and applies
 * the music volume, and the button's.
 */
#include "game/scenes/showcase_scene.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/swim_cycle.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/demo/showcase_swimmer.h"
#include "game/scenes/art_kit.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;

// The art this scene shows (names of the sprite catalogue, assets/art/catalog.txt).
struct ShowcaseArt {
    static constexpr const char* kBackground = "background";
    static constexpr const char* kBubble = "bubble";
};

constexpr const char* kMusicClip = "music_menu";
constexpr const char* kClickClip = "sfx_click";

/// The view: its colour behind everything, and the sea's picture, the size of the view (world units).
constexpr Color kWaterColor = Color::Hex(0x0a3552);
// BuildSea leaves the camera's half height at its default, so this size has to be kept in step
// with the view by hand.
constexpr Vec2 kSeaSize{20.0f, 10.0f};
/// Draw orders: the sea at the back, the floor's decor over it, the fish over that (each its own), the
/// bubbles over the fish and the button's burst in front.
constexpr int kSeaOrder = -100;
constexpr int kDecorOrder = -40;
// The fish take orders 8 to 15 in kSchool; a new fish has to stay between kDecorOrder and this
// value to keep its layer.
constexpr int kBubblesOrder = 30;
constexpr int kBurstOrder = 40;

/// What lives on the floor: a sprite at (x, y), `size` world units wide, mirrored or not.
struct Decor {
    const char* sprite;
    float x, y, size;
    bool flip;
};
// No two pieces overlap from left to right, which is why they can all share kDecorOrder. The coral
// at 3.2, for instance, is 1.1 wide and covers 2.65 to 3.75, clear of the gem that starts at 4.75.
constexpr Decor kFloor[] = {{"coral", -8.3f, -3.75f, 1.5f, false}, {"shell", -6.2f, -4.25f, 0.6f, false},
                            {"crab", -3.4f, -4.15f, 0.75f, false}, {"coral", 3.2f, -3.9f, 1.1f, true},
                            {"gem", 5.0f, -4.3f, 0.5f, false},     {"shrimp", 6.6f, -4.1f, 0.7f, true},
                            {"coral", 8.6f, -3.6f, 1.7f, true},    {"shell", 0.9f, -4.35f, 0.5f, true}};

/// The school: each fish's look, where it starts, its width (world units), its speed (world units per
/// second, negative to the left) and its draw order.
struct FishPlace {
    const char* sprite;
    float x, y, size, speed;
    int order;
};
constexpr FishPlace kSchool[] = {
    {"fish_1", -7.0f, 1.9f, 1.1f, 1.1f, 10},   {"fish_2", 3.5f, 1.1f, 1.3f, -0.8f, 12},
    {"fish_3", -1.0f, -0.9f, 1.2f, 0.7f, 11},  {"fish_4", 6.5f, -2.3f, 2.3f, -1.0f, 13},
    {"fish_5", -4.5f, -2.7f, 1.2f, 0.5f, 14},  {"fish_6", -8.0f, -1.3f, 1.4f, 0.3f, 9},
    {"jellyfish", -3.2f, 0.9f, 1.2f, 0.2f, 8}, {"fish_2", 8.0f, 0.1f, 0.8f, -1.4f, 12},
    {"fish_1", 1.5f, -2.0f, 0.7f, 1.6f, 15}};
/// How the fish of the school swim, so that no two move in step: fish i swims its cycle at
/// animSpeed + animSpeedStep x (i mod 3), starts it at phaseStep x i, and bobs bobHeight + bobHeightStep x
/// (i mod 3) world units at bobRate + bobRateStep x i bobs per second.
struct SchoolSwim {
    float animSpeed, animSpeedStep;
    // Sway and squash are the same for every fish; only the phase moves on from one to the next.
    float swayDegrees, squash, phaseStep;
    float bobHeight, bobHeightStep;
    float bobRate, bobRateStep;
};
// Filled by position, so the values must follow the order of the fields above. Traced for the
// fifth fish (i = 4, i mod 3 = 1): cycle speed 0.95, phase 0.68, bob height 0.2 and bob rate 0.54.
constexpr SchoolSwim kSwim{0.8f, 0.15f, 5.0f, 0.05f, 0.17f, 0.15f, 0.05f, 0.3f, 0.06f};

/// The menu music's volume (0..1).
constexpr float kMusicVolume = 0.8f;

// Makes an object showing a picture `size` world units wide, with the height following from the
// picture's own proportions: one of 2 x 1 units at size 1.5 becomes 1.5 x 0.75. `at` is a world
// position even when there is a parent.
reef::GameObject& SpriteObject(reef::Engine& engine, const std::string& name, const char* sprite, Vec3 at,
                               float size, int order, reef::Transform* parent = nullptr) {
    reef::GameObject& obj = engine.CreateObject(name, parent);
    obj.transform().SetPosition(at);
    auto& r = obj.Add<reef::SpriteRenderer>();
    r.SetSprite(art::Art(engine, sprite));
    const Vec2 own = r.sprite()->WorldSize();
    // A picture without width would divide by zero, so it is drawn square instead.
    const float aspect = own.x > 0.0f ? own.y / own.x : 1.0f;
    r.SetSize({size, size * aspect});
    r.SetSortOrder(order);
    return obj;
}

void BuildSea(reef::Engine& engine) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.Add<reef::Camera>();
    camera.SetBackgroundColor(kWaterColor);

    // The sea: sunlit water over the sea floor, one picture the size of the view (20 x 10 units).
    reef::GameObject& sea = engine.CreateObject("Sea");
    art::AddSprite(sea, ShowcaseArt::kBackground, {.size = kSeaSize, .sortOrder = kSeaOrder});

    for (const Decor& d : kFloor) {
        reef::GameObject& obj = SpriteObject(engine, d.sprite, d.sprite, {d.x, d.y, 0}, d.size, kDecorOrder);
        obj.Get<reef::SpriteRenderer>()->SetFlipX(d.flip);
    }

    // Bubbles rising from the floor all along the view.
    reef::GameObject& bubbles = engine.CreateObject("Bubbles");
    bubbles.transform().SetPosition({0, -4.2f, 0});
    auto& emitter = bubbles.Add<reef::ParticleEmitter>();
    emitter.shape = reef::ParticleShape::Cone;
    // Reaching 9.5 each way from x = 0, the source stays just inside the sea picture, which ends
    // at 10 each way.
    emitter.radius = 9.5f;
    emitter.direction = 90.0f;
    emitter.arc = 20.0f;
    emitter.rateOverTime = 9.0f;
    emitter.startLifetime = {4.0f, 7.0f};
    emitter.startSpeed = {0.5f, 1.1f};
    emitter.startSize = {0.08f, 0.3f};
    emitter.endSizeMultiplier = 1.4f;
    emitter.gravity = -0.08f;
    emitter.startColor = Color{0.85f, 0.97f, 1.0f, 0.75f};
    // The same colour with no opacity, so that a bubble fades out without changing hue.
    emitter.endColor = Color{0.85f, 0.97f, 1.0f, 0.0f};
    // Ample room: 9 bubbles a second living at most 7 seconds make about 63 at once.
    emitter.maxParticles = 400;
    emitter.sprite = art::Art(engine, ShowcaseArt::kBubble);
    emitter.SetSortOrder(kBubblesOrder);
}

// Each fish is two objects: an outer one with the animator and the swimmer, and a child "Body"
// with the picture and its swim cycle. The swimmer is given the child's renderer, so the body has
// to exist before the swimmer is set up.
void BuildFish(reef::Engine& engine) {
    const SchoolSwim& sw = kSwim;
    for (size_t i = 0; i < std::size(kSchool); ++i) {
        const FishPlace& f = kSchool[i];
        const auto n = static_cast<float>(i);
        // This repeats every three fish while n keeps growing, so fish that share a cycle speed
        // still differ. The first and fourth both run at 0.8, but their phases are 0 and 0.51 and
        // their bob rates 0.3 and 0.48.
        const auto n3 = static_cast<float>(i % 3);
        reef::GameObject& fish = engine.CreateObject("Fish " + std::to_string(i + 1));
        fish.transform().SetPosition({f.x, f.y, 0});
        auto& animator = fish.Add<reef::Animator>();
        animator.SetSpeed(sw.animSpeed + sw.animSpeedStep * n3);
        // SpriteObject takes world coordinates, so the fish's own position is passed again to
        // centre the body on its parent; zeros would leave it at the middle of the sea.
        reef::GameObject& body =
            SpriteObject(engine, "Body", f.sprite, {f.x, f.y, 0}, f.size, f.order, &fish.transform());
        auto& swim = body.Add<reef::SwimCycle>();
        swim.swayDegrees = sw.swayDegrees;
        swim.squash = sw.squash;
        swim.SetPhase(sw.phaseStep * n);
        auto& swimmer = fish.Add<ShowcaseSwimmer>();
        swimmer.speed = f.speed;
        swimmer.bobHeight = sw.bobHeight + sw.bobHeightStep * n3;
        swimmer.bobRate = sw.bobRate + sw.bobRateStep * n;
        swimmer.picture = body.Get<reef::SpriteRenderer>();
    }
}

// Both anchors are the same point, so the rectangle keeps the given size whatever its parent's
// size. `offset` runs from that point to the pivot: the card, anchored to the right edge at -300
// with a centred pivot and 500 wide, ends 50 units short of the edge.
reef::RectTransform& Place(reef::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                           Vec2 offset, Vec2 size) {
    reef::RectTransform& rt = reef::CreateUiObject(parent, name);
    rt.SetAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.anchorOffset = offset;
    rt.extraSize = size;
    return rt;
}

// Works for any text component with these fields, here Text and RichText. The pivot is the centre,
// so `offset` places the middle of the box, and the returned reference lets the caller add
// boldness or an effect.
template <class T = reef::Text>
T& Label(reef::Transform& parent, const std::string& name, const std::string& text, float size, Color color,
         Vec2 anchor, Vec2 offset, Vec2 box, reef::TextAlignH align = reef::TextAlignH::Center) {
    reef::RectTransform& rt = Place(parent, name, anchor, {0.5f, 0.5f}, offset, box);
    T& label = rt.owner().Add<T>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignH = align;
    label.alignV = reef::TextAlignV::Middle;
    return label;
}

// `raycast` decides whether the image takes the pointer. Only the slider's track and the button's
// face ask for it; the rest is decoration.
reef::Image& Panel(reef::Transform& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                   Color color, bool raycast = false) {
    reef::RectTransform& rt = Place(parent, name, anchor, {0.5f, 0.5f}, offset, size);
    auto& image = rt.owner().Add<reef::Image>();
    image.color = color;
    image.takesPointer = raycast;
    return image;
}

// Both parameters are kept by the button's handler, which runs long after this function has
// returned; hence the Refs, which are tested before each use.
void BuildUi(reef::Engine& engine, reef::Ref<reef::ParticleEmitter> bubbles,
             reef::Ref<reef::AudioSource> effects) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Canvas");
    reef::Transform& root = canvas.transform();
    const Vec2 top{0.5f, 1.0f};

    auto& title = Label(root, "Title", "深海守城", 112, Color::Hex(0xfff4d6), top, {0, -120}, {900, 150});
    title.bold = true;
    title.effect = reef::TextEffect::Outline;
    title.effectColor = Color::Hex(0x06223d, 0.9f);
    auto& subtitle = Label(root, "Subtitle", "守护海底小镇，击退来袭的生化鱼群", 36, Color::Hex(0xbfe9ff),
                           top, {0, -215}, {1000, 50});
    subtitle.effect = reef::TextEffect::Shadow;

    // The card on the right: the game's text in several sizes and colours, rich text, slider, button.
    reef::Image& card =
        Panel(root, "Card", {1.0f, 0.5f}, {-300, -60}, {500, 520}, Color::Hex(0x041a2e, 0.72f));
    reef::Transform& c = card.transform();
    const Vec2 mid{0.5f, 0.5f};
    // Six units high and centred 3 below the card's top edge, so the strip lies flush with that
    // edge.
    Panel(c, "Card top", {0.5f, 1.0f}, {0, -3}, {500, 6}, Color::Hex(0x63cc7e));
    Label(c, "Heading", "今日战报", 40, Color::Hex(0xffd75e), mid, {0, 205}, {440, 56}).bold = true;
    Label<reef::RichText>(c, "Coins", "<color=#63cc7E>金币</color> ×1,280   <color=#ffd75e>珍珠</color> ×36",
                          30, Color::Hex(0xe8f6ff), mid, {0, 145}, {460, 44});
    Label<reef::RichText>(c, "Wave", "第 <color=#ff9c5e>3</color> 波 · 敌人 <color=red>12</color> 只", 30,
                          Color::Hex(0xe8f6ff), mid, {0, 95}, {460, 44});
    Label(c, "Hint", "点击海面放置火焰，\n守住城堡的泡泡护盾！", 24, Color::Hex(0x9fc7dd), mid, {0, 25},
          {440, 80});

    // Music volume, kept in the stored settings.
    Label(c, "Volume label", "音乐音量", 24, Color::Hex(0xe8f6ff), mid, {-160, -40}, {140, 36},
          reef::TextAlignH::Left);
    // The row is packed edge to edge inside the card: the track spans x -80 to 180, and the
    // value's box follows from 180 to 240, with the card ending at 250.
    reef::Image& track = Panel(c, "Volume", mid, {50, -40}, {260, 18}, Color::Hex(0x0e3c5c), true);
    // Covers the whole track but leaves the pointer to it, since the slider sits on the track's
    // object.
    reef::Image& fill = Panel(track.transform(), "Fill", mid, {0, 0}, {260, 18}, Color::Hex(0x63cc7e));
    fill.filled = true;
    auto& slider = track.owner().Add<reef::Slider>();
    slider.fillImage = fill;
    // The range and the whole-number rule come before the value, so that the stored percentage is
    // taken on a scale up to 100.
    slider.SetMaximum(100.0f);
    slider.SetIntegersOnly(true);
    // The handler is added further down, so loading the value neither writes the setting back nor
    // calls SetMusicVolume.
    slider.SetValueQuietly(static_cast<float>(engine.settings().ReadInt("MusicVolume", 80)));
    // Reads the slider, not the setting, so the number shown is what the slider really holds.
    auto& percent = Label(c, "Volume value", std::to_string(static_cast<int>(slider.value())), 22,
                          Color::Hex(0xbfe9ff), mid, {210, -40}, {60, 36});
    reef::Ref<reef::Text> percentRef(percent);
    // The handlers outlive this function's locals, so they copy this pointer; the engine must live
    // as long as the controls do.
    reef::Engine* eng = &engine;
    slider.onChange.Add([eng, percentRef](float v) {
        // The setting is a whole percentage while the audio system takes a fraction: 35 is stored
        // as 35 and applied as 0.35. The music source's own kMusicVolume is left alone.
        const int volume = static_cast<int>(v);
        eng->settings().WriteInt("MusicVolume", volume);
        eng->audio().SetMusicVolume(static_cast<float>(volume) / 100.0f);
        if (percentRef) percentRef->text = std::to_string(volume);
    });

    // The button: a burst of bubbles and a click.
    reef::Image& face = Panel(c, "Start", mid, {0, -150}, {300, 76}, Color::Hex(0xf0a43a), true);
    Label(face.transform(), "Start label", "开始游戏", 34, Color::Hex(0x3a1c00), mid, {0, 0}, {300, 76})
        .bold = true;
    auto& button = face.owner().Add<reef::Button>();
    button.highlightedColor = Color{1.0f, 0.92f, 0.8f, 1.0f};
    button.onClick.Add([eng, bubbles, effects]() {
        // The burst emitter has a rate of zero, so these 40 bubbles per click are all it gives
        // off.
        if (bubbles) bubbles->Emit(40);
        if (effects) effects->PlayOnce(eng->clips().Get(kClickClip));
    });

    // Anchored to the bottom left corner: centred at 180 and 320 wide, the box starts 20 units in
    // from the edge.
    Label(root, "Footer", "Tidekeep · 桌面版演示", 20, Color::Hex(0x2d4b5e, 0.85f), {0.0f, 0.0f}, {180, 22},
          {320, 30}, reef::TextAlignH::Left);
}

void BuildShowcase(reef::Engine& engine) {
    BuildSea(engine);
    BuildFish(engine);

    // A burst of bubbles for the button, in front of the fish.
    reef::GameObject& burstObj = engine.CreateObject("Button bubbles");
    burstObj.transform().SetPosition({0, -4.5f, 0});
    auto& burst = burstObj.Add<reef::ParticleEmitter>();
    // No steady stream; the emitter waits for the button's Emit.
    burst.rateOverTime = 0.0f;
    burst.shape = reef::ParticleShape::Cone;
    burst.radius = 6.0f;
    burst.arc = 30.0f;
    burst.startLifetime = {2.5f, 4.0f};
    burst.startSpeed = {2.0f, 3.5f};
    burst.startSize = {0.15f, 0.45f};
    burst.startColor = Color{0.9f, 1.0f, 1.0f, 0.9f};
    burst.endColor = Color{0.9f, 1.0f, 1.0f, 0.0f};
    burst.sprite = art::Art(engine, ShowcaseArt::kBubble);
    burst.SetSortOrder(kBurstOrder);

    reef::GameObject& sound = engine.CreateObject("Music");
    auto& music = sound.Add<reef::AudioSource>();
    // Music and clicks sit in separate groups, so the volume of one can be set without the other.
    music.SetGroup(reef::AudioGroup::Music);
    music.SetLoop(true);
    music.SetVolume(kMusicVolume);
    music.SetClip(engine.clips().Get(kMusicClip));
    auto& effects = sound.Add<reef::AudioSource>();
    effects.SetGroup(reef::AudioGroup::Effects);
    // This source has no clip of its own: the button hands one to PlayOnce at each click, so
    // nothing should start by itself.
    effects.SetPlayOnEnable(false);

    BuildUi(engine, burst, effects);
}

}  // namespace

void RegisterShowcaseScene(reef::Engine& engine) {
    // Only hands over the name and the builder; the scene's objects are made when BuildShowcase is
    // called.
    engine.RegisterScene(std::string(kShowcaseScene), BuildShowcase);
}

}  // namespace tidekeep
