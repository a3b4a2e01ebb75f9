// Renders one note of a patch into a mono buffer: the synthesizer's inner loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/synth/patch.h"

namespace reef::synth {

/// One note to play.
struct Note {
    /// Start and held length in seconds (the release follows the held length).
    double start = 0.0;
    double length = 0.25;
    /// MIDI note number (fractions are allowed: 60.5 is a quarter tone above middle C).
    float pitch = 60.0f;
    /// A pitch to slide to, linearly in semitones over the held length; NaN for none.
    float slideTo = std::numeric_limits<float>::quiet_NaN();
    /// The pitch a legato glide starts from (the note before on the same voice); NaN for none.
    float glideFrom = std::numeric_limits<float>::quiet_NaN();
    /// Loudness 0..~1.5.
    float velocity = 1.0f;
    /// Index of the patch in the sound.
    int patch = 0;
};

/// The frequency of a MIDI note, Hz.
float MidiToHz(float midi);

/// The number of samples the note can sound for (held length plus its release), at `sampleRate`.
size_t NoteSpan(const Patch& patch, const Note& note, int sampleRate);

/// Adds the note into `out` (mono, `outFrames` long; the note begins at out[0]) at `sampleRate`; samples
/// past the end are dropped. `seed` varies the noise and phases. Without `filtered` the patch's filter is
/// left out (for a fixed filter applied once to all of an instrument's notes). Returns the samples written.
size_t RenderNote(const Patch& patch, const Note& note, int sampleRate, uint32_t seed, float* out,
                  size_t outFrames, bool filtered = true);

/// True when the patch's filter does not move (no filter envelope, no key tracking): filtering the sum
/// of its notes once is then the same as filtering each note.
bool HasFixedFilter(const Patch& patch);

}  // namespace reef::synth
