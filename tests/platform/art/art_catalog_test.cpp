/*
 * Feeds the catalogue parser with bad lines, with good lines that use its options, and with the
 * text embedded in the game. The parser returns entries and errors side by side: a bad line adds a
 * message and no entry, and the lines around it still count. The last test joins the parser to the
 * shape painter by asking whether each shape an entry names is known.
 */
#include "platform/sdl/art/art_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include "assets/embedded_assets.h"
#include "platform/sdl/art/shapes.h"

namespace reef::platform::art {
namespace {

// Only a label for the messages: the parser gets the text itself as its first argument.
constexpr const char* kFile = "assets/art/catalog.txt";

TEST(ArtCatalog, MalformedLinesNameTheLineAndAreLeftOut) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Each line breaks one rule, and the fragment is the part of the message that tells which.
    // Some values are readable and still refused: D800 is valid hex but a surrogate, and 0 is a
    // number but below the smallest size. px= belongs to emoji and ppu= to shapes, so each is
    // refused on the other kind.
    const Case cases[] = {
        {"fish emoji 1F41F 0.8", "found 4 words"},
        {"Fish emoji 1F41F 0.8 0.5,0.5", "not a sprite name"},
        {"fish sprite 1F41F 0.8 0.5,0.5", "neither emoji nor shape"},
        {"fish emoji XYZ 0.8 0.5,0.5", "'XYZ' is not a code point"},
        {"fish emoji D800 0.8 0.5,0.5", "not a code point"},
        {"fish emoji 1F41F+26A1@9 0.8 0.5,0.5", "scale after @"},
        {"fish emoji 1F41F+26A1@0.5:3,0 0.8 0.5,0.5", "offset after :"},
        {"fish emoji 1F41F big 0.5,0.5", "the size 'big'"},
        {"fish emoji 1F41F 0 0.5,0.5", "outside 0.01..50"},
        {"fish emoji 1F41F 0.8 0.5", "the pivot '0.5'"},
        {"fish emoji 1F41F 0.8 1.5,0.5", "the pivot"},
        {"fish emoji 1F41F 0.8 0.5,0.5 fallback=fish", "fallback= takes SHAPE:#RRGGBB"},
        {"fish emoji 1F41F 0.8 0.5,0.5 fallback=fish:#12345", "fallback= takes"},
        {"fish emoji 1F41F 0.8 0.5,0.5 ppu=100", "not an option of an emoji"},
        {"wall shape castle:Big 3x3 0.5,0.5", "is not a shape"},
        {"wall shape castle 3x3 0.5,0.5 ppu=2", "ppu= takes"},
        {"wall shape castle 3x3 0.5,0.5 px=64", "not an option of a shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ArtCatalog cat =
            ParseArtCatalog(std::string("# header\n\nok emoji 2B50 0.8 0.5,0.5\n") + c.line, kFile);
        ASSERT_EQ(cat.errors.size(), 1u);
        // rfind with position 0 only matches at the start, so the message has to begin with the
        // file and line.
        EXPECT_EQ(cat.errors[0].rfind(std::string(kFile) + ":4: ", 0), 0u) << cat.errors[0];
        EXPECT_NE(cat.errors[0].find(c.fragment), std::string::npos) << cat.errors[0];
        ASSERT_EQ(cat.entries.size(), 1u);  // the good line stays
        EXPECT_EQ(cat.entries[0].name, "ok");
    }
}

TEST(ArtCatalog, ReadsEmojiLayersShapesAndOptions) {
    const ArtCatalog cat = ParseArtCatalog(
        "thunder emoji 1F578+26A1@0.6:0.2,-0.1 0.9 0.5,0.4 fallback=net:#ffd23f px=64  # a comment\n"
        "castle_2 shape castle:2 3.2x3.0 0.5,0.1 ppu=100\n"
        "thunder emoji 2B50 0.8 0.5,0.5\n",
        kFile);
    // Three lines give two entries: the second thunder is refused and the first one stays, as its
    // height of 0.9 shows further down.
    ASSERT_EQ(cat.entries.size(), 2u);
    ASSERT_EQ(cat.errors.size(), 1u);
    EXPECT_NE(cat.errors[0].find(":3: the sprite 'thunder' is listed twice"), std::string::npos)
        << cat.errors[0];
    const ArtEntry& t = cat.entries[0];
    EXPECT_EQ(t.kind, ArtKind::Emoji);
    // A + adds a layer, @ sets its scale and : its offset. The # of the fallback colour must not
    // start a comment, or px=64 behind it would be lost.
    ASSERT_EQ(t.glyphs.size(), 2u);
    EXPECT_EQ(t.glyphs[0].codepoint, U'\U0001F578');
    EXPECT_EQ(t.glyphs[1].codepoint, U'\u26A1');
    EXPECT_FLOAT_EQ(t.glyphs[1].scale, 0.6f);
    EXPECT_FLOAT_EQ(t.glyphs[1].dy, -0.1f);
    EXPECT_EQ(t.shape, "net");
    EXPECT_EQ(t.px, 64);
    EXPECT_FLOAT_EQ(t.height, 0.9f);
    EXPECT_FLOAT_EQ(t.pivotY, 0.4f);
    const ArtEntry& c = cat.entries[1];
    EXPECT_EQ(c.shape, "castle");
    // The part behind the colon is kept as text, since variants can be words as well as digits.
    EXPECT_EQ(c.variant, "2");
    EXPECT_FLOAT_EQ(c.width, 3.2f);
    EXPECT_FLOAT_EQ(c.ppu, 100.0f);
    // A code point above FFFF takes four bytes in UTF-8.
    EXPECT_EQ(Utf8(U'\U0001F41F'), "\xF0\x9F\x90\x9F");
}

// The catalogue the game ships: no errors, every shape and stand-in it names can be drawn, and the
// names the game refers to are all there.
TEST(ArtCatalog, TheShippedCatalogueIsCompleteAndDrawable) {
    const auto text = tidekeep::assets::Find("art/catalog.txt");
    ASSERT_TRUE(text);
    const ArtCatalog cat = ParseArtCatalog(*text, kFile);
    // Each parser message becomes a failure of its own, so one run shows all the bad lines.
    for (const std::string& e : cat.errors) ADD_FAILURE() << e;
    std::set<std::string> names;
    for (const ArtEntry& e : cat.entries) {
        names.insert(e.name);
        EXPECT_TRUE(IsKnownShape(e.shape, e.kind == ArtKind::Shape ? e.variant : ""))
            << e.name << " " << e.shape;
        if (e.kind == ArtKind::Emoji) {
            EXPECT_NEAR(e.height, 0.8f, 0.05f) << e.name;
        }
    }
    // The names are a lower bound: the catalogue may hold more sprites, but a missing one of these
    // fails by name.
    const char* required[] = {
        "fish_1",        "fish_2",    "fish_3",    "fish_4",   "fish_5",       "fish_6",     "crab",
        "shrimp",        "jellyfish", "converter", "net",      "thunder_net",  "ray_tower",  "cannon",
        "cannon_broken", "bullet",    "bomb",      "bomb_lit", "bomb_factory", "unicorn",    "princess",
        "villager",      "fire",      "gem",       "shell",    "coral",        "coin",       "mana",
        "explosion",     "sparkle",   "skull",     "warning",  "flag",         "heart",      "star",
        "lightning",     "castle_0",  "castle_1",  "castle_2", "castle_3",     "castle_4",   "paopao_0",
        "paopao_1",      "paopao_2",  "paopao_3",  "paopao_4", "ring_idle",    "ring_hover", "bar_back",
        "bar_fill",      "card",      "card_off",  "panel",    "banner",       "light",      "splat_1",
        "splat_2",       "splat_3",   "dot",       "bubble",   "background",   "ghost",      "cursor",
        "cursor_fire"};
    for (const char* name : required) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
}  // namespace reef::platform::art
