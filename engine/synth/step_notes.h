// One step of a voice or a hit in the sound definition format (sound_parser.h) to notes: a scale
// degree with its accidental and octave marks, a note name, a frequency or a drum hit, several joined
// by '+' into a chord, and a trailing accent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/pitch.h"

namespace reef::synth {

/// One note of a step: a pitch (MIDI) and a loudness.
struct StepNote {
    float pitch;
    float velocity;
};

/// Reads one note ("5", "#4'", "b7,", "C4", "220hz", "x"): degrees in `key` from `octave`, drum hits at
/// `patchPitch`. Returns an empty string on success, else what is wrong (`out` is then unspecified).
std::string ParseStepNote(std::string_view s, const Key& key, int octave, float patchPitch, StepNote& out);
/// Reads a step of notes joined by '+' ("1+3+5"), with an optional trailing '!' (accent) or '?' (soft),
/// into `out` (cleared first). Returns an empty string on success, else what is wrong.
std::string ParseStep(std::string_view s, const Key& key, int octave, float patchPitch,
                      std::vector<StepNote>& out);

}  // namespace reef::synth
