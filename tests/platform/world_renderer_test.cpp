// The world as the player sees it: a sprite lands on the pixels its transform and the main camera
// say (position, rotation, scale, parent, pivot, flips, tint), the draw order decides what is on top,
// sprites the atlas lacks are drawn as stand-ins, and lines and particles show where they are.
#include "platform/sdl/world_renderer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "platform/sdl/frame_renderer.h"
#include "tests/platform/software_target.h"
#include "tests/support/harness.h"

namespace reef::platform {
namespace {

using testing::Rgba;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr Rgba kBackground{0, 0, 0, 255};
constexpr Rgba kBlack = kBackground;

// The atlas's pixels as the desktop keeps them for the software renderer's compositor.
template <class Fn>
SDL_Surface* MakePicture(int w, int h, Fn&& fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = fill(x, y);
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        }
    return s;
}

// A scene with a camera (half height 5 units: 90 logical pixels per unit) and a 16 x 16 atlas whose
// quadrants are red (top-left), green (top-right), blue (bottom-left) and yellow (bottom-right). The
// target is the software renderer, so the world is painted by the compositor.
class WorldDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        cameraObject = &engine().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->Add<Camera>();
        camera->SetBackgroundColor(Color::Black());
        const auto quarters = [](int x, int y) {
            if (y < 8) return x < 8 ? kRed : kGreen;
            return x < 8 ? kBlue : kYellow;
        };
        atlas.texture = target.MakeTexture(16, 16, quarters);
        atlas.pixels = MakePicture(16, 16, quarters);
        atlas.width = atlas.height = 16;
        Sprite quads;
        quads.name = "quadrants";
        quads.width = quads.height = 16;
        quads.pixelsPerUnit = 16;  // one unit across
        quadrants = &engine().render().sprites().Define(quads);
        atlas.sprites.insert(quadrants);
    }
    void TearDown() override {
        SDL_DestroyTexture(atlas.texture);
        SDL_FreeSurface(atlas.pixels);
    }

    Engine& engine() { return harness.engine(); }

    SpriteRenderer& AddSprite(Vec3 at, int order = 0, Transform* parent = nullptr) {
        GameObject& obj = engine().CreateObject("Sprite", parent);
        obj.transform().SetPosition(at);
        auto& r = obj.Add<SpriteRenderer>();
        r.SetSprite(quadrants);
        r.SetSortOrder(order);
        return r;
    }

    void Draw() {
        harness.Step(1);
        FrameRenderer frame(target.renderer(), nullptr);
        frame.SetCompose(true);  // the default wherever the compositor has vector lanes
        frame.SetAtlas(&atlas);
        ASSERT_TRUE(frame.composing());
        frame.Draw(engine(), Letterbox::Fit(target.width(), target.height()));
        drawnSprites = frame.world().spritesDrawn();
        standIns = frame.world().standInsDrawn();
    }

    // The pixel under a world point, by the camera's own arithmetic (not the renderer's).
    Rgba At(float wx, float wy) const {
        const Vec3 s = camera->WorldToScreen({wx, wy, 0});
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(kScreenHeight - s.y));
    }

    reef::testing::Harness harness;
    testing::SoftwareTarget target;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Atlas atlas;
    const Sprite* quadrants = nullptr;
    int drawnSprites = 0;
    int standIns = 0;
};

TEST_F(WorldDrawing, SpriteAtAKnownWorldPositionLandsOnTheExpectedPixels) {
    AddSprite({2.0f, 1.0f, 0});
    Draw();
    // (2, 1) is logical (1080, 540): output row 360. One unit is 90 pixels: 1035..1125 by 315..405.
    EXPECT_EQ(target.Pixel(1040, 320), kRed);
    EXPECT_EQ(target.Pixel(1120, 320), kGreen);
    EXPECT_EQ(target.Pixel(1040, 400), kBlue);
    EXPECT_EQ(target.Pixel(1120, 400), kYellow);
    EXPECT_EQ(target.Pixel(1030, 360), kBackground);
    EXPECT_EQ(target.Pixel(1130, 360), kBackground);
    EXPECT_EQ(target.Pixel(1080, 310), kBackground);
    EXPECT_EQ(target.Pixel(1080, 410), kBackground);
    EXPECT_EQ(drawnSprites, 1);
}

// One sprite at the origin with a change to its transform or renderer, probed at the four quarter
// points of its unit square and at a point outside.
struct PoseCase {
    const char* name;
    Vec3 position{};
    float zDegrees = 0;
    Vec3 scale{1, 1, 1};
    bool flipX = false, flipY = false;
    Vec2 pivot{0.5f, 0.5f};
    // What shows at (-0.25, 0.25), (0.25, 0.25), (-0.25, -0.25), (0.25, -0.25) around `probeCentre`.
    Vec2 probeCentre{};
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePose : public WorldDrawing, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SpritePose, DrawsThePictureTheWayTheTransformSays) {
    const PoseCase& c = GetParam();
    Sprite s = *quadrants;
    s.pivot = c.pivot;
    engine().render().sprites().Define(s);
    SpriteRenderer& r = AddSprite(c.position);
    r.transform().SetLocalEulerDegrees({0, 0, c.zDegrees});
    r.transform().SetLocalScale(c.scale);
    r.SetFlipX(c.flipX);
    r.SetFlipY(c.flipY);
    Draw();
    const Vec2 p = c.probeCentre;
    const float q = 0.25f * std::fabs(c.scale.x);
    EXPECT_EQ(At(p.x - q, p.y + q), c.topLeft) << c.name;
    EXPECT_EQ(At(p.x + q, p.y + q), c.topRight) << c.name;
    EXPECT_EQ(At(p.x - q, p.y - q), c.bottomLeft) << c.name;
    EXPECT_EQ(At(p.x + q, p.y - q), c.bottomRight) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpritePose,
    ::testing::Values(
        PoseCase{"plain", {}, 0, {1, 1, 1}, false, false, {0.5f, 0.5f}, {}, kRed, kGreen, kBlue, kYellow},
        PoseCase{"flipX", {}, 0, {1, 1, 1}, true, false, {0.5f, 0.5f}, {}, kGreen, kRed, kYellow, kBlue},
        PoseCase{"flipY", {}, 0, {1, 1, 1}, false, true, {0.5f, 0.5f}, {}, kBlue, kYellow, kRed, kGreen},
        PoseCase{"negative x scale mirrors",
                 {},
                 0,
                 {-1, 1, 1},
                 false,
                 false,
                 {0.5f, 0.5f},
                 {},
                 kGreen,
                 kRed,
                 kYellow,
                 kBlue},
        PoseCase{"negative y scale mirrors",
                 {},
                 0,
                 {1, -1, 1},
                 false,
                 false,
                 {0.5f, 0.5f},
                 {},
                 kBlue,
                 kYellow,
                 kRed,
                 kGreen},
        PoseCase{"turned 90 degrees anticlockwise",
                 {},
                 90,
                 {1, 1, 1},
                 false,
                 false,
                 {0.5f, 0.5f},
                 {},
                 kGreen,
                 kYellow,
                 kRed,
                 kBlue},
        // Turned and mirrored: the picture's diagonal flip. (SDL 2.26's software triangles draw this
        // pose unturned; the compositor draws it right.)
        PoseCase{"turned 90 degrees and mirrored",
                 {},
                 90,
                 {1, 1, 1},
                 true,
                 false,
                 {0.5f, 0.5f},
                 {},
                 kRed,
                 kBlue,
                 kGreen,
                 kYellow},
        PoseCase{"turned 180 degrees",
                 {},
                 180,
                 {1, 1, 1},
                 false,
                 false,
                 {0.5f, 0.5f},
                 {},
                 kYellow,
                 kBlue,
                 kGreen,
                 kRed},
        PoseCase{"pivot at the bottom-left corner",
                 {},
                 0,
                 {1, 1, 1},
                 false,
                 false,
                 {0, 0},
                 {0.5f, 0.5f},
                 kRed,
                 kGreen,
                 kBlue,
                 kYellow},
        PoseCase{"moved and doubled",
                 {3, -2, 0},
                 0,
                 {2, 2, 1},
                 false,
                 false,
                 {0.5f, 0.5f},
                 {3, -2},
                 kRed,
                 kGreen,
                 kBlue,
                 kYellow}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WorldDrawing, ChildFollowsItsParentsPositionAndScale) {
    GameObject& parent = engine().CreateObject("Parent");
    parent.transform().SetPosition({-4, 2, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    SpriteRenderer& child = AddSprite({}, 0, &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});  // 2 units right of the parent in the world
    Draw();
    EXPECT_EQ(At(-2.5f, 2.5f), kRed);
    EXPECT_EQ(At(-1.5f, 1.5f), kYellow);
    EXPECT_EQ(At(-3.2f, 2.0f), kBackground);  // the unscaled square would reach here
}

TEST_F(WorldDrawing, CameraPositionMovesTheView) {
    cameraObject->transform().SetPosition({6, -1, -10});
    AddSprite({6, -1, 0});
    Draw();
    EXPECT_EQ(target.Pixel(880, 430), kRed);  // the camera's centre is the screen's
    EXPECT_EQ(target.Pixel(920, 470), kYellow);
}

TEST_F(WorldDrawing, TintAndAlphaBlendOverWhatIsBelow) {
    SpriteRenderer& r = AddSprite({});
    r.SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_TRUE(At(-0.25f, 0.25f).Near({128, 0, 0, 255}, 3)) << At(-0.25f, 0.25f);
    EXPECT_TRUE(At(0.25f, -0.25f).Near({128, 128, 0, 255}, 3)) << At(0.25f, -0.25f);
}

struct OrderCase {
    int redLayer, redOrder, blueLayer, blueOrder;
    bool blueMadeFirst;
    Rgba onTop;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << "red " << c.redLayer << "/" << c.redOrder << ", blue " << c.blueLayer << "/" << c.blueOrder
        << (c.blueMadeFirst ? ", blue first" : ", red first");
}

class DrawOrder : public WorldDrawing, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, SortingDecidesWhichOverlappingSpriteIsOnTop) {
    const OrderCase& c = GetParam();
    auto make = [&](Color tint, int layer, int order) {
        SpriteRenderer& r = AddSprite({0, 0, 0});
        r.SetColor(tint);
        r.SetSortLayer(layer);
        r.SetSortOrder(order);
    };
    // Tinting the red quarter: red keeps red, a blue tint turns it black; probe the top-left quarter.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    if (c.blueMadeFirst) {
        make(blue, c.blueLayer, c.blueOrder);
        make(red, c.redLayer, c.redOrder);
    } else {
        make(red, c.redLayer, c.redOrder);
        make(blue, c.blueLayer, c.blueOrder);
    }
    Draw();
    // The blue-tinted sprite shows its bottom-left quarter as blue.
    EXPECT_EQ(At(-0.25f, -0.25f), c.onTop == kRed ? kBlack : kBlue);
    EXPECT_EQ(At(-0.25f, 0.25f), c.onTop == kRed ? kRed : kBlack);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawOrder,
                         ::testing::Values(OrderCase{0, 5, 0, 1, false, kRed},   // higher order on top
                                           OrderCase{0, 1, 0, 5, false, kBlue},  // the same, other way round
                                           OrderCase{0, -3, 0, -7, true, kRed},  // negative orders
                                           OrderCase{1, 0, 0, 99, false, kRed},  // the layer beats the order
                                           OrderCase{0, 2, 0, 2, true, kRed},  // a tie: the later one on top
                                           OrderCase{0, 2, 0, 2, false, kBlue}));  // ... whichever that is

TEST_F(WorldDrawing, OrderChangedAfterAFrameTakesEffect) {
    SpriteRenderer& red = AddSprite({});
    red.SetColor({1, 0, 0, 1});
    red.SetSortOrder(2);
    SpriteRenderer& blue = AddSprite({});
    blue.SetColor({0, 0, 1, 1});
    blue.SetSortOrder(1);
    Draw();
    EXPECT_EQ(At(-0.25f, 0.25f), kRed);
    blue.SetSortOrder(3);
    Draw();
    EXPECT_EQ(At(-0.25f, 0.25f), kBlack);
    EXPECT_EQ(At(-0.25f, -0.25f), kBlue);
}

TEST_F(WorldDrawing, SpriteNotInTheAtlasIsAStandInOfItsSize) {
    const Sprite& unknown = engine().render().sprites().Get("no_such_art");  // 64 x 64 at 128 per unit
    GameObject& obj = engine().CreateObject("Unknown");
    obj.Add<SpriteRenderer>().SetSprite(&unknown);
    Draw();
    const SDL_Color c = StandInColor(unknown);
    EXPECT_EQ(At(0.2f, 0.2f), (Rgba{c.r, c.g, c.b, 255}));
    EXPECT_EQ(At(0.3f, 0.0f), kBackground);  // half a unit across: 0.25 each way
    EXPECT_EQ(standIns, 1);
    EXPECT_NE(c.r + c.g + c.b, 0);
}

TEST_F(WorldDrawing, SpritesOutsideTheViewAreNotDrawn) {
    AddSprite({30, 0, 0});
    AddSprite({0, 0, 0});
    Draw();
    EXPECT_EQ(drawnSprites, 1);
}

TEST_F(WorldDrawing, LineIsAQuadOfItsWidthWithBlendedColours) {
    GameObject& obj = engine().CreateObject("Line");
    auto& line = obj.Add<LineRenderer>();
    line.SetPoints(std::vector<Vec3>{{-4, 1, 0}, {4, 1, 0}});
    line.startWidth = line.endWidth = 1.0f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    Draw();
    EXPECT_TRUE(At(-3.9f, 1.0f).Near(kRed, 10)) << At(-3.9f, 1.0f);
    EXPECT_TRUE(At(3.9f, 1.0f).Near(kBlue, 10)) << At(3.9f, 1.0f);
    EXPECT_TRUE(At(0, 1.4f).Near({128, 0, 128, 255}, 10)) << At(0, 1.4f);
    EXPECT_EQ(At(0, 1.6f), kBackground);
    EXPECT_EQ(At(0, 0.4f), kBackground);
    EXPECT_EQ(At(-4.2f, 1.0f), kBackground);
}

TEST_F(WorldDrawing, ParticleDotsShowWhereTheParticlesAre) {
    GameObject& obj = engine().CreateObject("Bubbles");
    obj.transform().SetPosition({-5, -2, 0});
    auto& emitter = obj.Add<ParticleEmitter>();
    emitter.rateOverTime = 0;
    emitter.startSpeed = {0, 0};
    emitter.startSize = {1.0f, 1.0f};
    emitter.startLifetime = {10, 10};
    emitter.startColor = emitter.endColor = {0, 1, 0, 1};
    emitter.Emit(3);
    Draw();
    ASSERT_EQ(emitter.particleCount(), 3);
    EXPECT_GT(At(-5, -2).g, 200);           // the middle of the soft dot
    EXPECT_EQ(At(-4.4f, -2), kBackground);  // past its rim
}

TEST_F(WorldDrawing, WithoutACameraOnlyTheBackgroundIsDrawn) {
    engine().Destroy(*cameraObject);
    AddSprite({});
    Draw();
    EXPECT_EQ(drawnSprites, 0);
    EXPECT_NE(target.Pixel(900, 450), kRed);
}

}  // namespace
}  // namespace reef::platform
