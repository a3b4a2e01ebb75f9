// The input log: what each kind of line reads as, what a bad line says, and that writing and reading
// a log gives back the very same events.
#include "engine/input/input_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace reef {
namespace {

// Whole events are compared, frame number included, so a line that reads as the right kind but the
// wrong frame, position or button fails too.
TEST(InputLog, ReadsEveryKindOfLine) {
    struct Case {
        const char* line;
        TimedInputEvent expected;
    };
    // The rows fix the optional parts of the format. A pointer line without an action word is a
    // move, the word move may also be written out, and a button number may follow down or up. Key
    // names ignore case, as space reads as Key::Space. The last row mixes leading blanks, a tab, a
    // trailing comment and a carriage return, and all of these must vanish.
    const Case cases[] = {
        {"1 pointer 900 450", {1, InputEvent::PointerMove({900, 450})}},
        {"2 pointer 10.5 -3 move", {2, InputEvent::PointerMove({10.5f, -3})}},
        {"3 pointer 1 2 down", {3, InputEvent::PointerDown({1, 2})}},
        {"4 pointer 1 2 up", {4, InputEvent::PointerUp({1, 2})}},
        {"5 pointer 1 2 down 1", {5, InputEvent::PointerDown({1, 2}, 1)}},
        {"6 key L down", {6, InputEvent::KeyDown(Key::L)}},
        {"7 key space up", {7, InputEvent::KeyUp(Key::Space)}},
        {"8 key 7 down", {8, InputEvent::KeyDown(Key::Digit7)}},
        {"9 key LeftShift down", {9, InputEvent::KeyDown(Key::LeftShift)}},
        {"10 wheel -1.5", {10, InputEvent::Wheel(-1.5f)}},
        {"12 resume", {12, InputEvent::Resume()}},
        {"  11\tkey Escape down   # with a comment\r", {11, InputEvent::KeyDown(Key::Escape)}},
    };
    for (const Case& c : cases) {
        const InputLogParse parsed = ParseInputLog(c.line);
        // The streamed text is evaluated only when the assertion fails, so errors[0] is not
        // touched while the list is empty.
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.errors[0].What();
        ASSERT_EQ(parsed.events.size(), 1u) << c.line;
        EXPECT_EQ(parsed.events[0], c.expected) << c.line;
    }
}

TEST(InputLog, IgnoresBlankLinesAndComments) {
    const InputLogParse parsed = ParseInputLog("# a recorded battle\n\n   \n1 key R down\n# end\n2 key R up");
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed.events.size(), 2u);
    // The text ends without a newline, so this also checks that an unterminated last line is still
    // read.
    EXPECT_EQ(parsed.events[1], (TimedInputEvent{2, InputEvent::KeyUp(Key::R)}));
}

TEST(InputLog, ABadLineNamesItsLineNumberAndTheProblem) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // The rows follow a line from left to right: frame, event word, then the arguments of each
    // event. A frame too large for 64 bits gets the same complaint as a word that is no number.
    // The words nan and inf need a rule of their own, because common float parsers accept them.
    // None is an enumerator of Key but not a name a log may use, and a move takes no button.
    const Case cases[] = {
        {"x pointer 1 2", "\"x\" is not a frame number"},
        {"-3 pointer 1 2", "\"-3\" is not a frame number"},
        {"99999999999999999999999 key A down", "is not a frame number"},
        {"0 key A down", "frame 0 does not exist"},
        {"4", "not followed by an event"},
        {"4 mouse 1 2", "unknown event \"mouse\""},
        {"4 pointer 1", "needs x and y"},
        {"4 pointer one 2", "pointer x \"one\""},
        {"4 pointer 1 2y", "pointer y \"2y\""},
        {"4 pointer nan 2", "pointer x \"nan\" is not a finite number"},
        {"4 pointer 1 inf", "not a finite number"},
        {"4 pointer 1 2 click", "pointer action \"click\""},
        {"4 pointer 1 2 down 3", "pointer button \"3\""},
        {"4 pointer 1 2 move 1", "unexpected \"1\""},
        {"4 pointer 1 2 up 0 extra", "unexpected \"extra\""},
        {"4 key", "needs a key and down or up"},
        {"4 key Foo down", "unknown key \"Foo\""},
        {"4 key None down", "unknown key \"None\""},
        {"4 key A pressed", "key action \"pressed\""},
        {"4 key A down now", "unexpected \"now\""},
        {"4 wheel", "needs a turn"},
        {"4 wheel up", "wheel turn \"up\""},
        {"4 resume now", "unexpected \"now\""},
    };
    for (const Case& c : cases) {
        // Two good lines before the bad one: the error must point at line 3.
        const std::string text = std::string("1 key A down\n\n") + c.line + "\n";
        const InputLogParse parsed = ParseInputLog(text);
        // Exactly one error is expected per bad line, so a line is not reported again for its
        // later words.
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].line, 3) << c.line;
        EXPECT_NE(parsed.errors[0].message.find(c.fragment), std::string::npos)
            << c.line << " gave: " << parsed.errors[0].message;
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a test for a prefix.
        EXPECT_EQ(parsed.errors[0].What().rfind("line 3: ", 0), 0u) << parsed.errors[0].What();
        EXPECT_TRUE(parsed.events.empty()) << "a log with a bad line is refused whole";
    }
}

TEST(InputLog, EveryBadLineIsReportedAndFramesMustNotGoBack) {
    const InputLogParse parsed = ParseInputLog("5 key A down\n3 key A up\n6 bogus\n7 key A up\n6 wheel 1\n");
    ASSERT_EQ(parsed.errors.size(), 3u);
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_NE(parsed.errors[0].message.find("frame 3 comes after frame 5"), std::string::npos);
    EXPECT_EQ(parsed.errors[1].line, 3);
    EXPECT_EQ(parsed.errors[2].line, 5);
    EXPECT_TRUE(parsed.events.empty());
}

TEST(InputLog, WritingAndReadingGivesBackTheSameFloats) {
    // The values are ones that a fixed number of decimals would damage: 0.1f and a third have no
    // exact binary form, and the smallest denormal and the largest float sit at the ends of the
    // range. Several events share a frame, which must count as in order, since only going back is
    // an error.
    const std::vector<TimedInputEvent> events = {
        {1, InputEvent::PointerMove({0.1f, 1799.9999f})},
        {1, InputEvent::PointerDown({1.0f / 3.0f, std::numeric_limits<float>::denorm_min()})},
        {2, InputEvent::PointerUp({-0.0f, 123456.78f}, 2)},
        {3, InputEvent::Wheel(-0.333333f)},
        {3, InputEvent::Resume()},
        {40, InputEvent::KeyDown(Key::F12)},
        {40, InputEvent::KeyUp(Key::Digit0)},
        {1000000, InputEvent::PointerMove({std::numeric_limits<float>::max(), 1e-30f})},
    };
    const std::string text = FormatInputLog(events);
    const InputLogParse parsed = ParseInputLog(text);
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0].What() << "\n" << text;
    // The sizes must match before the loop, which uses the same index on both lists.
    ASSERT_EQ(parsed.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        // The failure text formats the event with a fixed frame of 1, so take the event from it
        // but not the frame.
        EXPECT_EQ(parsed.events[i], events[i])
            << "line " << i + 1 << ": " << FormatInputLogLine(1, events[i].event);
        // Floats compare -0 and 0 as equal, so the check above cannot see a lost minus sign. The
        // sign bit is compared separately for the -0.0f in the list.
        EXPECT_EQ(std::signbit(parsed.events[i].event.position.x), std::signbit(events[i].event.position.x));
    }
}

// The writer leaves out whatever the reader fills in by itself: the word move, button 0, and the
// decimal point of a whole number. A change here alters the text of new logs even if they still
// read back.
TEST(InputLog, LinesReadTheWayAPersonWouldWriteThem) {
    EXPECT_EQ(FormatInputLogLine(12, InputEvent::PointerDown({900, 450})), "12 pointer 900 450 down");
    EXPECT_EQ(FormatInputLogLine(12, InputEvent::PointerUp({900.5f, 450}, 1)), "12 pointer 900.5 450 up 1");
    EXPECT_EQ(FormatInputLogLine(3, InputEvent::PointerMove({1, 2})), "3 pointer 1 2");
    EXPECT_EQ(FormatInputLogLine(30, InputEvent::KeyDown(Key::Space)), "30 key Space down");
    EXPECT_EQ(FormatInputLogLine(31, InputEvent::Wheel(-1)), "31 wheel -1");
    EXPECT_EQ(FormatInputLogLine(90, InputEvent::Resume()), "90 resume");
}

TEST(InputLog, ABadWordIsQuotedOnlyInPartAndControlCharactersAreEscaped) {
    const std::string huge(1 << 20, 'Q');
    struct Case {
        std::string line;
        const char* shows;  // what the message quotes of the word
    };
    // The huge word is placed in each position where a message quotes input: key name, coordinate,
    // frame and surplus word. The fifth row expects the control bytes spelled out as visible text.
    // In the last row four characters of three bytes each precede the long run, and the first two
    // must appear unescaped.
    const Case cases[] = {
        {"4 key " + huge + " down", "\"QQQQQQQQQQ"},
        {"4 pointer " + huge + " 1", "pointer x \"QQQQ"},
        {huge + " key A down", "\"QQQQ"},
        {"4 key A down " + huge, "unexpected \"QQQQ"},
        {"4 key \x1b[2J\x07 down", "\"\\x1B[2J\\x07\""},
        {"4 key \xe6\xb7\xb1\xe6\xb5\xb7\xe5\xae\x88\xe5\x9f\x8e" + huge + " down",
         "\"\xe6\xb7\xb1\xe6\xb5\xb7"},
    };
    for (const Case& c : cases) {
        const InputLogParse parsed = ParseInputLog(c.line);
        ASSERT_EQ(parsed.errors.size(), 1u);
        const std::string& message = parsed.errors[0].message;
        // The limit holds for a word of 1048576 bytes as well. The failure text is cut to 300
        // bytes so that a broken limit does not flood the test output.
        EXPECT_LT(message.size(), 160u) << message.substr(0, 300);
        EXPECT_NE(message.find(c.shows), std::string::npos) << message;
        // Only the rows with the huge word are longer than 1000 bytes. The short row with control
        // characters is quoted whole, so it has no ellipsis to look for.
        if (c.line.size() > 1000) {
            EXPECT_NE(message.find("...\" ("), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    }
    // A long word is cut at a whole character: the quoted part is valid UTF-8 (every lead byte followed
    // by all its continuation bytes).
    std::string chinese;
    for (int i = 0; i < 30; ++i) chinese += "\xe9\xb1\xbc";  // 鱼
    const std::string message = ParseInputLog("4 key " + chinese + " down").errors.at(0).message;
    const size_t open = message.find('"'), close = message.find("...\"");
    // This proves that the 90-byte word was cut at all, and keeps the subtraction below from using
    // npos.
    ASSERT_NE(close, std::string::npos) << message;
    // The difference is the number of quoted bytes. Each character takes three, so a cut inside
    // one would leave a remainder of 1 or 2.
    EXPECT_EQ((close - open - 1) % 3, 0u) << message;
}

TEST(InputLog, OnlyTheFirstBadLinesAreKeptButAllAreCounted) {
    std::string text = "1 key A down\n";
    for (int i = 0; i < 100000; ++i) text += "2 key Nope down\n";
    const InputLogParse parsed = ParseInputLog(text);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.errorCount, 100000u);
    ASSERT_EQ(parsed.errors.size(), kInputLogErrorsListed);
    EXPECT_EQ(parsed.errors.front().line, 2);
    EXPECT_EQ(parsed.errors.back().line, static_cast<int>(kInputLogErrorsListed) + 1);
    EXPECT_TRUE(parsed.events.empty());
}

TEST(InputLog, TheHeadLineGivesTheSeedTheSceneAndTheInMemoryMark) {
    struct Case {
        std::string text;
        std::optional<uint64_t> seed;
        const char* scene;
        bool inMemory;
    };
    const std::string memoryMark(kInputLogSettingsInMemory);
    // A seed is needed before anything else counts: with an unreadable seed, or with the scene put
    // first, the scene and the mark stay unset too. The largest 64-bit seed must survive, and a
    // seed without a scene gives an empty scene name. The mark counts only on the head line
    // itself, and a seed comment that follows an event is no head line.
    const Case cases[] = {
        {"# " + FormatInputLogHeader(7, "spine") + " (recorded)\n1 key A down\n", 7, "spine", false},
        {"# " + FormatInputLogHeader(3, "battle") + " (recorded" + memoryMark + ")\n", 3, "battle", true},
        {"  #seed 18446744073709551615 scene skirmish\n", 18446744073709551615ull, "skirmish", false},
        {"# seed 12 (" + memoryMark + ")\n", 12, "", true},
        {"# seed 12\n#" + memoryMark + "\n", 12, "", false},
        {"# seed twelve scene spine" + memoryMark + "\n", std::nullopt, "", false},
        {"# scene spine seed 3\n", std::nullopt, "", false},
        {"1 key A down\n# seed 3 scene spine\n", std::nullopt, "", false},
        {"", std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        const InputLogHeader h = ReadInputLogHeader(c.text);
        EXPECT_EQ(h.seed, c.seed) << c.text;
        EXPECT_EQ(h.scene, c.scene) << c.text;
        EXPECT_EQ(h.settingsInMemory, c.inMemory) << c.text;
        // The header has its own reader, and the event parser must go on skipping the same line as
        // a comment.
        EXPECT_TRUE(ParseInputLog(c.text).ok()) << "the head line is a comment: " << c.text;
    }
}

}  // namespace
}  // namespace reef
