// Renders a SoundDef into a clip: every note of every patch, panned, through the sound's echo and reverb,
// a looped sound's tail wrapped into its head, then scaled to its peak level under a soft limit.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/synth/sound_def.h"

namespace reef::synth {

/// The finished clip of `sound` (named after it). Pure computation: any thread.
AudioClip RenderSound(const SoundDef& sound);

/// A sound being rendered in parts: each patch's notes are rendered and added to the mix on their own
/// (so several threads can share one sound), then Finish adds the effects and makes the clip.
class SoundMix {
  public:
    /// Scratch space a thread reuses between patches.
    struct Scratch {
        std::vector<float> bus, full, note;
    };

    /// `sound` must outlive the mix.
    explicit SoundMix(const SoundDef& sound);
    /// Renders every note of patch `patch` for the mix. Threads may call this at once for different
    /// patches (each with its own scratch); Finish adds the patches in their order, so that the clip is
    /// the same to the bit however the threads ran.
    void RenderPatch(size_t patch, Scratch& scratch);
    /// The effects, the loop wrap and the level: the finished clip. Once, after every RenderPatch.
    AudioClip Finish();

    /// A rough cost of rendering `patch` of `sound` (sample-oscillator units), for ordering work.
    static double Cost(const SoundDef& sound, size_t patch);

  private:
    const SoundDef& m_sound;
    int m_rate;
    size_t m_frames, m_total;
    /// One patch's sound at the full rate, frames begin .. begin + size - 1, and its gains.
    struct Part {
        std::vector<float> samples;
        size_t begin = 0;
        float gl = 0.0f, gr = 0.0f, gs = 0.0f;
    };
    /// Adds the parts to the mix in patch order and lets them go.
    void AddParts();

    std::vector<float> m_left, m_right, m_send;
    std::vector<Part> m_parts;
};

}  // namespace reef::synth
