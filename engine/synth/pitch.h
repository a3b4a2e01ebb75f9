// Pitches of the sound definitions: keys (a root and a scale), scale degrees and note names.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace reef::synth {

/// A key: the root's pitch class (0 = C .. 11 = B) and the scale's steps in semitones above the root.
struct Key {
    int root = 0;
    std::vector<int> scale{0, 2, 4, 5, 7, 9, 11};
};

/// The scale named `name` ("major", "minor", "dorian", "mixolydian", "lydian", "phrygian",
/// "harmonic_minor", "pentatonic", "minor_pentatonic"), or nothing.
std::optional<std::vector<int>> ScaleFromName(std::string_view name);

/// The pitch class of a note letter with an optional sharp or flat ("C", "F#", "Bb"), or nothing.
std::optional<int> PitchClassFromName(std::string_view name);

/// A note name with an octave ("C4" is MIDI 60, "F#3", "Bb2"), or nothing.
std::optional<int> MidiFromNoteName(std::string_view name);

/// A scale degree in `key`: `degree` counts from 1 (the root) and runs on past the scale's length into
/// the next octave; `accidental` is -1, 0 or +1 semitones; `octave` is the octave of degree 1 (4 holds
/// middle C). Returns the MIDI note.
int MidiFromDegree(const Key& key, int degree, int accidental, int octave);

}  // namespace reef::synth
