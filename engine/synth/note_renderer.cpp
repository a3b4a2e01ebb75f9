/*
 * Renders one note of a patch to samples. NoteSpan bounds its length so that a caller can size the
 * buffer, and HasFixedFilter tells whether the caller may filter the sum of notes instead.
 * RenderNote works in blocks of 16 samples: it sets pitch, cutoff and tremolo once, then runs
 * oscillators, noise, grains, drive, filter and envelope in that order and adds the result to
 * `out`. Its random sources are all seeded from `seed`.
 */
#include "engine/synth/note_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/synth/soft_clip.h"

namespace reef::synth {
namespace {

// Pitch, filter and tremolo move at this control rate (samples); the oscillators run every sample.
constexpr size_t kBlock = 16;
constexpr int kMaxUnison = 7;

}  // namespace

float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

size_t NoteSpan(const Patch& patch, const Note& note, int sampleRate) {
    const double held = std::max(0.0, note.length);
    // Decay and release reach 1% in their time and Envelope::kSilent (0.1%) in 1.5 times it.
    double seconds = held + 1.5 * std::max(0.002f, patch.amp.release) + 0.005;
    // Without sustain the decay ends the note even while it is held: attack 0.005 and decay 0.1
    // give 0.005 + 0.15 + 0.005 = 0.16 s, however long the note.
    if (patch.amp.sustain <= 0.0f)
        seconds = std::min(seconds, static_cast<double>(patch.amp.attack) + 1.5 * patch.amp.decay + 0.005);
    return static_cast<size_t>(std::ceil(seconds * sampleRate));
}

bool HasFixedFilter(const Patch& patch) {
    return patch.filter != FilterMode::None && patch.filterEnv == 0.0f && patch.keyTrack == 0.0f;
}

size_t RenderNote(const Patch& patch, const Note& note, int sampleRate, uint32_t seed, float* out,
                  size_t outFrames, bool filtered) {
    const FilterMode filterMode = filtered ? patch.filter : FilterMode::None;
    const float sr = static_cast<float>(sampleRate);
    const size_t span = std::min(NoteSpan(patch, note, sampleRate), outFrames);
    const auto held = static_cast<size_t>(std::max(0.0, note.length) * sampleRate);

    NoiseSource rng(seed * 2654435761u + 12345u);
    const int unison = std::clamp(patch.unison, 1, kMaxUnison);
    std::array<Oscillator, kMaxUnison> oscs;
    std::array<float, kMaxUnison> detuneRatio{};
    for (int u = 0; u < unison; ++u) {
        oscs[static_cast<size_t>(u)] =
            Oscillator(patch.wave, patch.width, seed + 7919u * static_cast<uint32_t>(u));
        // A single oscillator starts at phase 0 (a sine then starts from silence); copies start apart so
        // they do not cancel.
        if (unison > 1) oscs[static_cast<size_t>(u)].SetPhase(rng.Uniform());
        // Copies spread evenly from -1 to 1, so three get -1, 0 and 1; a detune of 12 cents puts
        // the outer two 12 cents below and above the note.
        const float spread = unison > 1 ? (2.0f * u / (unison - 1) - 1.0f) : 0.0f;
        detuneRatio[static_cast<size_t>(u)] = std::exp2(spread * patch.detune / 1200.0f);
    }
    Oscillator osc2(patch.wave2, patch.width, seed ^ 0x5bd1e995u);
    const float ratio2 = std::exp2(patch.semi2 / 12.0f);
    NoiseSource noise(seed ^ 0x68e31da4u);
    NoiseSource grainRng(seed ^ 0x1b873593u);
    Envelope env(patch.amp, sr);
    StateVariableFilter filter;

    // Copies at unrelated phases add up in power, not amplitude, hence the square root: four
    // copies are each halved.
    const float gain = patch.volume * note.velocity / std::sqrt(static_cast<float>(unison));
    const float grainChance = patch.grains / sr;
    // exp(-4.6) is about 0.01, so a grain falls to 1% in grainDecay seconds.
    const float grainCoef = std::exp(-4.6f / std::max(1.0f, patch.grainDecay * sr));
    float grain = 0.0f;
    const float driveGain = 1.0f + 4.0f * std::clamp(patch.drive, 0.0f, 1.0f);
    // Scales the drive so that a sample of 1 comes out as 1 whatever the amount.
    const float driveNorm = 1.0f / SoftClip(driveGain * 0.5f);
    // NaN in slideTo or glideFrom means that the note has none.
    const bool hasSlide = !std::isnan(note.slideTo);
    const bool hasGlide = !std::isnan(note.glideFrom) && patch.glide > 0.0f;
    const double lengthSec = std::max(1e-3, note.length);

    for (size_t b = 0; b < span; b += kBlock) {
        const float t = static_cast<float>(b) / sr;
        float pitch = note.pitch;
        // The slide reaches its target at the note's length and stays there through the release.
        if (hasSlide) pitch += (note.slideTo - note.pitch) * static_cast<float>(std::min(1.0, t / lengthSec));
        if (hasGlide && t < patch.glide) pitch += (note.glideFrom - note.pitch) * (1.0f - t / patch.glide);
        // The square makes the sweep fast at first: halfway through, a sweep of 12 semitones has 3
        // left. The time test also keeps a sweepTime of 0 from being divided by.
        if (patch.sweep != 0.0f && t < patch.sweepTime) {
            const float left = 1.0f - t / patch.sweepTime;
            pitch += patch.sweep * left * left;
        }
        if (patch.vibrato > 0.0f && t > patch.vibratoDelay) {
            const float fadeIn = std::min(1.0f, (t - patch.vibratoDelay) / 0.25f);
            pitch += patch.vibrato * fadeIn * FastSine(patch.vibratoRate * t);
        }
        const float step = MidiToHz(pitch) / sr;
        if (filterMode != FilterMode::None) {
            // Uses the moving pitch, so the cutoff follows slides and vibrato too. With keyTrack
            // 1, pitch 72 raises it by one octave.
            float octaves = patch.keyTrack * (pitch - 60.0f) / 12.0f;
            if (patch.filterEnv != 0.0f)
                octaves += patch.filterEnv * std::exp(-4.6f * t / std::max(1e-3f, patch.filterDecay));
            filter.Set(patch.cutoff * std::exp2(octaves), patch.q, sr);
        }
        const float trem = patch.tremolo > 0.0f
                               ? 1.0f - patch.tremolo * 0.5f * (1.0f + FastSine(patch.tremoloRate * t))
                               : 1.0f;

        const size_t end = std::min(span, b + kBlock);
        const size_t n = end - b;
        float block[kBlock] = {};
        for (int u = 0; u < unison; ++u)
            oscs[static_cast<size_t>(u)].Add(block, n, step * detuneRatio[static_cast<size_t>(u)], 1.0f);
        if (patch.mix2 > 0.0f) osc2.Add(block, n, step * ratio2, patch.mix2);
        if (patch.noise > 0.0f)
            for (size_t i = 0; i < n; ++i) block[i] += patch.noise * noise.Next();
        if (grainChance > 0.0f) {
            for (size_t i = 0; i < n; ++i) {
                // A new grain replaces the level of the last one; until the first comes, the note
                // is silent.
                if (grainRng.Uniform() < grainChance) grain = 0.4f + 0.6f * grainRng.Uniform();
                block[i] *= grain;
                grain *= grainCoef;
            }
        }
        if (driveGain > 1.0f)
            for (size_t i = 0; i < n; ++i) block[i] = SoftClip(block[i] * driveGain * 0.5f) * driveNorm;
        filter.ProcessBlock(block, n, filterMode);
        const float g = gain * trem;
        float levels[kBlock];
        // kBlock stands for no release in this block, as Render never reaches that index. A note
        // held for 37 samples releases at index 5 of the block starting at 32.
        const size_t releaseAt = held >= b && held < end ? held - b : kBlock;
        const size_t live = env.Render(levels, n, releaseAt);
        for (size_t i = 0; i < live; ++i) out[b + i] += block[i] * levels[i] * g;
        // The envelope has finished, so the true length is returned, which may be less than the
        // span.
        if (live < n) return b + live;
    }
    return span;
}

}  // namespace reef::synth
