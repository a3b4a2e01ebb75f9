/*
 * Builds the sprite atlas without a window and measures the pixels that come out. Each test fills
 * a new SpriteCatalog with different fonts: those found on the machine, none, or one that cannot
 * be read. It then walks the entries of the embedded catalogue text, looks up each sprite's region
 * by name and counts its visible and coloured pixels. Messages are checked through a capture
 * attached to the log. The tests own the surface they get back and free it before TearDown shuts
 * SDL down.
 */
#include "platform/sdl/art/art_atlas.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/embedded_assets.h"
#include "engine/app/log.h"
#include "platform/sdl/art/art_catalog.h"

namespace reef::platform {
namespace {

// Headless: the dummy video driver and a software renderer (ctest sets SDL_VIDEODRIVER=dummy).
class ArtAtlas : public ::testing::Test {
  protected:
    void SetUp() override {
        // No subsystem is asked for, since surfaces and the software renderer work in plain
        // memory. A failed assertion here keeps the test body from running.
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        m_capture = std::make_shared<LogCapture>();
        m_log.AddCapture(m_capture);
    }
    void TearDown() override {
        // Shut down in the reverse order of SetUp, as SDL_ttf builds on SDL.
        TTF_Quit();
        SDL_Quit();
    }

    // Parsed afresh from the same text, so the expected names and pivots do not come from the
    // builder under test.
    static std::vector<art::ArtEntry> Entries() {
        return art::ParseArtCatalog(*tidekeep::assets::Find("art/catalog.txt"), "catalog").entries;
    }

    // How much of a sprite is visible, and how much is opaque and strongly coloured (not grey).
    static void Coverage(SDL_Surface* atlas, const Sprite& s, double& opaque, double& coloured) {
        // Both results start as pixel counts and end as fractions of the sprite's whole area. A
        // thin ring therefore has a low value even when every visible pixel is strongly coloured.
        opaque = coloured = 0;
        const auto* px = static_cast<const uint8_t*>(atlas->pixels);
        for (int y = s.atlasY; y < s.atlasY + s.height; ++y)
            for (int x = s.atlasX; x < s.atlasX + s.width; ++x) {
                // Rows are pitch bytes apart, which may be more than width * 4. RGBA32 puts red,
                // green, blue and alpha in this byte order on every platform.
                const uint8_t* p = px + static_cast<size_t>(y) * atlas->pitch + static_cast<size_t>(x) * 4;
                if (p[3] < 16) continue;
                ++opaque;
                if (p[3] < 128) continue;
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                // The spread between the strongest and weakest channel tells colour from grey:
                // (255, 200, 60) gives 195 and counts, (128, 128, 128) gives 0 and does not.
                coloured += hi - lo > 60;
            }
        const double area = static_cast<double>(s.width) * s.height;
        opaque /= area;
        coloured /= area;
    }

    std::shared_ptr<LogCapture> m_capture;
    Log m_log{"art-test", false};
};

TEST_F(ArtAtlas, EverySpriteHasItsOwnRegionInsideTheAtlas) {
    SpriteCatalog catalog;
    SDL_Surface* atlas = BuildArtAtlasSurface(catalog, ArtFonts::Locate(), m_log);
    ASSERT_NE(atlas, nullptr);
    // The pixel helpers read raw bytes and depend on this format.
    EXPECT_EQ(atlas->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const std::vector<art::ArtEntry> entries = Entries();
    // Equal sizes, together with the lookup of every name below, mean that the atlas holds no
    // sprite beyond the listed ones.
    ASSERT_EQ(catalog.size(), entries.size());
    std::vector<const Sprite*> sprites;
    for (const art::ArtEntry& e : entries) {
        const Sprite* s = catalog.Find(e.name);
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_GE(s->atlasX, 0);
        EXPECT_GE(s->atlasY, 0);
        EXPECT_LE(s->atlasX + s->width, atlas->w) << e.name;
        EXPECT_LE(s->atlasY + s->height, atlas->h) << e.name;
        EXPECT_FLOAT_EQ(s->pivot.x, e.pivotX);
        EXPECT_FLOAT_EQ(s->pivot.y, e.pivotY);
        if (e.kind == art::ArtKind::Emoji) {
            EXPECT_NEAR(s->WorldSize().y, 0.8f, 0.01f) << e.name;
        }
        double opaque = 0, coloured = 0;
        Coverage(atlas, *s, opaque, coloured);
        EXPECT_GT(opaque, 0.003) << e.name << " is empty";
        // Each sprite is compared with all earlier ones, which covers every pair once. The
        // comparisons are strict, so regions that share an edge pass: 0..10 and 10..20 do not
        // overlap.
        for (const Sprite* o : sprites)
            EXPECT_FALSE(s->atlasX < o->atlasX + o->width && o->atlasX < s->atlasX + s->width &&
                         s->atlasY < o->atlasY + o->height && o->atlasY < s->atlasY + s->height)
                << e.name << " overlaps " << o->name;
        sprites.push_back(s);
    }
    EXPECT_NEAR(catalog.Find("castle_0")->WorldSize().x, 3.2f, 0.02f);
    EXPECT_NEAR(catalog.Find("background")->WorldSize().x, 20.0f, 0.02f);
    EXPECT_NEAR(catalog.Find("background")->WorldSize().y, 10.0f, 0.02f);
    // Only errors fail the test; a warning about a missing emoji font is allowed, so it also runs
    // on machines without one.
    for (const LogLine& line : m_capture->Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    SDL_FreeSurface(atlas);
}

TEST_F(ArtAtlas, EmojiSpritesAreFullColourGlyphs) {
    const ArtFonts fonts = ArtFonts::Locate();
    if (!fonts.emoji) GTEST_SKIP() << "Noto Color Emoji is not installed (fonts-noto-color-emoji)";
    SpriteCatalog catalog;
    SDL_Surface* atlas = BuildArtAtlasSurface(catalog, fonts, m_log);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(m_capture->Contains("0 drawn stand-ins")) << "a glyph is missing from the font";
    // SDL_ttf draws a glyph without colour as a mask in the colour asked for (white): a colour glyph has
    // darker pixels, and nearly all of the game's emoji have strong colours (the web and the clapper
    // board are grey).
    size_t emoji = 0, colourful = 0;
    for (const art::ArtEntry& e : Entries()) {
        if (e.kind != art::ArtKind::Emoji) continue;
        const Sprite& s = *catalog.Find(e.name);
        double opaque = 0, coloured = 0;
        Coverage(atlas, s, opaque, coloured);
        EXPECT_GT(opaque, 0.1) << e.name;
        size_t dark = 0;
        for (int y = s.atlasY; y < s.atlasY + s.height; ++y)
            for (int x = s.atlasX; x < s.atlasX + s.width; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(atlas->pixels) +
                                   static_cast<size_t>(y) * atlas->pitch + x * 4;
                // A pixel counts as dark when it is mostly opaque and its weakest channel is below
                // 160. A white mask has 255 in all three channels and never gets there.
                dark += p[3] > 128 && std::min({p[0], p[1], p[2]}) < 160;
            }
        EXPECT_GT(dark, 50u) << e.name << " looks like a white mask, not a colour glyph";
        ++emoji;
        colourful += coloured > 0.02;
    }
    // Nine in ten, written in whole numbers: of 40 emoji 36 are enough (360 >= 360), 35 are not
    // (350 < 360).
    EXPECT_GE(colourful * 10, emoji * 9);
    SDL_FreeSurface(atlas);
}

// Friend and foe at a glance: the ring under each of the player's units is green-blue, a fish's red,
// and both strongly coloured (not a thin white line on the sea).
TEST_F(ArtAtlas, ThePlayersRingsAndTheFishsRingsAreOfOppositeColours) {
    SpriteCatalog catalog;
    // No fonts are passed, so the result does not depend on what the machine has installed.
    SDL_Surface* atlas = BuildArtAtlasSurface(catalog, ArtFonts{}, m_log);
    ASSERT_NE(atlas, nullptr);
    struct Tint {
        double red = 0, green = 0, blue = 0, coloured = 0;
    };
    // Averages the colour over the pixels that are at least half opaque, so that soft edges and
    // the empty middle of the ring do not count.
    const auto tint = [&](const char* name) {
        const Sprite& s = *catalog.Find(name);
        Tint t;
        double weight = 0;
        for (int y = s.atlasY; y < s.atlasY + s.height; ++y)
            for (int x = s.atlasX; x < s.atlasX + s.width; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(atlas->pixels) +
                                   static_cast<size_t>(y) * atlas->pitch + static_cast<size_t>(x) * 4;
                if (p[3] < 128) continue;
                t.red += p[0];
                t.green += p[1];
                t.blue += p[2];
                weight += 1;
            }
        double opaque = 0;
        Coverage(atlas, s, opaque, t.coloured);
        // The averages stay on the 0 to 255 scale. A ring without any solid pixel would give 0/0,
        // a NaN, and the comparisons below would fail.
        t.red /= weight;
        t.green /= weight;
        t.blue /= weight;
        return t;
    };
    const Tint friendRing = tint("ring_idle"), foeRing = tint("ring_foe");
    // The margins are channel levels: an average of (40, 190, 170) passes, as 190 > 100 and 170 >
    // 80.
    EXPECT_GT(friendRing.green, friendRing.red + 60);
    EXPECT_GT(friendRing.blue, friendRing.red + 40);
    EXPECT_GT(foeRing.red, foeRing.green + 60);
    EXPECT_GT(friendRing.coloured, 0.03);
    EXPECT_GT(foeRing.coloured, 0.03);
    SDL_FreeSurface(atlas);
}

TEST_F(ArtAtlas, WithoutTheEmojiFontEverySpriteIsDrawnAndTheLogSaysWhatToInstall) {
    SpriteCatalog catalog;
    SDL_Surface* atlas = BuildArtAtlasSurface(catalog, ArtFonts{}, m_log);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(m_capture->Contains(LogLevel::Warn, "fonts-noto-color-emoji"));
    for (const art::ArtEntry& e : Entries()) {
        const Sprite* s = catalog.Find(e.name);
        ASSERT_NE(s, nullptr) << e.name;
        double opaque = 0, coloured = 0;
        Coverage(atlas, *s, opaque, coloured);
        EXPECT_GT(opaque, e.kind == art::ArtKind::Emoji ? 0.08 : 0.003) << e.name;
    }
    SDL_FreeSurface(atlas);
}

TEST_F(ArtAtlas, UnreadableFontFallsBackWithAMessage) {
    SpriteCatalog catalog;
    ArtFonts fonts;
    fonts.emoji = FontFile{"/nonexistent/NotoColorEmoji.ttf", 0};
    SDL_Surface* atlas = BuildArtAtlasSurface(catalog, fonts, m_log);
    ASSERT_NE(atlas, nullptr);
    // The log must name both the path that failed and the package that helps, and the atlas must
    // still be built.
    EXPECT_TRUE(m_capture->Contains("/nonexistent/NotoColorEmoji.ttf"));
    EXPECT_TRUE(m_capture->Contains("fonts-noto-color-emoji"));
    EXPECT_NE(catalog.Find("fish_1"), nullptr);
    SDL_FreeSurface(atlas);
}

TEST_F(ArtAtlas, UploadsToASoftwareRenderer) {
    // The renderer draws into this small surface instead of a window. The surface has to outlive
    // the renderer, hence the order of the clean-up at the end.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SpriteCatalog catalog;
    SDL_Texture* texture = BuildArtAtlas(renderer, catalog, ArtFonts::Locate(), m_log);
    ASSERT_NE(texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The width is fixed and the height depends on how much was packed, so only a lower bound is
    // checked for it.
    EXPECT_EQ(w, 2048);
    EXPECT_GT(h, 512);
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(texture, &mode);
    // Without alpha blending the transparent parts of a sprite would be copied as solid
    // rectangles.
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_NE(catalog.Find("castle_4"), nullptr);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    // Without a renderer the result is null and not a crash.
    EXPECT_EQ(BuildArtAtlas(nullptr, catalog, ArtFonts{}, m_log), nullptr);
}

}  // namespace
}  // namespace reef::platform
