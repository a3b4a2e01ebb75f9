/*
 * Feeds short sound definitions to a SoundParser as strings and checks what comes out: the sounds
 * with their notes, patches and settings, or the errors with file and line. Errors gather in the
 * parser while it goes on reading, so one text can yield both. The malformed texts stand in two
 * tables of BadCase, the first matched by a part of the message and the second by all of it. Tests
 * of steps and timing mostly go through NotesOf, which puts a common header before the lines under
 * test, so that expected pitches and starts follow from one tempo and key.
 */
#include "engine/synth/sound_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace reef::synth {
namespace {

// Only a label here: the text is passed in as a string, and this path has to reappear at the front
// of each error message.
constexpr const char* kFile = "assets/sounds/test.txt";

// A text that must fail. `line` counts from 1 and includes blank lines. `fragment` is a part of
// the message in the first table, and in the second the whole message after the file and line.
struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

// Every malformed definition names the file and the line, says what is wrong, and its sound is left out.
TEST(SoundParser, MalformedLinesNameFileAndLine) {
    // The line named is that of the faulty statement, which need not be the last one read: a
    // pattern that plays itself is reported at the pattern, not at the voice using it, and a sound
    // without notes at its `sound` line. In the last case degree 9 from octave 7 is 110, and two
    // octaves up make it 134, past 127.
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
    // Only the first error is compared, so a text may raise further ones after it. The check for
    // an empty list has to be fatal, because front() on an empty vector is undefined.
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
    // Exactly one error: the bad hit leaves `broken` without a note, yet no second complaint that
    // it plays no notes may follow. The instrument stands before both sounds, so `fine` can still
    // use it.
    ASSERT_EQ(parser.errors().size(), 1u);
    EXPECT_EQ(parser.errors()[0].line, 3);
    ASSERT_EQ(parser.sounds().size(), 1u);
    EXPECT_EQ(parser.sounds()[0].name, "fine");
}

// 120 beats a minute, four steps to a 4/4 bar: each step is half a second.
constexpr const char* kHeader = "instrument a wave=sine\nsound m music\ntempo 120\nsteps 4\nkey D minor\n";

// Parses `body` as the rest of the header's music sound and returns its notes. The body comes
// last, so it may hold settings and patterns as well as voices. Parse errors fail the test without
// stopping it, and a sound that was left out gives an empty list, so callers check the count
// before they index. The notes are returned by value, as the parser ends with this call.
std::vector<Note> NotesOf(const std::string& body, int bars = 1) {
    SoundParser parser;
    parser.ParseFile(kFile, std::string(kHeader) + "bars " + std::to_string(bars) + "\n" + body);
    for (const ParseError& e : parser.errors()) ADD_FAILURE() << e.ToString();
    if (parser.sounds().empty()) return {};
    return parser.sounds()[0].notes;
}

TEST(SoundParser, StepsBecomeNotesInTheKey) {
    const std::vector<Note> notes = NotesOf("voice a: 1 3 - .");
    // Four steps but two notes: '-' lengthens the note before it and '.' is a rest, so neither
    // makes a note of its own.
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
    // Three notes from the chord and one from each of the other steps, in the order written. The '
    // lifts only the 5 it follows, from A4 (69) to 81, and leaves the rest of the chord alone.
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
    // A bar lasts two seconds and has hits at 0 and 1 s in it, so over three bars the hits fall on
    // each whole second from 0 to 5.
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_DOUBLE_EQ(notes[i].start, static_cast<double>(i));
}

TEST(SoundParser, PatternsPlayAsIfWrittenOut) {
    const std::vector<Note> inline_ = NotesOf("voice a: 1 2 3 4 | 5 4 3 2", 2);
    // No bar line is needed between the two patterns: each has four steps and so fills one bar of
    // its own.
    const std::vector<Note> patterned =
        NotesOf("pattern up: 1 2 3 4\npattern down: 5 4 3 2\nvoice a: @up @down", 2);
    ASSERT_EQ(inline_.size(), patterned.size());
    for (size_t i = 0; i < inline_.size(); ++i) {
        EXPECT_EQ(inline_[i].pitch, patterned[i].pitch);
        EXPECT_DOUBLE_EQ(inline_[i].start, patterned[i].start);
    }
}

TEST(SoundParser, SwingDelaysTheOffSteps) {
    // Swing is a share of a step: 0.2 of half a second delays the second and fourth steps by 0.1
    // s, while the first and third stay in place.
    const std::vector<Note> notes = NotesOf("swing 0.2\nvoice a: x x x x");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
    EXPECT_NEAR(notes[1].start, 0.5 + 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(notes[2].start, 1.0);
    EXPECT_NEAR(notes[3].start, 1.5 + 0.1, 1e-6);
}

TEST(SoundParser, AHashStartingAStepIsASharpNotAComment) {
    // The first '#' touches its step and raises G4 (67) by one. The second stands apart, and the
    // count of four shows that the words after it were not read as steps.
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
    // Note 2 starts just where note 1 ends, so it glides from it. A note that does not glide has
    // NaN here, which equals nothing, itself included, and so needs isnan.
    EXPECT_EQ(n[1].glideFrom, n[0].pitch);
    EXPECT_TRUE(std::isnan(n[2].glideFrom));  // after a rest
    EXPECT_EQ(n[0].glideFrom, n[2].pitch);    // the last note runs into the loop's start
}

TEST(SoundParser, SharedInstrumentsReachLaterFilesAndBaseCopiesThem) {
    SoundParser parser;
    // Parsed by the same parser and before the sound: an instrument defined outside any sound
    // stays known to the files that follow.
    parser.ParseFile("instruments.txt", "instrument soft wave=triangle vol=0.3 cutoff=900 filter=lp");
    parser.ParseFile(kFile, "sound s effect\ninstrument loud base=soft vol=0.9\nhit soft C4\nhit loud C5");
    ASSERT_TRUE(parser.errors().empty()) << parser.errors()[0].ToString();
    ASSERT_EQ(parser.sounds().size(), 1u);
    const SoundDef& s = parser.sounds()[0];
    // Patch 0 is `soft` and patch 1 is `loud`. The second takes its wave and cutoff from the
    // first, and only the volume it names itself differs.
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
    // Eight bars of three beats at 90 a minute make 16 s, and half a beat of echo makes a third of
    // a second. No `loop` line is given, so music loops unless told otherwise. The one-bar voice
    // plays its three notes eight times, hence 24.
    EXPECT_NEAR(s.length, 8 * 3 * 60.0 / 90.0, 1e-9);
    ASSERT_TRUE(s.echo.has_value());
    EXPECT_NEAR(s.echo->time, 0.5 * 60.0 / 90.0, 1e-6);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.notes.size(), 24u);
}

// The statements and options the table above leaves out, each with its whole message.
TEST(SoundParser, EveryStatementKindReportsItsOwnFault) {
    // Many values lie just past the range that their message names, such as unison=8 for 1 to 7 or
    // meter 17 for 1 to 16, and so pin the limits too. Several texts use an instrument `a` that
    // was never defined: a voice without steps or with a bad option is reported for that, so its
    // form is checked before the instrument is looked up.
    const BadCase cases[] = {
        {"instrument", 1, "expected 'instrument NAME name=value ...'"},
        {"instrument a: wave=sine", 1, "expected 'instrument NAME name=value ...'"},
        {"instrument a wave", 1, "'wave' is not a parameter of the form name=value"},
        {"instrument a wave2=hum", 1,
         "wave2=hum: the waves are sine, triangle, saw, square, pulse and noise"},
        {"instrument a filter=notch", 1, "filter=notch: the filters are none, lp, hp and bp"},
        {"instrument a unison=8", 1, "unison=8: expected a whole number from 1 to 7"},
        {"instrument a oct=x", 1, "oct=x: expected a whole number from 0 to 8"},
        {"instrument a rate=quarter", 1, "rate=quarter: expected half or full"},
        {"instrument a pitch=H2", 1,
         "pitch=H2: 'H2' is not a step (a scale degree 1-9, a note like C4, x, -, . or @pattern)"},
        {"instrument a width=0.01", 1, "width=0.01: expected a number from 0.05 to 0.95"},
        {"sound m music\nrate 100", 2, "'rate' takes one number from 8000 to 48000"},
        {"sound m music\nchannels 1.5", 2, "'channels' is 1 or 2"},
        {"sound m music\nloop maybe", 2, "'loop' is yes or no"},
        {"sound m music\nlevel 1", 2, "'level' takes one number from 0.05 to 0.99"},
        {"sound s effect\ntail 21", 2, "'tail' takes one number from 0 to 20"},
        {"sound s effect\nlength 0", 2, "'length' takes one number from 0.01 to 60"},
        {"sound m music\nmeter 17", 2, "'meter' takes one number from 1 to 16"},
        {"sound m music\nsteps 65", 2, "'steps' takes one number from 1 to 64"},
        {"sound m music\nbars 0", 2, "'bars' takes one number from 1 to 128"},
        {"sound m music\nswing 0.6", 2, "'swing' takes one number from 0 to 0.5"},
        {"sound m music\nseed -1", 2, "'seed' takes one number from 0 to 4294967295"},
        {"sound m music\nreverb time=1", 2, "'time=1' is not a parameter of reverb"},
        {"sound m music\necho size=0.5", 2, "'size=0.5' is not a parameter of echo"},
        {"sound m music\necho feedback=0.99", 2, "feedback=0.99: expected a number from 0 to 0.95"},
        {"sound m music\necho beats=9", 2, "beats=9: expected a number above 0 up to 8"},
        {"sound m music\npattern p 1 2", 2, "expected 'pattern NAME: steps ...'"},
        {"sound m music\npattern p:", 2, "the pattern 'p' has no steps"},
        {"sound m music\nvoice: 1 2", 2,
         "expected 'voice INSTRUMENT [steps=N vel=V oct=N transpose=N gate=G]: steps ...'"},
        {"sound m music\nvoice a:", 2, "the voice has no steps after its ':'"},
        {"sound m music\nvoice a gate=0: 1", 2,
         "'gate=0' is not a voice option (steps=1..64, vel=0..2, oct=-4..4, transpose=-48..48, "
         "gate=0.05..1)"},
        {"sound s effect\nhit a: C4", 2, "expected 'hit INSTRUMENT NOTE [at=S|beat=B len=S vel=V to=NOTE]'"},
        {"sound s effect\ninstrument a\nhit a C4 len=0", 3,
         "'len=0' is not a hit option (at=0..600, beat=0..600, len=0..60, vel=0..2, to=NOTE)"},
        {"sound s effect\ninstrument a\nhit a C4++E4", 3, "'C4++E4' has an empty note between its '+' signs"},
        {"sound s effect\ninstrument a\nhit a 5hz", 3, "'5hz' is not a frequency from 10hz to 20000hz"},
        {"sound s effect\ninstrument a\nhit a 5x", 3,
         "'5x': after a scale degree only ' (octave up) and , (octave down) may follow"},
        {"sound m music\nsteps 4\nbars 1\ninstrument a\nvoice a: 1 2 3", 5,
         "the last bar of this voice has 3 steps; its bars have 4"},
        {"voice a: 1 2", 1, "'voice' belongs inside a sound (after a 'sound NAME ...' line)"},
        // A line with nothing before its ':' has no keyword.
        {"sound m music\n: 1 2 3", 2, "a statement starts with its keyword, not with ':'"},
        {":", 1, "a statement starts with its keyword, not with ':'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        SoundParser parser;
        parser.ParseFile(kFile, c.text);
        ASSERT_FALSE(parser.errors().empty());
        // The whole string must match, so a change to the wording of a message, or to a range it
        // quotes, has to be made in this table too.
        EXPECT_EQ(parser.errors().front().ToString(),
                  std::string(kFile) + ":" + std::to_string(c.line) + ": " + c.fragment);
        EXPECT_TRUE(parser.sounds().empty());
    }
}

TEST(SoundParser, ASoundDefinedTwiceKeepsTheFirst) {
    SoundParser parser;
    parser.ParseFile(kFile, "instrument a\nsound s effect\nhit a C4\nsound s effect\nhit a C5");
    ASSERT_EQ(parser.errors().size(), 1u);
    EXPECT_EQ(parser.errors()[0].ToString(), std::string(kFile) + ":4: the sound 's' is defined twice");
    ASSERT_EQ(parser.sounds().size(), 1u);
    EXPECT_EQ(parser.sounds()[0].line, 2);
}

// Each setting of a sound lands where the renderer reads it.
TEST(SoundParser, SettingsLandInTheSound) {
    // One setting and the test that it arrived. `line` may hold two statements, as the echo in
    // beats does, because it needs a tempo to become seconds.
    struct Case {
        const char* line;
        std::function<bool(const SoundDef&)> holds;
    };
    const Case cases[] = {
        {"rate 32000", [](const SoundDef& d) { return d.sampleRate == 32000; }},
        {"channels 1", [](const SoundDef& d) { return d.channels == 1; }},
        {"loop yes", [](const SoundDef& d) { return d.loop; }},
        {"level 0.5", [](const SoundDef& d) { return d.level == 0.5f; }},
        {"tail 2", [](const SoundDef& d) { return d.tail == 2.0; }},
        {"length 1.5", [](const SoundDef& d) { return d.length == 1.5; }},
        {"seed 1234", [](const SoundDef& d) { return d.seed == 1234u; }},
        {"reverb size=0.6 damping=0.2 wet=0.5",
         [](const SoundDef& d) {
             // The presence test comes first, since reading an optional that is empty is
             // undefined. The floats are compared exactly: the parsed text has to give the same
             // float as the literal.
             return d.reverb && d.reverb->size == 0.6f && d.reverb->damping == 0.2f && d.reverb->wet == 0.5f;
         }},
        {"echo time=0.4 feedback=0.5 wet=0.2 tone=1000",
         [](const SoundDef& d) {
             return d.echo && d.echo->time == 0.4f && d.echo->feedback == 0.5f && d.echo->wet == 0.2f &&
                    d.echo->tone == 1000.0f;
         }},
        // 120 beats a minute: a beat is half a second.
        {"tempo 120\necho beats=0.5", [](const SoundDef& d) { return d.echo && d.echo->time == 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SoundParser parser;
        // The setting goes between the `sound` line and the hit, as it is only valid inside a
        // sound. The hit is needed in every case, because a sound that plays no notes is an error
        // and would be left out.
        parser.ParseFile(kFile, std::string("instrument a\nsound s effect\n") + c.line + "\nhit a C4");
        for (const ParseError& e : parser.errors()) ADD_FAILURE() << e.ToString();
        ASSERT_EQ(parser.sounds().size(), 1u);
        EXPECT_TRUE(c.holds(parser.sounds()[0]));
    }
}

TEST(SoundParser, VoiceAndHitOptionsShapeTheirNotes) {
    SoundParser parser;
    // The first voice's `x`, `X` and `o` play the instrument's own pitch, while the second voice's
    // degrees are read in the key. `vel` is a factor on top of each step's accent, and `gate` is
    // the share of the step that sounds.
    parser.ParseFile(kFile,
                     "instrument drum pitch=C2\n"
                     "sound m music\ntempo 120\nsteps 4\nbars 1\n"
                     "voice drum vel=0.5 transpose=2 gate=0.5: x X o x!\n"
                     "voice drum steps=2 oct=1: 1 1?");
    for (const ParseError& e : parser.errors()) ADD_FAILURE() << e.ToString();
    ASSERT_EQ(parser.sounds().size(), 1u);
    const std::vector<Note>& n = parser.sounds()[0].notes;
    // The notes are listed voice by voice and not by time: 0 to 3 are the first voice, 4 and 5 the
    // second, which starts again at 0 s.
    ASSERT_EQ(n.size(), 6u);
    // The drum hits its own pitch (C2, MIDI 36) moved by the voice's transpose, at the voice's velocity.
    EXPECT_EQ(n[0].pitch, 38.0f);
    EXPECT_FLOAT_EQ(n[0].velocity, 0.5f);
    EXPECT_FLOAT_EQ(n[1].velocity, 0.5f * 1.35f);  // X accents
    EXPECT_FLOAT_EQ(n[2].velocity, 0.5f * 0.55f);  // o is soft
    EXPECT_FLOAT_EQ(n[3].velocity, 0.5f * 1.3f);   // a trailing ! accents
    EXPECT_NEAR(n[0].length, 0.25, 1e-9);          // half of a half-second step
    // Two steps a bar: each a whole second, an octave above the instrument's octave 4 (C major: C5).
    EXPECT_EQ(n[4].pitch, 72.0f);
    EXPECT_DOUBLE_EQ(n[5].start, 1.0);
    EXPECT_FLOAT_EQ(n[5].velocity, 0.6f);  // a trailing ? softens

    SoundParser hits;
    hits.ParseFile(
        kFile,
        "instrument a\nsound s effect\ntempo 60\nhit a C4 beat=2 len=0.5 vel=0.4 to=E4\nhit a C5 at=0.25");
    for (const ParseError& e : hits.errors()) ADD_FAILURE() << e.ToString();
    ASSERT_EQ(hits.sounds().size(), 1u);
    const SoundDef& s = hits.sounds()[0];
    // The hits keep the order they are written in, though the second one starts earlier. The
    // length below is therefore the latest end, 2.0 + 0.5, and not the end of the last entry in
    // the list.
    ASSERT_EQ(s.notes.size(), 2u);
    EXPECT_DOUBLE_EQ(s.notes[0].start, 2.0);  // beats at 60 a minute are seconds
    EXPECT_DOUBLE_EQ(s.notes[0].length, 0.5);
    EXPECT_FLOAT_EQ(s.notes[0].velocity, 0.4f);
    EXPECT_EQ(s.notes[0].slideTo, 64.0f);
    EXPECT_DOUBLE_EQ(s.notes[1].start, 0.25);
    // NaN again stands for "none": this hit names no `to` and stays on its pitch.
    EXPECT_TRUE(std::isnan(s.notes[1].slideTo));
    EXPECT_NEAR(s.length, 2.5, 1e-9);  // to the end of its last hit
}

TEST(SoundParser, InstrumentsOfASoundStayInIt) {
    SoundParser parser;
    // The sound's own `a` names no base, yet it changes only the cutoff of the shared `a` and
    // keeps the rest. `b` then copies that changed version, so its values come from three places.
    parser.ParseFile(kFile,
                     "instrument a wave=square rate=half unison=3\n"
                     "sound s effect\ninstrument a cutoff=500\ninstrument b base=a vol=0.2\nhit b C4\n"
                     "sound t effect\nhit a C4");
    for (const ParseError& e : parser.errors()) ADD_FAILURE() << e.ToString();
    ASSERT_EQ(parser.sounds().size(), 2u);
    // Patch 0 is `b`, the one instrument this sound plays, although the sound defines `a` before
    // it. at() throws if there is no patch at all, where an index would be undefined.
    const Patch& b = parser.sounds()[0].patches.at(0);
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.wave, Waveform::Square);  // from the shared a, through the sound's own a
    EXPECT_TRUE(b.halfRate);
    EXPECT_EQ(b.unison, 3);
    EXPECT_FLOAT_EQ(b.cutoff, 500.0f);
    EXPECT_FLOAT_EQ(b.volume, 0.2f);
    // The next sound sees the shared a again, without the first sound's change.
    EXPECT_FLOAT_EQ(parser.sounds()[1].patches.at(0).cutoff, 20000.0f);
    // After parsing, only the shared instruments can be found by name: `b` was defined inside a
    // sound and went with it.
    ASSERT_NE(parser.FindInstrument("a"), nullptr);
    EXPECT_EQ(parser.FindInstrument("b"), nullptr);
}

}  // namespace
}  // namespace reef::synth
