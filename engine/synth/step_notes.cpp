/*
 * Turns the text of one step into notes, each a MIDI pitch with a loudness. ParseStep takes off
 * the accent, cuts the rest at each '+' and hands the parts to ParseStepNote, which tries drum
 * hits, frequencies, note names and scale degrees in that order. Both report a failure as text,
 * and an empty string means success.
 */
#include "engine/synth/step_notes.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/synth/def_words.h"

namespace reef::synth {

std::string ParseStepNote(std::string_view s, const Key& key, int octave, float patchPitch, StepNote& out) {
    out.velocity = 1.0f;
    if (s == "x" || s == "X" || s == "o") {
        out.pitch = patchPitch;
        out.velocity = s == "X" ? 1.35f : s == "o" ? 0.55f : 1.0f;
        return {};
    }
    if (s.size() > 2 && s.substr(s.size() - 2) == "hz") {
        double hz = 0;
        if (!ParseNumber(s.substr(0, s.size() - 2), hz) || hz < 10.0 || hz > 20000.0)
            return fmt::format("'{}' is not a frequency from 10hz to 20000hz", s);
        // MIDI note 69 is 440 Hz and an octave is 12 steps, so 220hz gives 69 + 12 * -1 = 57.
        out.pitch = static_cast<float>(69.0 + 12.0 * std::log2(hz / 440.0));
        return {};
    }
    // Upper case only, because a lower-case 'b' starts a flat degree such as "b7". front() needs a
    // non-empty `s`, which ParseStep ensures.
    if (s.front() >= 'A' && s.front() <= 'G') {
        const auto midi = MidiFromNoteName(s);
        if (!midi) return fmt::format("'{}' is not a note name (like C4, F#3 or Bb2)", s);
        out.pitch = static_cast<float>(*midi);
        return {};
    }
    size_t i = 0;
    int accidental = 0;
    if (s[i] == '#' || s[i] == 'b') {
        accidental = s[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= s.size() || s[i] < '1' || s[i] > '9')
        return fmt::format("'{}' is not a step (a scale degree 1-9, a note like C4, x, -, . or @pattern)", s);
    const int degree = s[i] - '0';
    ++i;
    int shift = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '\'')
            ++shift;
        else if (s[i] == ',')
            --shift;
        else
            return fmt::format("'{}': after a scale degree only ' (octave up) and , (octave down) may follow",
                               s);
    }
    // "b7," read from octave 4 arrives here as degree 7, accidental -1, octave 3.
    const int midi = MidiFromDegree(key, degree, accidental, octave + shift);
    if (midi < 0 || midi > 127)
        return fmt::format("'{}' in octave {} is MIDI note {}, outside 0..127 (check the oct= settings)", s,
                           octave + shift, midi);
    out.pitch = static_cast<float>(midi);
    return {};
}

std::string ParseStep(std::string_view s, const Key& key, int octave, float patchPitch,
                      std::vector<StepNote>& out) {
    out.clear();
    float accent = 1.0f;
    if (s.size() > 1 && (s.back() == '!' || s.back() == '?')) {
        accent = s.back() == '!' ? 1.3f : 0.6f;
        s.remove_suffix(1);
    }
    size_t start = 0;
    // The `<=` catches a trailing '+': "1+" leaves start at 2, the size, so the part is empty and
    // refused, as is an empty step.
    while (start <= s.size()) {
        const size_t plus = s.find('+', start);
        const std::string_view part = s.substr(start, plus == std::string_view::npos ? s.npos : plus - start);
        if (part.empty()) return fmt::format("'{}' has an empty note between its '+' signs", s);
        StepNote note{};
        if (std::string e = ParseStepNote(part, key, octave, patchPitch, note); !e.empty()) return e;
        // The accent scales each note's own loudness: "X!" gives 1.35 * 1.3 = 1.755.
        note.velocity *= accent;
        out.push_back(note);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return {};
}

}  // namespace reef::synth
