#include "engine/synth/sound_parser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reef::synth {
namespace {

constexpr const char* kFile = "assets/sounds/test.txt";

struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

// Every malformed definition names the file and the line, says what is wrong, and its sound is left out.
TEST(SoundParser, MalformedLinesNameFileAndLine) {
    const BadCase cases[] = {
        {"sound s effect\nhitt a C4", 2, "unknown statement 'hitt'"},
        {"instrument a wave=saw cutoff=99999", 1, "cutoff=99999"},
        {"instrument a wave=buzz", 1, "the waves are"},
        {"instrument a colour=3", 1, "'colour' is not an instrument parameter"},
        {"instrument a base=missing", 1, "base instrument 'missing'"},
        {"sound s effect\n\nhit nothing C4", 3, "unknown instrument 'nothing'"},
        {"sound m music\nbars 1\nsteps 4\ninstrument a wave=sine\nvoice a: 1 2 3 | 4 5 6 7", 5,
         "has 3 steps"},
        {"sound m music\nbars 1\nsteps 4\ninstrument a wave=sine\nvoice a: - 1 2 3", 5, "'-' holds"},
        {"sound m music\nbars 1\nsteps 4\ninstrument a wave=sine\nvoice a: 1 2 Q 3", 5, "'Q' is not a step"},
        {"sound m music\nbars 1\nsteps 4\ninstrument a wave=sine\nvoice a: @nope", 5,
         "unknown pattern 'nope'"},
        {"sound m music\nsteps 4\ninstrument a wave=sine\npattern p: @p\nvoice a: @p", 4, "plays itself"},
        {"sound m music\nbars 2\nsteps 4\ninstrument a wave=sine\nvoice a: 1 2 3 4 | 1 2 3 4 | 1 2 3 4", 5,
         "do not divide"},
        {"sound m music\nkey H minor", 2, "expected 'key ROOT SCALE'"},
        {"sound m music\ntempo fast", 2, "'tempo' takes one number"},
        {"sound m music\nchannels 3", 2, "channels"},
        {"sound m music\nlength 2", 2, "music takes its length from its bars"},
        {"tempo 120", 1, "belongs inside a sound"},
        {"sound x song", 1, "expected 'sound NAME music'"},
        {"sound s effect\ninstrument a wave=sine\nhit a C4 at=-1", 3, "'at=-1' is not a hit option"},
        {"sound s effect\ninstrument a wave=sine\nhit a C4 to=Z9", 3, "to=Z9"},
        {"sound s effect\ninstrument a wave=sine\nvoice a steps=0: 1", 3, "'steps=0' is not a voice option"},
        {"sound s effect\ninstrument a\nreverb size=2", 3, "size=2"},
        {"sound s effect", 1, "plays no notes"},
        {"sound m music\nsteps 4\ninstrument a wave=sine oct=7\nvoice a: 9'' 1 1 1", 4, "outside 0..127"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        SoundParser parser;
        parser.ParseFile(kFile, c.text);
        ASSERT_FALSE(parser.errors().empty());
        const std::string message = parser.errors().front().ToString();
        EXPECT_EQ(message.rfind(std::string(kFile) + ":" + std::to_string(c.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        EXPECT_TRUE(parser.sounds().empty());
    }
}

TEST(SoundParser, ABadSoundDoesNotTakeTheNextOneWithIt) {
    SoundParser parser;
    parser.ParseFile(kFile,
                     "instrument a wave=sine\n"
                     "sound broken effect\nhit a C99\n"
                     "sound fine effect\nhit a C4 len=0.1\n");
    ASSERT_EQ(parser.errors().size(), 1u);
    EXPECT_EQ(parser.errors()[0].line, 3);
    ASSERT_EQ(parser.sounds().size(), 1u);
    EXPECT_EQ(parser.sounds()[0].name, "fine");
}

// 120 beats a minute, four steps to a 4/4 bar: each step is half a second.
constexpr const char* kHeader = "instrument a wave=sine\nsound m music\ntempo 120\nsteps 4\nkey D minor\n";

std::vector<Note> NotesOf(const std::string& body, int bars = 1) {
    SoundParser parser;
    parser.ParseFile(kFile, std::string(kHeader) + "bars " + std::to_string(bars) + "\n" + body);
    for (const ParseError& e : parser.errors()) ADD_FAILURE() << e.ToString();
    if (parser.sounds().empty()) return {};
    return parser.sounds()[0].notes;
}

TEST(SoundParser, StepsBecomeNotesInTheKey) {
    const std::vector<Note> notes = NotesOf("voice a: 1 3 - .");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].pitch, 62.0f);  // D4
    EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
    EXPECT_NEAR(notes[0].length, 0.5, 1e-9);
    EXPECT_EQ(notes[1].pitch, 65.0f);  // F4, the minor third, held over two steps
    EXPECT_DOUBLE_EQ(notes[1].start, 0.5);
    EXPECT_NEAR(notes[1].length, 1.0, 1e-9);
}

TEST(SoundParser, ChordsOctavesAccidentalsAndNames) {
    const std::vector<Note> notes = NotesOf("voice a: 1+3+5' #4, C3 220hz");
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0].pitch, 62.0f);
    EXPECT_EQ(notes[1].pitch, 65.0f);
    EXPECT_EQ(notes[2].pitch, 81.0f);  // A5
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(notes[static_cast<size_t>(i)].start, 0.0);
    EXPECT_EQ(notes[3].pitch, 56.0f);  // G#3: the raised fourth an octave down
    EXPECT_EQ(notes[4].pitch, 48.0f);
    EXPECT_NEAR(notes[5].pitch, 57.0f, 1e-4);  // 220 Hz is A3
}

TEST(SoundParser, AShortVoiceRepeatsThroughTheBars) {
    const std::vector<Note> notes = NotesOf("voice a: x . x .", 3);
    ASSERT_EQ(notes.size(), 6u);
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_DOUBLE_EQ(notes[i].start, static_cast<double>(i));
}

TEST(SoundParser, PatternsPlayAsIfWrittenOut) {
    const std::vector<Note> inline_ = NotesOf("voice a: 1 2 3 4 | 5 4 3 2", 2);
    const std::vector<Note> patterned =
        NotesOf("pattern up: 1 2 3 4\npattern down: 5 4 3 2\nvoice a: @up @down", 2);
    ASSERT_EQ(inline_.size(), patterned.size());
    for (size_t i = 0; i < inline_.size(); ++i) {
        EXPECT_EQ(inline_[i].pitch, patterned[i].pitch);
        EXPECT_DOUBLE_EQ(inline_[i].start, patterned[i].start);
    }
}

TEST(SoundParser, SwingDelaysTheOffSteps) {
    const std::vector<Note> notes = NotesOf("swing 0.2\nvoice a: x x x x");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
    EXPECT_NEAR(notes[1].start, 0.5 + 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(notes[2].start, 1.0);
    EXPECT_NEAR(notes[3].start, 1.5 + 0.1, 1e-6);
}

TEST(SoundParser, AHashStartingAStepIsASharpNotAComment) {
    const std::vector<Note> notes = NotesOf("voice a: #4 1 1 1 # the rest is a comment");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].pitch, 68.0f);  // G#4
}

TEST(SoundParser, LegatoNotesGlideAndTheLoopGlidesIntoItsStart) {
    SoundParser parser;
    parser.ParseFile(kFile,
                     "instrument a wave=sine glide=0.1\nsound m music\nsteps 4\nbars 1\nvoice a: 1 2 . 3");
    ASSERT_EQ(parser.sounds().size(), 1u);
    const std::vector<Note>& n = parser.sounds()[0].notes;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1].glideFrom, n[0].pitch);
    EXPECT_TRUE(std::isnan(n[2].glideFrom));  // after a rest
    EXPECT_EQ(n[0].glideFrom, n[2].pitch);    // the last note runs into the loop's start
}

TEST(SoundParser, SharedInstrumentsReachLaterFilesAndBaseCopiesThem) {
    SoundParser parser;
    parser.ParseFile("instruments.txt", "instrument soft wave=triangle vol=0.3 cutoff=900 filter=lp");
    parser.ParseFile(kFile, "sound s effect\ninstrument loud base=soft vol=0.9\nhit soft C4\nhit loud C5");
    ASSERT_TRUE(parser.errors().empty()) << parser.errors()[0].ToString();
    ASSERT_EQ(parser.sounds().size(), 1u);
    const SoundDef& s = parser.sounds()[0];
    ASSERT_EQ(s.patches.size(), 2u);
    EXPECT_EQ(s.patches[1].wave, Waveform::Triangle);
    EXPECT_FLOAT_EQ(s.patches[1].cutoff, 900.0f);
    EXPECT_FLOAT_EQ(s.patches[1].volume, 0.9f);
    EXPECT_FLOAT_EQ(s.patches[0].volume, 0.3f);
    // An effect's length runs to its last hit.
    EXPECT_NEAR(s.length, 0.2, 1e-9);
}

TEST(SoundParser, MusicLengthComesFromBarsAndEchoBeatsFromTempo) {
    SoundParser parser;
    parser.ParseFile(kFile,
                     "instrument a wave=sine\nsound m music\ntempo 90\nmeter 3\nbars 8\necho "
                     "beats=0.5\nvoice a steps=3: 1 2 3");
    ASSERT_EQ(parser.sounds().size(), 1u);
    const SoundDef& s = parser.sounds()[0];
    EXPECT_NEAR(s.length, 8 * 3 * 60.0 / 90.0, 1e-9);
    ASSERT_TRUE(s.echo.has_value());
    EXPECT_NEAR(s.echo->time, 0.5 * 60.0 / 90.0, 1e-6);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.notes.size(), 24u);
}

}  // namespace
}  // namespace reef::synth
