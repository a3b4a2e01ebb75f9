/*
 * Turns the names and scale degrees of the sound definitions into semitone numbers. A note name is
 * split into a letter part, which goes through the pitch class lookup, and an octave part, and the
 * two are joined into a MIDI note. Degrees are instead looked up in a key's scale. Text that does
 * not parse gives an empty result, and reporting it is left to the caller.
 */
#include "engine/synth/pitch.h"

#include <cctype>

namespace reef::synth {

std::optional<std::vector<int>> ScaleFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        std::vector<int> steps;
    };
    static const Named kScales[] = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},          {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},         {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},         {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}}, {"pentatonic", {0, 2, 4, 7, 9}},
        {"minor_pentatonic", {0, 3, 5, 7, 10}},
    };
    for (const Named& s : kScales)
        if (s.name == name) return s.steps;
    return std::nullopt;
}

std::optional<int> PitchClassFromName(std::string_view name) {
    if (name.empty() || name.size() > 2) return std::nullopt;
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int pc = kLetters[letter - 'A'];
    if (name.size() == 2) {
        if (name[1] == '#')
            pc += 1;
        else if (name[1] == 'b')
            pc -= 1;
        else
            return std::nullopt;
    }
    // Wraps names that cross the octave: "Cb" gives -1 and becomes 11, "B#" gives 12 and becomes
    // 0.
    return (pc + 12) % 12;
}

std::optional<int> MidiFromNoteName(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    size_t digits = name.size();
    // Walks back over the octave from the end, so "F#3" stops with digits at 2 and "C-1" keeps its
    // minus sign.
    while (digits > 0 &&
           (std::isdigit(static_cast<unsigned char>(name[digits - 1])) || name[digits - 1] == '-'))
        --digits;
    if (digits == 0 || digits == name.size()) return std::nullopt;
    const auto pc = PitchClassFromName(name.substr(0, digits));
    if (!pc) return std::nullopt;
    const std::string_view octaveText = name.substr(digits);
    int octave = 0;
    bool negative = false;
    size_t i = 0;
    if (octaveText[0] == '-') {
        negative = true;
        i = 1;
    }
    // Rejects a lone minus and octaves of more than one digit, so "C10" is no note.
    if (i >= octaveText.size() || octaveText.size() - i > 1) return std::nullopt;
    for (; i < octaveText.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(octaveText[i]))) return std::nullopt;
        octave = octave * 10 + (octaveText[i] - '0');
    }
    if (negative) octave = -octave;
    // A flat on C reaches down into the octave below ("Cb4" is B3).
    int midi = 12 * (octave + 1) + *pc;
    if (name[0] == 'C' || name[0] == 'c')
        if (digits == 2 && name[1] == 'b') midi -= 12;
    // "B#4" has pitch class 0, which alone would give 60; the added octave makes it 72, the same
    // as "C5".
    if (name[0] == 'B' || name[0] == 'b')
        if (digits == 2 && name[1] == '#') midi += 12;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

int MidiFromDegree(const Key& key, int degree, int accidental, int octave) {
    const int n = static_cast<int>(key.scale.size());
    const int index = degree - 1;
    // Rounds down for degrees below 1 too. In a seven-note scale degree 0 has index -1, which
    // gives octave -1 and position 6, the note just under the root. The scale must not be empty,
    // since its size is the divisor.
    const int octaves = index >= 0 ? index / n : -((-index + n - 1) / n);
    const int inScale = index - octaves * n;
    return 12 * (octave + 1 + octaves) + key.root + key.scale[static_cast<size_t>(inScale)] + accidental;
}

}  // namespace reef::synth
