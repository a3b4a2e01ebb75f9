// reef::AudioClip: a sound in memory, PCM float samples at any rate, mono or stereo (interleaved).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace reef {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    /// 1 (mono) or 2 (stereo, interleaved left/right).
    int channels = 1;
    std::vector<float> samples;

    /// Sample frames (one value per channel each).
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    /// Length in seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

/// Clips are shared and immutable once made; an empty one means "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace reef
