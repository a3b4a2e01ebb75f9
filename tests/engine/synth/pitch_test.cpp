/*
 * Checks the conversions to MIDI numbers and hertz, from note names and from scale degrees in a
 * key.
 */
#include "engine/synth/pitch.h"

#include <gtest/gtest.h>

#include "engine/synth/note_renderer.h"

namespace reef::synth {
namespace {

TEST(Pitch, NoteNames) {
    const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"F#3", 54}, {"Bb2", 46},
                                                 {"Cb4", 59}, {"B#3", 60}, {"C-1", 0},  {"G9", 127}};
    // The octave belongs to the letter, before its accidental moves it: Cb4 is 60 - 1 and B#3 is
    // 59 + 1. By the same count G#9 would be 128, one past the last MIDI number.
    for (const auto& [name, midi] : cases) EXPECT_EQ(MidiFromNoteName(name), midi) << name;
    for (const char* bad : {"H4", "C", "4", "C#", "Cx4", "C44", "G#9"})
        EXPECT_FALSE(MidiFromNoteName(bad)) << bad;
    EXPECT_NEAR(MidiToHz(69), 440.0f, 1e-3f);
    EXPECT_NEAR(MidiToHz(57), 220.0f, 1e-3f);
}

TEST(Pitch, DegreesRunOnIntoTheNextOctave) {
    const Key dMinor{2, *ScaleFromName("minor")};
    // Octave 4 starts at 60 and the root D adds 2.
    EXPECT_EQ(MidiFromDegree(dMinor, 1, 0, 4), 62);
    EXPECT_EQ(MidiFromDegree(dMinor, 3, 0, 4), 65);
    EXPECT_EQ(MidiFromDegree(dMinor, 7, 1, 4), 73);  // the raised seventh, C#
    EXPECT_EQ(MidiFromDegree(dMinor, 8, 0, 4), 74);
    const Key penta{9, *ScaleFromName("minor_pentatonic")};
    EXPECT_EQ(MidiFromDegree(penta, 6, 0, 3), 69);  // past five notes: the root an octave up
    EXPECT_EQ(MidiFromDegree(penta, 0, 0, 3), 55);  // degree 0 is the last note below the root
    EXPECT_FALSE(ScaleFromName("blues"));
}

}  // namespace
}  // namespace reef::synth
