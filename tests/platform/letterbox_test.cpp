// Letterboxing: the logical screen fits any window, centred, and window points map onto logical
// pixels with the origin at the bottom-left and y up.
#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace reef::platform {
namespace {

struct FitCase {
    int width, height;
    float scale, offsetX, offsetY;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheLargestFit) {
    const FitCase c = GetParam();
    const Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3f);
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, LetterboxFit,
                         ::testing::Values(FitCase{1800, 900, 1.0f, 0, 0},             // exact
                                           FitCase{900, 450, 0.5f, 0, 0},              // half size
                                           FitCase{1920, 1080, 1920.f / 1800, 0, 60},  // bars top and bottom
                                           FitCase{1800, 1800, 1.0f, 0, 450},  // tall: bars above and below
                                           FitCase{3600, 900, 1.0f, 900, 0},   // wide: bars left and right
                                           FitCase{0, 0, 0.0f, 0, 0}));        // minimised

struct MapCase {
    int width, height;
    float wx, wy;  // window point, y down
    float lx, ly;  // logical point, y up
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at (" << c.wx << ", " << c.wy << ")";
}

class LetterboxMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(LetterboxMap, WindowPointToLogicalAndBack) {
    const MapCase c = GetParam();
    const Letterbox box = Letterbox::Fit(c.width, c.height);
    const Vec2 logical = box.ToLogical(c.wx, c.wy);
    EXPECT_NEAR(logical.x, c.lx, 1e-3f);
    EXPECT_NEAR(logical.y, c.ly, 1e-3f);
    const Vec2 back = box.ToOutput(logical);
    EXPECT_NEAR(back.x, c.wx, 1e-3f);
    EXPECT_NEAR(back.y, c.wy, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LetterboxMap,
    ::testing::Values(MapCase{1800, 900, 0, 900, 0, 0},           // bottom-left corner is the origin
                      MapCase{1800, 900, 0, 0, 0, 900},           // top-left is y = 900
                      MapCase{900, 450, 450, 225, 900, 450},      // centre of a half-size window
                      MapCase{900, 450, 900, 0, 1800, 900},       // top-right corner
                      MapCase{1800, 1800, 0, 450, 0, 900},        // top edge of the picture under a bar
                      MapCase{1800, 1800, 0, 1350, 0, 0},         // its bottom edge
                      MapCase{1800, 1800, 900, 100, 900, 1250},   // on the top bar: above the screen
                      MapCase{3600, 900, 900, 450, 0, 450},       // left edge of a picture with side bars
                      MapCase{3600, 900, 100, 450, -800, 450}));  // on the left bar: left of the screen

}  // namespace
}  // namespace reef::platform
