// Text layout: lines break where Chinese and Latin text may break, runs keep their colours across
// lines, and alignment places each line in its box. Widths come from a fixed-advance measure: 20 for a
// wide (CJK) character, 10 for anything else.
#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace reef::platform {
namespace {

float FixedMeasure(std::string_view s) {
    float w = 0;
    for (size_t i = 0; i < s.size(); i += Utf8Length(s, i)) w += Utf8Decode(s, i) >= 0x2E80 ? 20.0f : 10.0f;
    return w;
}

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedText& p : layout.pieces) {
        if (p.y != y) lines.emplace_back();
        y = p.y;
        lines.back() += p.text;
    }
    return lines;
}

TextLayout Lay(std::string_view text, float boxWidth, bool wrap = true) {
    const TextRun runs[] = {{text, 0}};
    TextLayoutRequest r;
    r.runs = runs;
    r.boxWidth = boxWidth;
    r.boxHeight = 200;
    r.lineHeight = 20;
    r.wrap = wrap;
    return LayOutText(r, FixedMeasure);
}

struct WrapCase {
    const char* text;
    float box;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.text << " in " << c.box;
}

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksWhereTheScriptAllows) {
    const WrapCase& c = GetParam();
    const TextLayout layout = Lay(c.text, c.box);
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_EQ(layout.lineCount, static_cast<int>(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextWrap,
    ::testing::Values(WrapCase{"一二三四五", 60, {"一二三", "四五"}},      // between any two characters
                      WrapCase{"一二，三四", 40, {"一", "二，", "三四"}},  // never a comma first on a line
                      WrapCase{
                          "hello big world", 100, {"hello big ", "world"}},  // at spaces, trailing space free
                      WrapCase{"abcdefghij", 45, {"abcd", "efgh", "ij"}},    // a word too long breaks anyway
                      WrapCase{"金币 coins", 1000, {"金币 coins"}},          // fits: one line
                      WrapCase{"上\n下", 1000, {"上", "下"}},                // an explicit break
                      WrapCase{"ab防御cd", 50, {"ab防", "御cd"}}));          // mixed scripts

TEST(TextLayout, NoWrapKeepsOneLine) {
    EXPECT_EQ(Lines(Lay("一二三四五六七八", 30, false)), std::vector<std::string>{"一二三四五六七八"});
}

TEST(TextLayout, RunsKeepTheirColoursSideBySideAndAcrossLines) {
    const TextRun runs[] = {{"金币 ", 0}, {"+100", 1}, {"个", 2}};
    TextLayoutRequest r;
    r.runs = runs;
    r.boxWidth = 90;
    r.boxHeight = 100;
    r.lineHeight = 25;
    const TextLayout layout = LayOutText(r, FixedMeasure);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[0].text, "金币 ");
    EXPECT_EQ(layout.pieces[0].colorIndex, 0);
    EXPECT_EQ(layout.pieces[1].text, "+100");
    EXPECT_EQ(layout.pieces[1].colorIndex, 1);
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 50);  // right after "金币 "
    EXPECT_FLOAT_EQ(layout.pieces[1].y, 0);
    // "个" does not fit after 90 pixels: the next line, its own colour.
    EXPECT_EQ(layout.pieces[2].colorIndex, 2);
    EXPECT_FLOAT_EQ(layout.pieces[2].x, 0);
    EXPECT_FLOAT_EQ(layout.pieces[2].y, 25);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float x, y;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << int(c.h) << "/" << int(c.v);
}

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, PlacesTheLineInTheBox) {
    const TextRun runs[] = {{"一二", 0}};  // 40 wide, one line of 20
    TextLayoutRequest r;
    r.runs = runs;
    r.boxWidth = 100;
    r.boxHeight = 100;
    r.lineHeight = 20;
    r.hAlign = GetParam().h;
    r.vAlign = GetParam().v;
    const TextLayout layout = LayOutText(r, FixedMeasure);
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(layout.pieces[0].x, GetParam().x);
    EXPECT_FLOAT_EQ(layout.pieces[0].y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlign,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                           AlignCase{HAlign::Center, VAlign::Middle, 30, 40},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 60, 80}));

TEST(TextLayout, CentringIgnoresTheTrailingSpaceOfAWrappedLine) {
    const TextRun runs[] = {{"ab cd", 0}};
    TextLayoutRequest r;
    r.runs = runs;
    r.boxWidth = 40;
    r.boxHeight = 40;
    r.lineHeight = 20;
    r.hAlign = HAlign::Center;
    const TextLayout layout = LayOutText(r, FixedMeasure);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(layout.pieces[0].x, 10);  // "ab" is 20 wide, not "ab " at 30
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 10);
}

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
    const std::string s = "a\xE9\x87\x91\xFF";  // a, 金, a stray byte
    EXPECT_EQ(Utf8Decode(s, 0), U'a');
    EXPECT_EQ(Utf8Length(s, 1), 3u);
    EXPECT_EQ(Utf8Decode(s, 1), U'金');
    EXPECT_EQ(Utf8Length(s, 4), 1u);
    EXPECT_EQ(Utf8Decode(s, 4), 0xFFFDu);
    EXPECT_EQ(Utf8Length("\xE9\x87", 0), 1u);  // cut short
}

}  // namespace
}  // namespace reef::platform
