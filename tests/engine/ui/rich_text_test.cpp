// Rich-text labels: colour tags become coloured runs; anything malformed shows as plain text.
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace reef {
namespace {

// Feeds label text to ParseRichText and compares the whole list of runs, text and colour together,
// then checks that a RichText label does the same with its own colour as the base. The parser
// keeps the text between tags and gives it the colour of the innermost open tag, or the base
// colour outside them. Since entire lists are compared, a run split in two fails even when both
// halves have the right colour.
constexpr Color kBase = Color::White();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreenTag = Color::Rgba8(0x63, 0xCC, 0x7E);

// Turns runs into readable text for the failure message; the comparison itself does not use it.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs)
        s += "[" + r.text + " " + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
             std::to_string(r.color.b) + "," + std::to_string(r.color.a) + "]";
    return s;
}

TEST(RichText, ParsesColourTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing a tag returns to the colour of the tag around it, so in the nested case d is blue
    // again after c. Neighbouring runs of equal colour are joined: grey and gray give one run
    // "xy", and an empty tag pair leaves "ab" whole. Eight hex digits carry alpha last, so 80 is
    // 128. Empty text gives no runs at all.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"金币 <color=#63cc7E>+100</color>", {{"金币 ", kBase}, {"+100", kGreenTag}}},
        {"<color=red>危险</color>!", {{"危险", kRed}, {"!", kBase}}},
        {"<COLOR=Red>caps</Color>", {{"caps", kRed}}},
        {"<color=#FF000080>half</color>", {{"half", Color::Rgba8(255, 0, 0, 128)}}},
        {"a<color=blue>b<color=yellow>c</color>d</color>e",
         {{"a", kBase},
          {"b", Color::Hex(0x0000FF)},
          {"c", Color::Hex(0xFFFF00)},
          {"d", Color::Hex(0x0000FF)},
          {"e", kBase}}},
        {"<color=grey>x</color><color=gray>y</color>", {{"xy", Color::Hex(0x808080)}}},
        {"<color=orange>open to the end", {{"open to the end", Color::Hex(0xFFA500)}}},
        {"a<color=red></color>b", {{"ab", kBase}}},
        // Malformed or unknown: shown as written.
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
        {"<color=rouge>x</color>", {{"<color=rouge>x</color>", kBase}}},
        {"<color=red", {{"<color=red", kBase}}},
        {"<color=>x", {{"<color=>x", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"</color>stray", {{"</color>stray", kBase}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        {"<color=<color=red>x", {{"<color=", kBase}, {"x", kRed}}},
        {"<color=red>a</color></color>b", {{"a", kRed}, {"</color>b", kBase}}},
        {"<color = red>x", {{"<color = red>x", kBase}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = ParseRichText(c.text, kBase);
        EXPECT_EQ(runs, c.runs) << c.text << " gave " << Describe(runs);
    }
}

TEST(RichText, TheLabelsRunsUseItsOwnColourOutsideTags) {
    RichText label;
    // Black differs from the white base used above, so the first run shows that the label passes
    // its own colour.
    label.color = Color::Black();
    label.text = "得分 <color=cyan>42</color>";
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"得分 ", Color::Black()}, {"42", Color::Hex(0x00FFFF)}}));
    Text plain;
    plain.text = "<color=red>x</color>";
    // Stops the test here if the count is wrong, because the next line reads the first run.
    ASSERT_EQ(plain.Runs().size(), 1u) << "a plain label shows tags as written";
    EXPECT_EQ(plain.Runs()[0].text, plain.text);
}

}  // namespace
}  // namespace reef
