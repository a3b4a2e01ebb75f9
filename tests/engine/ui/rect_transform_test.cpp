// Rect-transform layout: anchors, pivot, size delta and anchored position, through nested parents, with
// scale, and the canvas as the whole logical screen.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

// Checks layout by setting the fields of a RectTransform and comparing its canvasRect with corners
// worked out by hand, in canvas pixels with y pointing up. The rects hang below one canvas of 1800
// x 900, built by the fixture, and a child's rect is derived from its parent's. No frame is
// stepped between changing a field and reading a rect, so canvasRect has to answer from the
// current fields. The comparison allows a thousandth of a pixel and names the case when it fails.
void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_NEAR(r.min.x, x0, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, y0, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, x1, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, y1, 1e-3f) << what;
}

// The canvas is created in the world of h, so h must stay declared before the reference that is
// initialised from it.
class Layout : public ::testing::Test {
  protected:
    Layout() : canvas(CreateCanvas(h.world(), "canvas")) {}
    Transform& root() { return canvas.transform(); }

    testing::Harness h;
    Canvas& canvas;
};

TEST_F(Layout, AnchorsPivotAndOffsetsInsideTheScreen) {
    struct Case {
        const char* name;
        Vec2 anchorLow, anchorHigh, pivot, anchorOffset, extraSize;
        UiRect expected;
    };
    // The anchors span a region of the parent, extraSize is added to that region's size, and the
    // rect's pivot sits at the same fraction of the region, moved by anchorOffset. In the last
    // case the region is 900 x 900 and the pivot (1, 0.5) falls on (900, 450); moved by -100 it is
    // (800, 450), so the rect runs from -100 to 800 across. Nothing clips it to the canvas.
    const Case cases[] = {
        {"centred 100x100 by default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {{850, 400}, {950, 500}}},
        {"fills the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1800, 900}}},
        {"stretched with 20 px margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {{20, 20}, {1780, 880}}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {200, 50},
         {{10, 840}, {210, 890}}},
        {"bottom-right, pivot at its own corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {0, 0},
         {300, 60},
         {{1500, 0}, {1800, 60}}},
        {"pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {{900, 450}, {1000, 500}}},
        {"a strip across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 820}, {1800, 900}}},
        {"left half, pivot right, moved left",
         {0, 0},
         {0.5f, 1},
         {1, 0.5f},
         {-100, 0},
         {0, 0},
         {{-100, 0}, {800, 900}}},
    };
    for (const Case& c : cases) {
        // The objects of earlier cases stay under the canvas, so this also relies on siblings
        // having no effect on one another's layout.
        RectTransform& rt = CreateUiObject(root(), c.name);
        rt.anchorLow = c.anchorLow;
        rt.anchorHigh = c.anchorHigh;
        rt.pivot = c.pivot;
        rt.anchorOffset = c.anchorOffset;
        rt.extraSize = c.extraSize;
        ExpectRect(rt.canvasRect(), c.expected.min.x, c.expected.min.y, c.expected.max.x, c.expected.max.y,
                   c.name);
    }
}

TEST_F(Layout, NestedRectsLayOutInsideTheirParentsRect) {
    RectTransform& panel = CreateUiObject(root(), "panel");  // 600 x 400, its lower-left at (100, 200)
    panel.SetAnchors({0, 0}, {0, 0});
    panel.pivot = {0, 0};
    panel.anchorOffset = {100, 200};
    panel.extraSize = {600, 400};

    RectTransform& header = CreateUiObject(panel.transform(), "header");  // top 50 px of the panel
    // Both anchors lie on the panel's top edge, so the width follows the panel and the height is
    // extraSize alone. With the pivot at the top, the header hangs from y = 600 down to 550.
    header.SetAnchors({0, 1}, {1, 1});
    header.pivot = {0.5f, 1};
    header.extraSize = {0, 50};
    ExpectRect(header.canvasRect(), 100, 550, 700, 600, "header");

    RectTransform& close = CreateUiObject(header.transform(), "close");  // 40 x 40 in the header's right end
    // The anchor is the middle of the header's right edge, (700, 575). The pivot lies 5 px left of
    // it at 695, and 40 px of width put the left side at 655.
    close.SetAnchors({1, 0.5f}, {1, 0.5f});
    close.pivot = {1, 0.5f};
    close.anchorOffset = {-5, 0};
    close.extraSize = {40, 40};
    ExpectRect(close.canvasRect(), 655, 555, 695, 595, "close button");
    EXPECT_EQ(close.rectSize(), Vec2(40, 40));

    // Moving or resizing the panel carries the children along; the stretched header follows the width.
    panel.anchorOffset = {0, 0};
    panel.extraSize = {800, 400};
    // The panel now spans 0 to 800 by 0 to 400. The header's top moves to 400 and its right end to
    // 800, which takes the button's right side to 795.
    ExpectRect(header.canvasRect(), 0, 350, 800, 400, "header after the panel changed");
    ExpectRect(close.canvasRect(), 755, 355, 795, 395, "close button after the panel changed");
}

TEST_F(Layout, AnObjectWithoutARectTransformPassesItsParentsRectThrough) {
    RectTransform& panel = CreateUiObject(root(), "panel");
    panel.extraSize = {200, 200};
    // Created through the engine instead of CreateUiObject, so this link between panel and child
    // has no RectTransform of its own.
    GameObject& plain = h.engine().CreateObject("group", &panel.transform());
    RectTransform& child = CreateUiObject(plain.transform(), "child");
    child.FillParent();
    // The panel keeps its default centred anchors: 200 x 200 around (900, 450). The child fills
    // that, not the canvas.
    ExpectRect(child.canvasRect(), 800, 350, 1000, 550, "child of a plain object");
}

TEST_F(Layout, ScaleTurnsAboutThePivotAndCarriesChildren) {
    RectTransform& button = CreateUiObject(root(), "button");  // 200 x 100 at the centre
    button.extraSize = {200, 100};
    RectTransform& icon = CreateUiObject(button.transform(), "icon");  // 20 x 20 in the top-right corner
    icon.SetAnchors({1, 1}, {1, 1});
    icon.pivot = {1, 1};
    icon.extraSize = {20, 20};

    // The pivot is the button's centre, (900, 450), which stays put: 200 x 100 becomes 400 x 50
    // around it. The icon's corner stays on the button's, and its 20 x 20 becomes 40 x 10.
    button.transform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(button.canvasRect(), 700, 425, 1100, 475, "scaled button");
    ExpectRect(icon.canvasRect(), 1060, 465, 1100, 475, "its icon, scaled with it");
    EXPECT_EQ(button.rectSize(), Vec2(200, 100)) << "the layout size is before scale";

    // Moving inside a scaled parent is in screen pixels.
    icon.MoveInCanvas({-40, 0});
    ExpectRect(icon.canvasRect(), 1020, 465, 1060, 475, "icon moved 40 px left on the screen");
    // The offset is kept in the parent's units, before its scale. A move of 40 screen pixels under
    // a scale of 2 is stored as 20.
    EXPECT_FLOAT_EQ(icon.anchorOffset.x, -20.0f);
}

TEST_F(Layout, ACanvasIsAlwaysTheWholeScreen) {
    RectTransform* rt = canvas.Get<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // These would give a small rect away from the origin on an ordinary object; on a canvas they
    // must be ignored.
    rt->extraSize = {10, 10};
    rt->anchorOffset = {500, 500};
    ExpectRect(rt->canvasRect(), 0, 0, kScreenWidth, kScreenHeight, "canvas");
    RectTransform& full = CreateUiObject(root(), "full");
    full.FillParent();
    ExpectRect(full.canvasRect(), 0, 0, 1800, 900, "child filling the canvas");
}

}  // namespace
}  // namespace reef
