/*
 * Tests the drawing layer below the atlas: the canvas that blends shapes into pixels, the painter
 * that draws a named shape on it, and the packer that finds room for rectangles. Painted results
 * are read back either as float colours through At() or as bytes through ToRgba8(). The packer is
 * tested by itself with random sizes.
 */
#include "platform/sdl/art/canvas.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/art/atlas_packer.h"
#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

TEST(Canvas, FillsWithAntiAliasedEdges) {
    Canvas c(64, 64);
    // The radius is not a whole number so that the edge falls inside a pixel: on the left it lies
    // at 32 - 20.3 = 11.7, and pixel 11 is about 0.3 covered.
    c.Fill({0, 0, 64, 64}, Circle({32, 32}, 20.3f), Rgba::Hex("#ff0000"));
    EXPECT_FLOAT_EQ(c.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(c.At(32, 32).r, 1.0f);
    EXPECT_FLOAT_EQ(c.At(2, 2).a, 0.0f);
    // Along a row through the centre the edge pixel is partly covered: no hard step.
    int partial = 0;
    for (int x = 0; x < 32; ++x) partial += c.At(x, 32).a > 0.05f && c.At(x, 32).a < 0.95f;
    EXPECT_GE(partial, 1);
    const std::vector<uint8_t> bytes = c.ToRgba8();
    // Four bytes per pixel, row by row: the centre starts at (32 * 64 + 32) * 4 = 8320 and its
    // alpha is at 8323.
    EXPECT_EQ(bytes[(32 * 64 + 32) * 4 + 0], 255);
    EXPECT_EQ(bytes[(32 * 64 + 32) * 4 + 3], 255);
    EXPECT_EQ(bytes[(2 * 64 + 2) * 4 + 3], 0);
}

TEST(Canvas, EraseAndOverComposite) {
    Canvas c(16, 16);
    const Box all{0, 0, 16, 16};
    c.Fill(all, RoundBox(0, 0, 16, 16, 0), Rgba::Hex("#0000ff"));
    // Half-transparent red over solid blue leaves half of each.
    c.Fill(all, RoundBox(0, 0, 16, 16, 0), Rgba::Hex("#ff0000", 0.5f));
    EXPECT_NEAR(c.At(8, 8).r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.At(8, 8).b, 0.5f, 1e-4f);
    c.Erase(all, Circle({8, 8}, 4));
    EXPECT_NEAR(c.At(8, 8).a, 0.0f, 1e-4f);
    EXPECT_NEAR(c.At(1, 1).a, 1.0f, 1e-4f);
}

// The atlas paints big shapes in bands on several threads: bands must give the very picture painted
// whole, for every drawn shape.
TEST(Canvas, PaintingInBandsGivesTheSamePicture) {
    const std::pair<const char*, const char*> shapes[] = {{"castle", "4"},    {"paopao", "3"},
                                                          {"background", ""}, {"banner", ""},
                                                          {"splat", "2"},     {"cursor", "fire"}};
    for (const auto& [name, variant] : shapes) {
        SCOPED_TRACE(name);
        const int w = 200, h = 150;
        Canvas whole(w, h);
        ASSERT_TRUE(PaintShape(name, variant, whole, Rgba{}));
        const std::vector<uint8_t> expected = whole.ToRgba8();
        std::vector<uint8_t> banded;
        // Steps of 37 do not divide 150, so the bands start at 0, 37, 74, 111 and 148 and the last
        // one is only two rows high.
        for (int r = 0; r < h; r += 37) {
            // A band is told the size of the whole picture, so shapes keep their scale, but it
            // returns only its own rows. Appended in order they must add up to the full picture.
            Canvas band(w, h, r, std::min(h, r + 37));
            PaintShape(name, variant, band, Rgba{});
            const std::vector<uint8_t> rows = band.ToRgba8();
            banded.insert(banded.end(), rows.begin(), rows.end());
        }
        ASSERT_EQ(banded.size(), expected.size());
        size_t differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != banded[i];
        EXPECT_EQ(differing, 0u);
        size_t visible = 0;
        for (size_t i = 3; i < expected.size(); i += 4) visible += expected[i] > 0;
        // The bytes divided by 4 are the pixels: at least one in twenty, here more than 1500 of
        // 30000, must be visible. Otherwise two empty pictures would pass as equal.
        EXPECT_GT(visible, expected.size() / 4 / 20);  // it drew something
    }
}

TEST(Canvas, EveryStandInDrawsInItsColour) {
    for (const char* name : {"fish", "orb", "star", "heart", "gem", "flame", "burst", "bolt", "net"}) {
        SCOPED_TRACE(name);
        Canvas c(136, 128);
        ASSERT_TRUE(PaintShape(name, "", c, Rgba::Hex("#20c040")));
        double green = 0, red = 0, covered = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 136; ++x) {
                green += c.At(x, y).g;
                red += c.At(x, y).r;
                covered += c.At(x, y).a;
            }
        EXPECT_GT(covered, 136 * 128 * 0.08);
        // These two only have to cover enough of the canvas; their colour is not checked.
        if (std::string_view(name) != "flame" && std::string_view(name) != "burst") {
            EXPECT_GT(green, red);
        }
    }
    Canvas c(8, 8);
    // An unknown shape and an unknown variant of a known shape are both reported by the return
    // value.
    EXPECT_FALSE(PaintShape("teapot", "", c, Rgba{}));
    EXPECT_FALSE(PaintShape("castle", "9", c, Rgba{}));
    EXPECT_FALSE(IsKnownShape("ring", "spinning"));
}

TEST(AtlasPacker, PlacesWithoutOverlapInsideTheStrip) {
    // A fixed seed gives the same 200 sizes on every run: 4 to 123 wide and 4 to 93 high.
    std::mt19937 rng(5);
    AtlasPacker packer(512, 2);
    struct R {
        int x, y, w, h;
    };
    std::vector<R> placed;
    for (int i = 0; i < 200; ++i) {
        const int w = 4 + static_cast<int>(rng() % 120), h = 4 + static_cast<int>(rng() % 90);
        const AtlasPacker::Place p = packer.Insert(w, h);
        ASSERT_TRUE(p.ok);
        EXPECT_GE(p.x, 2);
        EXPECT_LE(p.x + w, 510);
        EXPECT_LE(p.y + h + 2, packer.height());
        // The 2 added to each side demands the padding between neighbours: after a rectangle that
        // ends at x = 12 the next may start at 14, not at 13.
        for (const R& o : placed)
            ASSERT_FALSE(p.x < o.x + o.w + 2 && o.x < p.x + w + 2 && p.y < o.y + o.h + 2 && o.y < p.y + h + 2)
                << "rect " << i << " touches an earlier one";
        placed.push_back({p.x, p.y, w, h});
    }
    // The height grows with the content but the width does not, so something wider than the strip
    // is refused.
    EXPECT_FALSE(packer.Insert(600, 10).ok);
}

}  // namespace
}  // namespace reef::platform::art
