// A patch: how one instrument of the synthesizer sounds. Two oscillators (the first with optional
// detuned unison copies), noise, an ADSR amplitude envelope, a filter with its own decaying envelope,
// pitch sweep, vibrato, tremolo, random grains (crackle), drive, level, pan and an effects send.
#pragma once

#include <string>

#include "engine/synth/envelope.h"
#include "engine/synth/filter.h"
#include "engine/synth/oscillator.h"

namespace reef::synth {

struct Patch {
    std::string name;

    Waveform wave = Waveform::Saw;
    /// Pulse width of the Pulse wave, 0.05..0.95.
    float width = 0.5f;
    /// Copies of the first oscillator (1..7), spread over +-detune cents: a thicker sound.
    int unison = 1;
    float detune = 0.0f;
    /// The second oscillator: its wave, its offset in semitones from the note and its level (0 is off).
    Waveform wave2 = Waveform::Sine;
    float semi2 = 0.0f;
    float mix2 = 0.0f;
    /// Level of white noise added to the oscillators.
    float noise = 0.0f;

    Adsr amp;

    FilterMode filter = FilterMode::None;
    /// Hz, and resonance (0.7 flat).
    float cutoff = 20000.0f;
    float q = 0.7f;
    /// Octaves the cutoff rises at the note's start, falling back over `filterDecay` seconds.
    float filterEnv = 0.0f;
    float filterDecay = 0.2f;
    /// 0..1: how much the cutoff follows the note's pitch (1: a note an octave up opens an octave).
    float keyTrack = 0.0f;

    /// Semitones above the note at the start, gliding to the note over `sweepTime` seconds (negative:
    /// from below). A kick drum is a sine with a large, fast sweep.
    float sweep = 0.0f;
    float sweepTime = 0.05f;
    /// Vibrato depth in semitones, rate in Hz, and the delay before it fades in (s).
    float vibrato = 0.0f;
    float vibratoRate = 5.0f;
    float vibratoDelay = 0.0f;
    /// Tremolo depth 0..1 and rate in Hz.
    float tremolo = 0.0f;
    float tremoloRate = 6.0f;
    /// Random grains: on average this many a second, each a burst that dies away in `grainDecay` seconds;
    /// the sound is heard only through the grains (crackle, fizz). 0 is off.
    float grains = 0.0f;
    float grainDecay = 0.01f;
    /// Saturation before the filter, 0 (clean) .. 1 (gritty).
    float drive = 0.0f;
    /// Legato: a note that follows another on the same voice slides from its pitch over this many seconds.
    float glide = 0.0f;

    /// Linear output level, pan (-1 left .. 1 right), send to the sound's reverb and echo (0..1).
    float volume = 0.5f;
    float pan = 0.0f;
    float send = 0.0f;

    /// Renders at half the sound's sample rate and is interpolated up: half the work, for instruments
    /// with nothing above a quarter of the rate (low-passed pads and basses).
    bool halfRate = false;

    /// The MIDI note played by the step 'x' of a drum pattern (60 is middle C).
    float pitch = 60.0f;
    /// The octave of scale degree 1 in patterns (4: the octave of middle C).
    int octave = 4;
};

}  // namespace reef::synth
