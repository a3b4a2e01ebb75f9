// Measurements of a clip, for checking synthesized sounds without listening: levels, clipping, how
// cleanly a loop joins, and a coarse spectrum.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace reef::synth {

struct ClipLevels {
    /// Root mean square and peak of all samples (full scale is 1).
    float rms = 0.0f;
    float peak = 0.0f;
    /// Samples at or beyond full scale.
    size_t clipped = 0;
};

/// RMS, peak and clipped samples of the whole clip.
ClipLevels MeasureLevels(const AudioClip& clip);

/// How a looping clip joins its end to its start, per channel worst case.
struct LoopJoin {
    /// |first - last| sample and the change of slope across the join.
    float jump = 0.0f;
    float slopeChange = 0.0f;
    /// For comparison, inside the clip: the 99.9th percentile of |x[i+1] - x[i]| and of the slope change
    /// |x[i+1] - 2 x[i] + x[i-1]|.
    float typicalStep = 0.0f;
    float typicalSlopeChange = 0.0f;
};

/// Measures the join from the last frame back to the first.
LoopJoin MeasureLoopJoin(const AudioClip& clip);

/// Energy of the clip (channels mixed) in `bands` octave-wide bands from 32 Hz up (band k spans 32*2^k
/// to 32*2^(k+1) Hz), averaged over up to 32 windows of `window` samples (a power of two) spread over
/// the clip; each band's share of the total, 0..1.
std::vector<float> OctaveSpectrum(const AudioClip& clip, int bands = 9, size_t window = 4096);

}  // namespace reef::synth
