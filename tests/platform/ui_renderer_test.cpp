// The UI on screen: plain and filled images where their rectangles are, Chinese text as glyph pixels
// in its colour, rich-text runs each in their own colour, and scroll views clipping their content.
#include "platform/sdl/ui_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_renderer.h"
#include "tests/platform/software_target.h"
#include "tests/support/harness.h"

namespace reef::platform {
namespace {

using testing::Rgba;

class UiDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = &CreateCanvas(engine().world(), "Canvas").transform();
        const FontLookup font = LocateTextFont();
        ASSERT_TRUE(font.font) << font.error;
        std::string error;
        text = TextRenderer::Create(target.renderer(), *font.font, error);
        ASSERT_TRUE(text) << error;
    }

    Engine& engine() { return harness.engine(); }

    // A UI object whose rectangle is `min`..`min + size` in canvas pixels (origin bottom-left).
    RectTransform& Box(Transform& parent, Vec2 min, Vec2 size) {
        RectTransform& rt = CreateUiObject(parent, "Box");
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchorOffset = min;
        rt.extraSize = size;
        return rt;
    }

    void Draw() {
        harness.Step(1);
        FrameRenderer frame(target.renderer(), text.get());
        frame.Draw(engine(), Letterbox::Fit(target.width(), target.height()));
    }

    // Pixels of a canvas rectangle (y up) near `color`.
    int Count(Vec2 min, Vec2 size, Rgba color, int tolerance = 60) const {
        return target.Count(static_cast<int>(min.x), static_cast<int>(kScreenHeight - min.y - size.y),
                            static_cast<int>(min.x + size.x), static_cast<int>(kScreenHeight - min.y), color,
                            tolerance);
    }
    Rgba At(float x, float y) const {
        return target.Pixel(static_cast<int>(x), static_cast<int>(kScreenHeight - y));
    }

    reef::testing::Harness harness;
    testing::SoftwareTarget target;
    std::unique_ptr<TextRenderer> text;
    Transform* canvas = nullptr;
};

TEST_F(UiDrawing, PlainImageFillsItsRectangle) {
    Box(*canvas, {100, 200}, {300, 50}).owner().Add<Image>().color = Color::Hex(0x20c040);
    Draw();
    EXPECT_EQ(At(101, 201), (Rgba{0x20, 0xc0, 0x40, 255}));
    EXPECT_EQ(At(399, 249), (Rgba{0x20, 0xc0, 0x40, 255}));
    EXPECT_NE(At(99, 225), (Rgba{0x20, 0xc0, 0x40, 255}));
    EXPECT_NE(At(250, 252), (Rgba{0x20, 0xc0, 0x40, 255}));
}

TEST_F(UiDrawing, FilledImageShowsOnlyItsFraction) {
    Image& bar = Box(*canvas, {100, 100}, {400, 40}).owner().Add<Image>();
    bar.color = Color::Red();
    bar.filled = true;
    bar.fillAmount = 0.25f;
    Draw();
    EXPECT_EQ(At(195, 120), (Rgba{255, 0, 0, 255}));
    EXPECT_NE(At(205, 120), (Rgba{255, 0, 0, 255}));
}

TEST_F(UiDrawing, LaterSiblingsDrawOnTop) {
    Box(*canvas, {100, 100}, {200, 200}).owner().Add<Image>().color = Color::Red();
    Box(*canvas, {150, 150}, {100, 100}).owner().Add<Image>().color = {0, 0, 1, 1};
    Draw();
    EXPECT_EQ(At(200, 200), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(120, 120), (Rgba{255, 0, 0, 255}));
}

TEST_F(UiDrawing, ChineseTextRendersGlyphPixelsInItsColour) {
    Text& label = Box(*canvas, {200, 400}, {600, 120}).owner().Add<Text>();
    label.text = "深海守城";
    label.fontSize = 80;
    label.color = Color::Hex(0xffd040);
    Draw();
    const int glyph = Count({200, 400}, {600, 120}, {0xff, 0xd0, 0x40, 255}, 30);
    // Four ideographs at 80 pixels: thousands of lit pixels, and nothing outside the box.
    EXPECT_GT(glyph, 3000);
    EXPECT_EQ(Count({200, 300}, {600, 100}, {0xff, 0xd0, 0x40, 255}, 30), 0);
    // Left-aligned: the ink starts near the box's left edge and stops well before its right edge.
    EXPECT_GT(Count({200, 400}, {90, 120}, {0xff, 0xd0, 0x40, 255}, 30), 300);
    EXPECT_EQ(Count({560, 400}, {240, 120}, {0xff, 0xd0, 0x40, 255}, 30), 0);
}

TEST_F(UiDrawing, TextSizeIsInLogicalPixels) {
    Text& small = Box(*canvas, {100, 600}, {800, 100}).owner().Add<Text>();
    small.text = "金币";
    small.fontSize = 20;
    small.color = Color::White();
    Text& big = Box(*canvas, {100, 300}, {800, 200}).owner().Add<Text>();
    big.text = "金币";
    big.fontSize = 80;
    big.color = Color::White();
    Draw();
    const int smallInk = Count({100, 600}, {800, 100}, {255, 255, 255, 255}, 80);
    const int bigInk = Count({100, 300}, {800, 200}, {255, 255, 255, 255}, 80);
    ASSERT_GT(smallInk, 20);
    // Four times the size: about sixteen times the ink.
    EXPECT_GT(bigInk, smallInk * 8);
    EXPECT_LT(bigInk, smallInk * 32);
}

TEST_F(UiDrawing, RichTextShowsEachRunInItsColour) {
    RichText& label = Box(*canvas, {300, 300}, {900, 100}).owner().Add<RichText>();
    label.text = "<color=#ff0000>红色红色</color><color=#00ff00>绿色绿色</color>";
    label.fontSize = 60;
    label.color = Color::White();
    Draw();
    // Eight characters of 60 pixels: the red run covers about 300..540, the green one 540..780.
    const int redLeft = Count({300, 300}, {240, 100}, {255, 0, 0, 255}, 40);
    const int greenLeft = Count({300, 300}, {240, 100}, {0, 255, 0, 255}, 40);
    const int redRight = Count({540, 300}, {240, 100}, {255, 0, 0, 255}, 40);
    const int greenRight = Count({540, 300}, {240, 100}, {0, 255, 0, 255}, 40);
    EXPECT_GT(redLeft, 1000);
    EXPECT_GT(greenRight, 1000);
    EXPECT_LT(greenLeft, 20);
    EXPECT_LT(redRight, 20);
    // No tag text shows: nothing in the base colour.
    EXPECT_EQ(Count({300, 300}, {900, 100}, {255, 255, 255, 255}, 20), 0);
}

TEST_F(UiDrawing, CentredTextSitsInTheMiddleOfItsBox) {
    Text& label = Box(*canvas, {0, 0}, {1800, 900}).owner().Add<Text>();
    label.text = "中";
    label.fontSize = 100;
    label.color = Color::White();
    label.alignH = TextAlignH::Center;
    label.alignV = TextAlignV::Middle;
    Draw();
    const Rgba white{255, 255, 255, 255};
    const int left = Count({800, 350}, {100, 200}, white, 80),
              right = Count({900, 350}, {100, 200}, white, 80);
    EXPECT_GT(left, 200);
    EXPECT_GT(right, 200);
    EXPECT_EQ(Count({0, 0}, {780, 900}, white, 80), 0);
    EXPECT_EQ(Count({1020, 0}, {780, 900}, white, 80), 0);
}

TEST_F(UiDrawing, ScrollViewClipsItsContentToTheViewport) {
    RectTransform& view = Box(*canvas, {500, 300}, {200, 200});
    view.owner().Add<Image>().color = {0, 0, 0.5f, 1};
    RectTransform& content = Box(view.transform(), {-100, -100}, {400, 400});
    content.owner().Add<Image>().color = Color::Red();
    auto& scroll = view.owner().Add<ScrollRect>();
    scroll.content = content;
    Draw();
    EXPECT_EQ(At(600, 400), (Rgba{255, 0, 0, 255}));  // inside the viewport
    EXPECT_NE(At(450, 400), (Rgba{255, 0, 0, 255}));  // content outside it is cut off
    EXPECT_NE(At(600, 550), (Rgba{255, 0, 0, 255}));
}

TEST_F(UiDrawing, UiScalesWithTheWindowInsideTheLetterbox) {
    testing::SoftwareTarget wide(1200, 900);  // 1200 x 900: scale 2/3, bars of 150 above and below
    Box(*canvas, {0, 0}, {900, 450}).owner().Add<Image>().color = Color::Red();
    harness.Step(1);
    FrameRenderer frame(wide.renderer(), nullptr);
    frame.Draw(engine(), Letterbox::Fit(wide.width(), wide.height()));
    EXPECT_EQ(wide.Pixel(5, 745), (Rgba{255, 0, 0, 255}));    // the canvas's bottom-left corner
    EXPECT_EQ(wide.Pixel(595, 455), (Rgba{255, 0, 0, 255}));  // its centre is (600, 450)
    EXPECT_NE(wide.Pixel(605, 445), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(wide.Pixel(5, 755), (Rgba{FrameRenderer::kBarColor.r, FrameRenderer::kBarColor.g,
                                        FrameRenderer::kBarColor.b, 255}));  // the bar below
}

}  // namespace
}  // namespace reef::platform
