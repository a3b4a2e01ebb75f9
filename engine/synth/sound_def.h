// A sound ready to render: its patches, the notes they play, the effects and the output format. The
// parser makes these from the text definitions; the renderer turns one into a reef::AudioClip.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/synth/echo.h"
#include "engine/synth/note_renderer.h"
#include "engine/synth/patch.h"
#include "engine/synth/reverb.h"

namespace reef::synth {

struct SoundDef {
    std::string name;
    /// Where it was defined, for messages.
    std::string file;
    int line = 0;

    /// Music (from bars of patterns) or a one-shot effect.
    bool music = false;
    /// A looping sound renders its tail into its head, so its end joins its start.
    bool loop = false;
    int sampleRate = 44100;
    /// 1 (mono) or 2 (stereo).
    int channels = 2;
    /// Seconds: the loop's length, or the effect's length before its tail.
    double length = 1.0;
    /// Seconds rendered after the length for releases and echoes (wrapped into the head when looping).
    double tail = 0.5;
    /// The peak level the finished clip is scaled to, 0..1.
    float level = 0.8f;
    /// The fixed gain a track streamed as it plays is heard at (a stream cannot scale itself to a peak
    /// it has not made yet): chosen so that its peak is about `level`.
    float gain = 1.0f;
    /// Without it the clip keeps the mix's own level (for measuring a mix's balance); samples past
    /// full scale are still limited.
    bool normalize = true;
    uint32_t seed = 1;

    std::vector<Patch> patches;
    std::vector<Note> notes;
    std::optional<ReverbSettings> reverb;
    std::optional<EchoSettings> echo;
};

}  // namespace reef::synth
