// reef::AudioClip: a sound in memory, PCM samples at any rate, mono or stereo (interleaved): floats, or
// 16-bit values for clips that are only played (half the memory; the exported WAV files are 16-bit too).
// A clip may instead be streamed: made as it plays, block by block, by a ClipStream that its source
// opens for each voice (the music: a minute and more of it would not fit a phone's memory as samples).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace reef {

/// The sound of one playing of a streamed clip, from its start on.
class ClipStream {
  public:
    virtual ~ClipStream() = default;
    /// Writes the next `frames` frames (interleaved, the clip's channels) into `out` and goes on. A
    /// looping clip's stream runs on without end (its second pass follows its first seamlessly); past
    /// the end of one that does not loop it writes silence.
    virtual void Read(float* out, size_t frames) = 0;
};

/// Opens the streams of a streamed clip; shared by every voice that plays it. Open may be called on any
/// thread; each stream is used by one thread at a time.
class ClipStreamSource {
  public:
    virtual ~ClipStreamSource() = default;
    /// A stream from the clip's start.
    virtual std::unique_ptr<ClipStream> Open() const = 0;
};

/// The rate the platform's audio device plays at: sounds made at it play without resampling.
inline constexpr int kDeviceSampleRate = 48000;

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    /// 1 (mono) or 2 (stereo, interleaved left/right).
    int channels = 1;
    /// The samples as floats (full scale 1), interleaved.
    std::vector<float> samples;
    /// The samples as 16-bit PCM (full scale 32767), used instead when `samples` is empty.
    std::vector<int16_t> pcm16;
    /// A streamed clip holds no samples: this makes them as it plays, `streamFrames` a pass.
    std::shared_ptr<const ClipStreamSource> stream;
    size_t streamFrames = 0;

    /// Values held (frames times channels), in whichever form; none for a streamed clip.
    size_t values() const { return samples.empty() ? pcm16.size() : samples.size(); }
    /// Made as it plays (no samples held).
    bool streamed() const { return stream != nullptr; }
    /// Value `i` (0 to values() - 1) as a float, full scale 1.
    float Value(size_t i) const {
        return samples.empty() ? static_cast<float>(pcm16[i]) * kPcmStep : samples[i];
    }
    /// Sample frames (one value per channel each); a streamed clip's frames of one pass.
    size_t frames() const {
        if (stream) return streamFrames;
        return channels > 0 ? values() / static_cast<size_t>(channels) : 0;
    }
    /// Keeps the samples as 16-bit PCM (each rounded to the nearest step, held to full scale; a value
    /// that is not finite becomes 0) and lets the floats go.
    void KeepAs16Bit() {
        pcm16.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
            pcm16[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
        }
        std::vector<float>().swap(samples);
    }
    /// The size of one 16-bit step as a float value.
    static constexpr float kPcmStep = 1.0f / 32767.0f;
    /// Length in seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

/// Clips are shared and immutable once made; an empty one means "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace reef
