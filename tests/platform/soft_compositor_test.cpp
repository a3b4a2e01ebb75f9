// The CPU compositor of the software renderer: a quad lands on the pixels whose centres it covers,
// turned and mirrored the way its corners say, tinted and blended over what is there, clipped to the
// target without touching anything outside it, read from a smaller mip level when drawn small, and
// through the frame renderer it paints the same world SDL's own triangles do.
#include "platform/sdl/soft_compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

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
constexpr Rgba kBackground{20, 40, 60, 255};
constexpr SDL_Color kBackgroundColor{20, 40, 60, 255};
constexpr uint32_t kGuard = 0x12345678u;

uint32_t Argb(Rgba c) {
    return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

Rgba FromArgb(uint32_t p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

/// An ARGB8888 picture filled by `fill(x, y)`; freed by the caller.
template <class Fn>
SDL_Surface* MakePicture(int w, int h, Fn&& fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                Argb(fill(x, y));
    return s;
}

/// 16 x 16, quadrants red (top-left), green (top-right), blue (bottom-left), yellow (bottom-right).
Rgba Quarters(int x, int y) {
    if (y < 8) return x < 8 ? kRed : kGreen;
    return x < 8 ? kBlue : kYellow;
}

/// A target of `width` x `height` pixels inside a larger buffer whose border (and row ends past the
/// width) hold a guard value that nothing may overwrite.
class Canvas {
  public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_stride(width + 2 * kBorder) {
        m_pixels.assign(static_cast<size_t>(m_stride) * static_cast<size_t>(height + 2 * kBorder), kGuard);
    }
    void Begin(SoftCompositor& c) {
        c.Begin(&m_pixels[Index(0, 0)], m_width, m_height, m_stride * 4);
        c.Clear(kBackgroundColor);
    }
    Rgba At(int x, int y) const { return FromArgb(m_pixels[Index(x, y)]); }
    uint32_t Raw(int x, int y) const { return m_pixels[Index(x, y)]; }
    /// Every pixel of the buffer outside the target still holds the guard.
    bool GuardsIntact() const {
        for (int y = -kBorder; y < m_height + kBorder; ++y)
            for (int x = -kBorder; x < m_width + kBorder; ++x) {
                const bool inside = x >= 0 && x < m_width && y >= 0 && y < m_height;
                if (!inside && m_pixels[Index(x, y)] != kGuard) return false;
            }
        return true;
    }
    /// Pixels of the target that are not the background.
    int Painted() const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) n += At(x, y) == kBackground ? 0 : 1;
        return n;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    static constexpr int kBorder = 4;
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y + kBorder) * static_cast<size_t>(m_stride) +
               static_cast<size_t>(x + kBorder);
    }
    int m_width, m_height, m_stride;
    std::vector<uint32_t> m_pixels;
};

/// An axis-aligned quad's corners: top-left, top-right, bottom-right, bottom-left.
struct Corners {
    SDL_FPoint p[4];
};
Corners Box(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}
/// The same box turned by `degrees` about its centre (clockwise on screen, y down).
Corners Turned(Corners c, float degrees) {
    const float cx = (c.p[0].x + c.p[2].x) * 0.5f, cy = (c.p[0].y + c.p[2].y) * 0.5f;
    const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    for (SDL_FPoint& q : c.p) {
        const float dx = q.x - cx, dy = q.y - cy;
        q = {cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
    }
    return c;
}
constexpr SDL_FPoint kWholePicture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr SDL_Color kWhite{255, 255, 255, 255};

class SoftCompositorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_Surface* quarters = MakePicture(16, 16, Quarters);
        ASSERT_TRUE(compositor.SetPicture(SoftSource::Atlas, quarters));
        SDL_FreeSurface(quarters);
    }
    void Paint(Canvas& canvas, const Corners& c, SDL_Color tint = kWhite,
               SoftSource source = SoftSource::Atlas) {
        canvas.Begin(compositor);
        compositor.Quad(source, c.p, kWholePicture, tint);
        compositor.End();
    }
    SoftCompositor compositor;
};

TEST_F(SoftCompositorTest, QuadCoversThePixelsWhoseCentresItCovers) {
    for (SoftFilter filter : {SoftFilter::Nearest, SoftFilter::Bilinear}) {
        compositor.SetFilter(filter);
        Canvas canvas(64, 48);
        // 32 x 32 pixels from (10, 6): columns 10..41, rows 6..37; quadrant centres at 18 and 34.
        Paint(canvas, Box(10, 6, 42, 38));
        EXPECT_EQ(canvas.At(18, 14), kRed);
        EXPECT_EQ(canvas.At(34, 14), kGreen);
        EXPECT_EQ(canvas.At(18, 30), kBlue);
        EXPECT_EQ(canvas.At(34, 30), kYellow);
        EXPECT_EQ(canvas.At(10, 6), kRed);  // the corner pixels themselves are in
        EXPECT_EQ(canvas.At(41, 37), kYellow);
        EXPECT_EQ(canvas.At(9, 20), kBackground);  // one past each edge is not
        EXPECT_EQ(canvas.At(42, 20), kBackground);
        EXPECT_EQ(canvas.At(20, 5), kBackground);
        EXPECT_EQ(canvas.At(20, 38), kBackground);
        EXPECT_EQ(canvas.Painted(), 32 * 32);
        EXPECT_EQ(compositor.pixelsPainted(), 32u * 32u);
        EXPECT_TRUE(canvas.GuardsIntact());
        compositor.ResetCounters();
    }
}

TEST_F(SoftCompositorTest, HalfPixelEdgesFollowThePixelCentres) {
    Canvas canvas(32, 32);
    // Edges at 4.5 and 9.5: the centres 4.5 .. 8.5 are in (the left edge counts, the right does not).
    Paint(canvas, Box(4.5f, 4.5f, 9.5f, 9.5f));
    EXPECT_NE(canvas.At(4, 4), kBackground);
    EXPECT_NE(canvas.At(8, 8), kBackground);
    EXPECT_EQ(canvas.At(9, 6), kBackground);
    EXPECT_EQ(canvas.At(6, 9), kBackground);
    EXPECT_EQ(canvas.At(3, 6), kBackground);
    EXPECT_EQ(canvas.Painted(), 25);
}

// One quad over the middle of the target whose corners are given in another order or turned,
// probed at the four quadrant centres of where it lands.
struct PoseCase {
    const char* name;
    Corners corners;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftCompositorPose : public SoftCompositorTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SoftCompositorPose, CornersDecideTurnAndMirror) {
    const PoseCase& c = GetParam();
    for (SoftFilter filter : {SoftFilter::Nearest, SoftFilter::Bilinear}) {
        compositor.SetFilter(filter);
        Canvas canvas(64, 64);
        Paint(canvas, c.corners);
        EXPECT_EQ(canvas.At(24, 24), c.topLeft) << c.name;
        EXPECT_EQ(canvas.At(40, 24), c.topRight) << c.name;
        EXPECT_EQ(canvas.At(24, 40), c.bottomLeft) << c.name;
        EXPECT_EQ(canvas.At(40, 40), c.bottomRight) << c.name;
        EXPECT_EQ(canvas.At(14, 32), kBackground) << c.name;
        EXPECT_EQ(canvas.Painted(), 32 * 32) << c.name;
    }
}

Corners Mirrored(Corners c, int a, int b, int d, int e) {
    return {{c.p[a], c.p[b], c.p[d], c.p[e]}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoftCompositorPose,
    ::testing::Values(
        PoseCase{"plain", Box(16, 16, 48, 48), kRed, kGreen, kBlue, kYellow},
        PoseCase{"mirrored left to right", Mirrored(Box(16, 16, 48, 48), 1, 0, 3, 2), kGreen, kRed, kYellow,
                 kBlue},
        PoseCase{"mirrored top to bottom", Mirrored(Box(16, 16, 48, 48), 3, 2, 1, 0), kBlue, kYellow, kRed,
                 kGreen},
        // Turned a quarter clockwise on screen: the top-left quadrant goes to the top-right.
        PoseCase{"turned 90 degrees", Turned(Box(16, 16, 48, 48), 90), kBlue, kRed, kYellow, kGreen},
        PoseCase{"turned 180 degrees", Turned(Box(16, 16, 48, 48), 180), kYellow, kBlue, kGreen, kRed},
        PoseCase{"turned 90 and mirrored", Turned(Mirrored(Box(16, 16, 48, 48), 1, 0, 3, 2), 90), kYellow,
                 kGreen, kBlue, kRed}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SoftCompositorTest, TurnedBy45DegreesLeavesTheBoxCornersAlone) {
    Canvas canvas(64, 64);
    Paint(canvas, Turned(Box(16, 16, 48, 48), 45));
    // A diamond: the middle and the points on the axes are in, the corners of its box are not.
    EXPECT_NE(canvas.At(32, 32), kBackground);
    EXPECT_NE(canvas.At(32, 12), kBackground);
    EXPECT_NE(canvas.At(52, 32), kBackground);
    EXPECT_EQ(canvas.At(12, 12), kBackground);
    EXPECT_EQ(canvas.At(52, 52), kBackground);
    // Its area stays the square's 32 x 32, give or take the pixels along its four edges.
    EXPECT_NEAR(canvas.Painted(), 32 * 32, 4 * 32 * 0.25);
}

// A texel of one colour, tinted, over the background: what the pixel becomes.
struct BlendCase {
    const char* name;
    Rgba texel;
    SDL_Color tint;
    Rgba expected;
};

TEST_F(SoftCompositorTest, TintAndAlphaBlendOverWhatIsThere) {
    const BlendCase cases[] = {
        {"opaque white, no tint", {255, 255, 255, 255}, kWhite, {255, 255, 255, 255}},
        {"tint multiplies", {255, 255, 255, 255}, {255, 128, 0, 255}, {255, 128, 0, 255}},
        {"tint of a coloured texel", {200, 100, 50, 255}, {128, 255, 255, 255}, {100, 100, 50, 255}},
        // 0.5 of (255, 0, 0) over (20, 40, 60): (138, 20, 30).
        {"tint alpha fades", {255, 0, 0, 255}, {255, 255, 255, 128}, {138, 20, 30, 255}},
        {"texel alpha fades", {255, 0, 0, 128}, kWhite, {138, 20, 30, 255}},
        // Both alphas multiply: a quarter of red over the background.
        {"both alphas", {255, 0, 0, 128}, {255, 255, 255, 128}, {79, 30, 45, 255}},
        {"transparent texel leaves the pixel", {255, 255, 255, 0}, kWhite, kBackground},
        {"transparent tint leaves the pixel", {255, 255, 255, 255}, {255, 255, 255, 0}, kBackground},
    };
    for (const BlendCase& c : cases) {
        SDL_Surface* plain = MakePicture(4, 4, [&](int, int) { return c.texel; });
        ASSERT_TRUE(compositor.SetPicture(SoftSource::Atlas, plain));
        SDL_FreeSurface(plain);
        Canvas canvas(16, 16);
        Paint(canvas, Box(2, 2, 14, 14), c.tint);
        const Rgba got = canvas.At(8, 8);
        EXPECT_TRUE(got.Near(c.expected, 1)) << c.name << ": " << got << " wanted " << c.expected;
        EXPECT_EQ(got.a, 255) << c.name << ": an opaque target stays opaque";
    }
}

TEST_F(SoftCompositorTest, FilteredEdgesOfATransparentPictureDoNotDarken) {
    // White opaque in the middle, transparent black around: filtering mixes premultiplied texels, so the
    // rim fades to the background instead of through grey.
    SDL_Surface* blob = MakePicture(8, 8, [](int x, int y) {
        const bool in = x >= 2 && x < 6 && y >= 2 && y < 6;
        return in ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
    });
    ASSERT_TRUE(compositor.SetPicture(SoftSource::Atlas, blob));
    SDL_FreeSurface(blob);
    Canvas canvas(80, 80);
    Paint(canvas, Box(0, 0, 80, 80));  // 10 pixels a texel: the rim is blended over several pixels
    for (int x = 0; x < 80; ++x) {
        const Rgba c = canvas.At(x, 40);
        EXPECT_GE(c.r, kBackground.r) << "x " << x;
        EXPECT_GE(c.g, kBackground.g) << "x " << x;
        EXPECT_GE(c.b, kBackground.b) << "x " << x;
    }
}

TEST_F(SoftCompositorTest, ClippedAtEveryEdgeOfTheTarget) {
    struct Case {
        const char* name;
        Corners corners;
        int painted;
    };
    const Case cases[] = {
        {"over the left edge", Box(-10, 4, 10, 14), 10 * 10},
        {"over the top edge", Box(4, -6, 14, 4), 10 * 4},
        {"over the right edge", Box(30, 4, 50, 14), 10 * 10},
        {"over the bottom edge", Box(4, 20, 14, 40), 10 * 4},
        {"over every edge", Box(-100, -100, 140, 124), 40 * 24},
        {"turned, over a corner", Turned(Box(-8, -8, 8, 8), 30), -1},
        {"wholly outside", Box(50, 50, 60, 60), 0},
        {"huge", Box(-1e7f, -1e7f, 1e7f, 1e7f), 40 * 24},
    };
    for (SoftFilter filter : {SoftFilter::Nearest, SoftFilter::Bilinear}) {
        compositor.SetFilter(filter);
        for (const Case& c : cases) {
            Canvas canvas(40, 24);
            Paint(canvas, c.corners);
            EXPECT_TRUE(canvas.GuardsIntact()) << c.name;
            if (c.painted >= 0) {
                EXPECT_EQ(canvas.Painted(), c.painted) << c.name;
            } else {
                EXPECT_GT(canvas.Painted(), 0) << c.name;
            }
        }
    }
}

TEST_F(SoftCompositorTest, DrawnSmallItReadsASmallerLevel) {
    // One-pixel black and white checks, drawn at a quarter of their size: the mip level averages them
    // to grey, where reading single texels would give black or white.
    SDL_Surface* checks = MakePicture(64, 64, [](int x, int y) {
        return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    });
    ASSERT_TRUE(compositor.SetPicture(SoftSource::Atlas, checks));
    SDL_FreeSurface(checks);
    Canvas canvas(16, 16);
    Paint(canvas, Box(0, 0, 16, 16));
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            EXPECT_TRUE(canvas.At(x, y).Near({128, 128, 128, 255}, 8)) << x << "," << y;

    compositor.SetFilter(SoftFilter::Nearest);
    Canvas sharp(16, 16);
    Paint(sharp, Box(0, 0, 16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba c = sharp.At(x, y);
            EXPECT_TRUE(c == (Rgba{0, 0, 0, 255}) || c == (Rgba{255, 255, 255, 255})) << c;
        }
}

TEST_F(SoftCompositorTest, DrawnLargeItBlendsBetweenTexels) {
    SDL_Surface* ramp = MakePicture(2, 1, [](int x, int) {
        return x ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    });
    ASSERT_TRUE(compositor.SetPicture(SoftSource::Atlas, ramp));
    SDL_FreeSurface(ramp);
    Canvas canvas(64, 4);
    Paint(canvas, Box(0, 0, 64, 4));
    // Black up to the first texel's centre, white from the second's, a smooth rise in between.
    EXPECT_EQ(canvas.At(2, 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(canvas.At(61, 2), (Rgba{255, 255, 255, 255}));
    for (int x = 17; x < 48; ++x) EXPECT_GT(canvas.At(x, 2).r, canvas.At(x - 1, 2).r) << x;
    EXPECT_TRUE(canvas.At(32, 2).Near({128, 128, 128, 255}, 6)) << canvas.At(32, 2);
}

TEST_F(SoftCompositorTest, CornerColoursBlendAcrossALine) {
    Canvas canvas(100, 20);
    canvas.Begin(compositor);
    // A trapezoid (wider at its right end), red on the left, blue on the right, as a line's segment.
    const SDL_FPoint corners[4] = {{0, 6}, {100, 2}, {100, 18}, {0, 14}};
    const SDL_Color colors[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
    compositor.Quad(SoftSource::None, corners, kWholePicture, colors);
    compositor.End();
    EXPECT_TRUE(canvas.At(1, 10).Near(kRed, 8)) << canvas.At(1, 10);
    EXPECT_TRUE(canvas.At(98, 10).Near(kBlue, 8)) << canvas.At(98, 10);
    EXPECT_TRUE(canvas.At(50, 10).Near({128, 0, 128, 255}, 8)) << canvas.At(50, 10);
    EXPECT_EQ(canvas.At(2, 3), kBackground);   // above the narrow end
    EXPECT_NE(canvas.At(97, 3), kBackground);  // inside the wide end
}

TEST_F(SoftCompositorTest, TheTwoTrianglesOfAQuadNeitherOverlapNorLeaveAGap) {
    Canvas canvas(40, 40);
    canvas.Begin(compositor);
    // Not a parallelogram, half transparent: a pixel painted twice or missed on the diagonal shows.
    const SDL_FPoint corners[4] = {{3.3f, 2.7f}, {36.1f, 5.2f}, {33.4f, 37.9f}, {1.2f, 30.6f}};
    compositor.Quad(SoftSource::None, corners, kWholePicture, SDL_Color{255, 255, 255, 128});
    compositor.End();
    for (int y = 8; y < 28; ++y)
        for (int x = 8; x < 30; ++x) EXPECT_TRUE(canvas.At(x, y).Near(canvas.At(20, 20), 1)) << x << "," << y;
}

TEST_F(SoftCompositorTest, BadQuadsPaintNothing) {
    Canvas canvas(32, 32);
    canvas.Begin(compositor);
    const float nan = std::nanf("");
    const SDL_FPoint notANumber[4] = {{nan, 0}, {10, 0}, {10, 10}, {0, 10}};
    const SDL_FPoint flat[4] = {{0, 5}, {20, 5}, {20, 5}, {0, 5}};
    const SDL_FPoint badUv[4] = {{0, 0}, {nan, 0}, {1, 1}, {0, 1}};
    compositor.Quad(SoftSource::Atlas, notANumber, kWholePicture, kWhite);
    compositor.Quad(SoftSource::Atlas, flat, kWholePicture, kWhite);
    compositor.Quad(SoftSource::Atlas, Box(0, 0, 10, 10).p, badUv, kWhite);
    compositor.Quad(SoftSource::Dot, Box(0, 0, 10, 10).p, kWholePicture, kWhite);  // no dot picture given
    compositor.End();
    compositor.Quad(SoftSource::Atlas, Box(0, 0, 10, 10).p, kWholePicture, kWhite);  // after End
    EXPECT_EQ(canvas.Painted(), 0);
    EXPECT_EQ(compositor.quads(), 5u);
    EXPECT_EQ(compositor.pixelsPainted(), 0u);
    EXPECT_TRUE(canvas.GuardsIntact());
    EXPECT_FALSE(compositor.hasPicture(SoftSource::Dot));
    EXPECT_TRUE(compositor.SetPicture(SoftSource::Atlas, nullptr));
    EXPECT_FALSE(compositor.hasPicture(SoftSource::Atlas));
}

TEST_F(SoftCompositorTest, PlainColourQuadsNeedNoPicture) {
    Canvas canvas(20, 20);
    Paint(canvas, Box(5, 5, 15, 15), {0, 255, 0, 255}, SoftSource::None);
    EXPECT_EQ(canvas.At(10, 10), kGreen);
    EXPECT_EQ(canvas.Painted(), 100);
}

// --- through the frame renderer -------------------------------------------------------------------

// A small world on a software target of `format`: a camera (90 pixels a unit), the quadrant atlas,
// overlapping sprites turned, mirrored, scaled and tinted at several sorting orders, a line and
// particles.
class ComposedWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& cam = engine().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.Add<Camera>().SetBackgroundColor(Color::Rgba8(20, 40, 60));
        Sprite s;
        s.name = "quadrants";
        s.width = s.height = 16;
        s.pixelsPerUnit = 16;
        quadrants = &engine().render().sprites().Define(s);
    }
    Engine& engine() { return harness.engine(); }

    void BuildScene() {
        struct Placed {
            Vec3 at;
            float degrees, scale;
            bool flipX;
            Color tint;
            int order;
        };
        const Placed sprites[] = {
            {{-6, 2, 0}, 0, 1, false, Color::White(), 0},
            {{-5.5f, 2.3f, 0}, 30, 1.5f, false, {1, 0.5f, 0.5f, 0.7f}, 2},
            // (Turned by 90 and mirrored, SDL 2.26's software triangles draw the picture unturned: the
            // compositor's own tests check that pose.)
            {{-3, -2, 0}, 60, 2, true, Color::White(), 1},
            {{-1, 3, 0}, 90, 1, false, Color::White(), 1},
            {{0, 0, 0}, 200, 0.4f, false, {0.2f, 1, 1, 1}, 5},
            {{3, 1, 0}, 0, 3, false, {1, 1, 1, 0.5f}, -1},
            {{8.7f, -4.6f, 0}, 10, 1, false, Color::White(), 0},  // over the screen's corner
        };
        for (const Placed& p : sprites) {
            GameObject& obj = engine().CreateObject("Sprite");
            obj.transform().SetPosition(p.at);
            obj.transform().SetLocalEulerDegrees({0, 0, p.degrees});
            obj.transform().SetLocalScale({p.scale, p.scale, 1});
            auto& r = obj.Add<SpriteRenderer>();
            r.SetSprite(quadrants);
            r.SetFlipX(p.flipX);
            r.SetColor(p.tint);
            r.SetSortOrder(p.order);
        }
        auto& line = engine().CreateObject("Line").Add<LineRenderer>();
        line.SetPoints(std::vector<Vec3>{{-8, -4, 0}, {-2, -3, 0}, {4, -4.5f, 0}});
        line.startWidth = 0.3f;
        line.endWidth = 0.6f;
        line.startColor = {1, 0, 0, 1};
        line.endColor = {0, 0, 1, 0.6f};
        auto& emitter = engine().CreateObject("Bubbles").Add<ParticleEmitter>();
        emitter.rateOverTime = 0;
        emitter.startSpeed = {0, 0};
        emitter.startSize = {0.5f, 0.5f};
        emitter.startLifetime = {10, 10};
        emitter.radius = 2;
        emitter.Emit(6);
        harness.Step(1);
    }

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        Atlas atlas;
        /// `smooth`: the atlas is a gentle ramp instead of the quadrants, so that reading a texel
        /// next to the one meant changes the colour only a little.
        explicit Target(Uint32 format, int w = 1800, int h = 900, bool smooth = false) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            renderer = SDL_CreateSoftwareRenderer(surface);
            const auto ramp = [](int x, int y) {
                return Rgba{static_cast<uint8_t>(60 + 10 * x), static_cast<uint8_t>(60 + 10 * y), 220, 255};
            };
            SDL_Surface* picture = smooth ? MakePicture(16, 16, ramp) : MakePicture(16, 16, Quarters);
            atlas.texture = SDL_CreateTextureFromSurface(renderer, picture);
            SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
            atlas.pixels = picture;
            atlas.width = atlas.height = 16;
        }
        ~Target() {
            SDL_DestroyTexture(atlas.texture);
            SDL_FreeSurface(atlas.pixels);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        Rgba At(int x, int y) const {
            Uint8 r, g, b, a;
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b, &a);
            return {r, g, b, a};
        }
    };

    /// Draws the scene into `t`; `compose` false draws with SDL_RenderGeometry; `direct` paints into
    /// the target's picture when it can.
    void Draw(Target& t, bool compose, bool direct, SoftFilter filter = SoftFilter::Bilinear) {
        t.atlas.sprites = {quadrants};
        FrameRenderer frame(t.renderer, nullptr);
        frame.SetCompose(compose);
        if (direct) frame.SetTargetPicture(t.surface);
        frame.SetAtlas(&t.atlas);
        frame.compositor().SetFilter(filter);
        EXPECT_EQ(frame.composing(), compose);
        frame.Draw(engine(), Letterbox::Fit(t.surface->w, t.surface->h));
        SDL_RenderFlush(t.renderer);
    }

    reef::testing::Harness harness;
    const Sprite* quadrants = nullptr;
};

TEST_F(ComposedWorld, PaintsWhatSdlsOwnTrianglesDraw) {
    BuildScene();
    Target sdl(SDL_PIXELFORMAT_ARGB8888, 1800, 900, true),
        composed(SDL_PIXELFORMAT_ARGB8888, 1800, 900, true);
    Draw(sdl, false, false);
    // Nearest texels, as SDL's software triangles read them (which, turned, read about half a texel
    // off the pixel's centre: on the ramp that is a step of 10). Only pixels along edges differ more
    // (about 1 in 100 of those painted).
    Draw(composed, true, true, SoftFilter::Nearest);
    int differ = 0, paintedBySdl = 0, painted = 0;
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1800; ++x) {
            differ += sdl.At(x, y).Near(composed.At(x, y), 24) ? 0 : 1;
            paintedBySdl += sdl.At(x, y) == kBackground ? 0 : 1;
            painted += composed.At(x, y) == kBackground ? 0 : 1;
        }
    EXPECT_GT(painted, 150000);
    EXPECT_NEAR(painted, paintedBySdl, paintedBySdl / 100);
    EXPECT_LT(differ, painted / 40) << differ << " of " << painted << " painted pixels differ";
}

TEST_F(ComposedWorld, PaintingIntoThePictureOrThroughATextureGivesTheSameFrame) {
    BuildScene();
    Target direct(SDL_PIXELFORMAT_ARGB8888), viaTexture(SDL_PIXELFORMAT_ABGR8888);
    Draw(direct, true, true);
    Draw(viaTexture, true, true);  // not ARGB8888: through the streaming texture
    for (int y = 0; y < 900; y += 3)
        for (int x = 0; x < 1800; x += 3) ASSERT_EQ(direct.At(x, y), viaTexture.At(x, y)) << x << "," << y;
}

TEST_F(ComposedWorld, ALetterboxedViewKeepsItsBars) {
    BuildScene();
    Target tall(SDL_PIXELFORMAT_ARGB8888, 900, 700);  // the 2:1 screen is 900 x 450, bars above and below
    Draw(tall, true, true);
    const Rgba bar{FrameRenderer::kBarColor.r, FrameRenderer::kBarColor.g, FrameRenderer::kBarColor.b, 255};
    EXPECT_EQ(tall.At(450, 50), bar);
    EXPECT_EQ(tall.At(450, 650), bar);
    EXPECT_EQ(tall.At(5, 130), kBackground);    // inside the view, left of every sprite
    EXPECT_EQ(tall.At(450, 126), kBackground);  // the view starts at row 125
}

TEST_F(ComposedWorld, SortingOrderDecidesWhatIsOnTop) {
    // Two tinted copies on the same spot: red shows where its order is higher, blue otherwise.
    for (int redOrder : {3, -3}) {
        reef::testing::Harness h;
        GameObject& cam = h.engine().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.Add<Camera>().SetBackgroundColor(Color::Rgba8(20, 40, 60));
        Sprite s = *quadrants;
        const Sprite* sp = &h.engine().render().sprites().Define(s);
        const auto add = [&](Color tint, int order) {
            auto& r = h.engine().CreateObject("Sprite").Add<SpriteRenderer>();
            r.SetSprite(sp);
            r.SetColor(tint);
            r.SetSortOrder(order);
        };
        add({1, 0, 0, 1}, redOrder);
        add({0, 0, 1, 1}, 0);
        h.Step(1);
        Target t(SDL_PIXELFORMAT_ARGB8888);
        t.atlas.sprites = {sp};
        FrameRenderer frame(t.renderer, nullptr);
        frame.SetCompose(true);
        frame.SetTargetPicture(t.surface);
        frame.SetAtlas(&t.atlas);
        ASSERT_TRUE(frame.composing());
        frame.Draw(h.engine(), Letterbox::Fit(1800, 900));
        // The top-left quadrant is red: red tint keeps it, blue tint makes it black.
        const Rgba topLeft = t.At(880, 430);
        EXPECT_EQ(topLeft, redOrder > 0 ? kRed : (Rgba{0, 0, 0, 255})) << "red order " << redOrder;
    }
}

}  // namespace
}  // namespace reef::platform
