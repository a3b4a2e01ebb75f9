// Line renderers: points in world or local space, blends along the line, bad indices refused.
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Checks the points a LineRenderer stores, where they lie in the world, and how width and colour
// blend along the line. No test steps the engine; results are read straight after the setters. An
// index outside the list is logged, changes nothing when written and gives a zero point when read,
// while a negative count empties the list.
TEST(LineRenderer, KeepsItsPointsAndRefusesIndicesOutsideThem) {
    Harness h;
    LineRenderer& line = h.engine().CreateObject("flag line").Add<LineRenderer>();
    line.SetPointCount(2);
    line.SetPoint(0, {1, 2, 0});
    line.SetPoint(1, {3, 4, 0});
    EXPECT_EQ(line.Point(1), (Vec3{3, 4, 0}));

    line.SetPoint(2, {9, 9, 9});
    line.SetPoint(-1, {9, 9, 9});
    EXPECT_EQ(line.pointCount(), 2);
    EXPECT_EQ(line.Point(5), Vec3{});
    // Two refused writes (2 and -1) and one refused read (5); with two points the valid range is
    // 0..1.
    EXPECT_EQ(h.log().Count("outside 0..1"), 3u);

    const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.SetPoints(path);
    EXPECT_EQ(line.pointCount(), 3);
    EXPECT_EQ(line.Point(2), (Vec3{1, 1, 0}));
    line.SetPointCount(-4);
    EXPECT_EQ(line.pointCount(), 0);
}

TEST(LineRenderer, LocalPointsFollowTheObjectWorldPointsDoNot) {
    Harness h;
    GameObject& obj = h.engine().CreateObject("line");
    LineRenderer& line = obj.Add<LineRenderer>();
    line.SetPointCount(1);
    line.SetPoint(0, {1, 0, 0});
    obj.transform().SetPosition({10, 5, 0});
    obj.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(line.WorldPosition(0), (Vec3{1, 0, 0}));
    // The stored point is not set again: the switch alone changes how it is read. Scale applies
    // before position, so x is 10 + 2 * 1 = 12 and y is 5 + 2 * 0 = 5.
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPosition(0), (Vec3{12, 5, 0}));
}

TEST(LineRenderer, WidthAndColourBlendFromFirstToLastPoint) {
    Harness h;
    LineRenderer& line = h.engine().CreateObject("line").Add<LineRenderer>();
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = Color::Red();
    line.endColor = Color{0, 0, 1, 0};
    // Halfway is 0.2 + 0.5 * (0.6 - 0.2) = 0.4. These decimals are not exact in binary, hence the
    // tolerant comparison; the colours use only 0, 0.5 and 1, which are.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.4f);
    EXPECT_EQ(line.ColorAt(0.0f), Color::Red());
    EXPECT_EQ(line.ColorAt(1.0f), (Color{0, 0, 1, 0}));
    // Alpha blends like the other channels, from 1 at the red end to 0 at the blue one.
    EXPECT_EQ(line.ColorAt(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace reef
