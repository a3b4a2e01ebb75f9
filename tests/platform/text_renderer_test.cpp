// The text renderer's cache: a string drawn again is not rendered again, size and style are part of
// what is cached, and past its budget the cache lets go of what has not been drawn for a while but
// never of what the current frame drew.
#include "platform/sdl/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/sdl/font_locator.h"
#include "tests/platform/software_target.h"

namespace reef::platform {
namespace {

class TextCache : public ::testing::Test {
  protected:
    void SetUp() override {
        const FontLookup font = LocateTextFont();
        ASSERT_TRUE(font.font) << font.error;
        std::string error;
        text = TextRenderer::Create(target.renderer(), *font.font, error);
        ASSERT_TRUE(text) << error;
    }
    void Draw(const std::string& s, int size = 24, int style = kTextNormal) {
        text->Draw(s, size, style, 10, 10, SDL_Color{255, 255, 255, 255});
    }

    testing::SoftwareTarget target{400, 200};
    std::unique_ptr<TextRenderer> text;
};

TEST_F(TextCache, DrawingTheSameTextAgainRendersNothingNew) {
    Draw("金币");
    text->EndFrame();
    const uint64_t renders = text->renderCount();
    for (int i = 0; i < 10; ++i) {
        Draw("金币");
        text->EndFrame();
    }
    EXPECT_EQ(text->renderCount(), renders);
    EXPECT_EQ(text->cachedTextures(), 1u);
}

TEST_F(TextCache, SizeAndStyleAreCachedApart) {
    Draw("珍珠", 24);
    Draw("珍珠", 32);
    Draw("珍珠", 24, kTextBold);
    EXPECT_EQ(text->renderCount(), 3u);
    EXPECT_EQ(text->cachedTextures(), 3u);
}

// Text that grows in a tween asks for a new size every frame: one face of the font serves every size,
// and a size asked for again after others measures and draws as it did.
TEST_F(TextCache, OneFaceServesEverySizeAndASizeAskedForAgainIsTheSame) {
    const float width = text->Measure("第 3 波", 30);
    const float line = text->LineHeight(30);
    Draw("生化鱼群即将来袭", 30);
    const uint64_t renders = text->renderCount();
    for (int size = 31; size < 70; ++size) Draw("生化鱼群即将来袭", size);
    EXPECT_EQ(text->renderCount(), renders + 39);
    EXPECT_EQ(text->facesOpened(), 1);
    // At 30 again: a new string is measured by the face set back to 30, as wide as the same glyphs were.
    EXPECT_EQ(text->Measure("波 3 第", 30), width);
    EXPECT_GT(text->Measure("第 3 波 第", 30), width);
    EXPECT_EQ(text->LineHeight(30), line);
    EXPECT_GT(text->LineHeight(60), line);
}

// A figure that changes every frame (gold, kills) makes a new texture each time: the cache keeps to its
// budget however long the battle runs.
TEST_F(TextCache, AFigureThatKeepsChangingStaysWithinTheDefaultBudget) {
    size_t most = 0;
    for (int n = 0; n < 1500; ++n) {
        Draw("金币 " + std::to_string(100000 + n), 96);
        text->EndFrame();
        most = std::max(most, text->cachedBytes());
    }
    EXPECT_EQ(text->renderCount(), 1500u);
    EXPECT_GT(most, TextRenderer::kDefaultBudget / 2) << "the figures filled the cache";
    EXPECT_LE(most, TextRenderer::kDefaultBudget + (1u << 20));
}

TEST_F(TextCache, OverBudgetItEvictsWhatWasNotDrawnLately) {
    text->SetBudget(1);  // every texture is over budget
    Draw("第一");
    Draw("第二");
    text->EndFrame();  // both drawn this frame: kept
    EXPECT_EQ(text->cachedTextures(), 2u);
    for (int i = 0; i < 3; ++i) {
        Draw("第二");
        text->EndFrame();
    }
    // "第一" has not been drawn for three frames and goes; "第二" stays while it is drawn.
    EXPECT_EQ(text->cachedTextures(), 1u);
    const uint64_t renders = text->renderCount();
    Draw("第二");
    EXPECT_EQ(text->renderCount(), renders);
    Draw("第一");
    EXPECT_EQ(text->renderCount(), renders + 1);
}

TEST_F(TextCache, MeasureGrowsWithTextAndSize) {
    const float one = text->Measure("海", 40);
    const float two = text->Measure("海海", 40);
    EXPECT_GT(one, 30.0f);  // a CJK character is about one em wide
    EXPECT_LT(one, 50.0f);
    EXPECT_NEAR(two, 2.0f * one, 2.0f);
    EXPECT_NEAR(text->Measure("海", 80), 2.0f * one, 3.0f);
    EXPECT_EQ(text->Measure("", 40), 0.0f);
    EXPECT_GT(text->LineHeight(40), 40.0f);
}

TEST_F(TextCache, BrokenUtf8NeitherCrashesNorStopsLaterText) {
    const std::string broken = "\xff\xfe abc \xe9\x87";
    Draw(broken);
    EXPECT_GE(text->Measure(broken, 24), 0.0f);
    text->EndFrame();
    const uint64_t renders = text->renderCount();
    Draw("城堡");
    EXPECT_EQ(text->renderCount(), renders + 1);
    EXPECT_GT(target.Count(0, 0, 400, 200, {255, 255, 255, 255}, 60), 20);
}

}  // namespace
}  // namespace reef::platform
