// reef::Mixer: the mixing algorithm, as pure code over plain voices. Each voice plays one clip from a
// position (in clip frames) at a pitch: the clip is resampled by pitch x clip rate / output rate with
// linear interpolation between neighbouring frames, a negative pitch plays it backwards, a looping voice
// wraps seamlessly (the last frame blends into the first), and a finished voice that does not loop ends.
// A voice's gain is its own volume x its group's volume x the master volume; when the gain changes
// between two renders it ramps across the block so a fade has no steps, and a voice told to stop fades
// out across the next block before it ends. Mono clips play on both channels. The sum goes through a
// limiter on the master bus: below kCeiling it passes untouched; a frame that would pass it turns the
// gain down at once so that it lands on the ceiling, and the gain comes back up over about a tenth of a
// second. However many voices play, no output value is ever beyond kCeiling. Rendering clips held in memory
// allocates nothing.
//
// A voice that does not loop plays the frames 0 .. frames-1: forwards it ends once its position passes
// the last frame, backwards once it passes below frame 0.
//
// A streamed clip (the music) is read from its stream as it plays, through the voice's StreamCursor,
// resampled the same way; it plays forwards only (a pitch of 0 or below holds it), its frames are made
// on the thread that renders (which then also allocates as its notes begin), and while its gain is 0 it
// makes nothing and waits at its start.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace reef {

/// The two volume settings a sound belongs to.
enum class AudioGroup : uint8_t { Music, Effects };
inline constexpr int kAudioGroupCount = 2;

/// Where a voice stands in its clip's stream: the frames read so far, kept a chunk at a time.
class StreamCursor {
  public:
    /// A cursor on a new stream of `clip` (which must be streamed), at its start.
    explicit StreamCursor(const AudioClip& clip);
    /// The value of channel `c` of frame `frame`, which must not lie before the last frame asked for
    /// (a cursor only goes forwards: earlier frames are gone, later ones are read as needed).
    float At(uint64_t frame, int c);
    /// The first frame still held, and the frame after the last one read from the stream.
    uint64_t from() const { return m_start; }
    uint64_t readTo() const { return m_start + m_count; }

  private:
    void ReadOn(uint64_t frame);

    std::unique_ptr<ClipStream> m_stream;
    int m_channels;
    std::vector<float> m_chunk;  // frames m_start .. m_start + m_count - 1
    uint64_t m_start = 0;
    size_t m_count = 0;
};

/// One playing sound.
struct MixVoice {
    AudioClipRef clip;
    /// Position in clip frames (fractional between frames).
    double position = 0.0;
    /// Playback rate: 1 normal, 2 an octave up and twice as fast, negative backwards, 0 holds.
    float pitch = 1.0f;
    /// The voice's own volume, 0..1.
    float volume = 1.0f;
    AudioGroup group = AudioGroup::Effects;
    bool loop = false;
    /// Still playing; the mixer clears it when a voice that does not loop runs out.
    bool active = false;
    /// The gain the last render ended on; negative before the first render (then there is no ramp).
    float lastGain = -1.0f;
    /// Fades out across the next render, then ends (a voice that makes room for another).
    bool stopping = false;
    /// A streamed clip's place in its stream (made at the voice's first render).
    std::shared_ptr<StreamCursor> cursor;
};

class Mixer {
  public:
    /// The loudest value the mix ever puts out (about -0.2 dB below full scale).
    static constexpr float kCeiling = 0.98f;
    /// How long the limiter takes to give back most of a gain reduction (the time constant), seconds.
    static constexpr float kReleaseSeconds = 0.12f;

    /// Master volume 0..1 (out-of-range and non-finite values are clamped; NaN is 0).
    void SetMasterVolume(float volume);
    /// The master volume, 0..1.
    float masterVolume() const { return m_master; }
    /// Volume of a group 0..1 (clamped like the master).
    void SetGroupVolume(AudioGroup group, float volume);
    /// The volume of `group`, 0..1.
    float groupVolume(AudioGroup group) const { return m_groups[static_cast<int>(group)]; }

    /// Overwrites `out` (`frames` x `channels` interleaved floats; channels 1 or 2) with the mix of the
    /// active `voices` at `sampleRate` frames per second, through the limiter, and advances them. The
    /// limiter's gain carries over from one render to the next. Bad arguments (no buffer, no frames, a
    /// rate or channel count out of range) render nothing.
    void Render(std::span<MixVoice> voices, float* out, int frames, int channels, int sampleRate);
    /// The limiter's gain now: 1 when the mix has stayed under the ceiling, less while it holds a loud
    /// passage down.
    float limiterGain() const { return m_limiterGain; }
    /// Advances the active voices by `seconds` of playback without producing sound (no output device).
    static void Advance(std::span<MixVoice> voices, double seconds);
    /// Where a clip starts playing at `pitch`: frame 0 forwards, the last frame backwards.
    static double StartPosition(const AudioClip& clip, float pitch);
    /// Whether a clip can play (1 or 2 channels, a positive rate, at least one frame).
    static bool Playable(const AudioClip* clip) {
        return clip && (clip->channels == 1 || clip->channels == 2) && clip->sampleRate > 0 &&
               clip->frames() > 0;
    }

  private:
    /// Mixes a streamed voice into `out`.
    void RenderStreamed(MixVoice& v, float* out, int frames, int channels, int sampleRate);
    /// Holds the mix under kCeiling, frame by frame.
    void Limit(float* out, int frames, int channels, int sampleRate);

    float m_master = 1.0f;
    float m_groups[kAudioGroupCount] = {1.0f, 1.0f};
    float m_limiterGain = 1.0f;
};

}  // namespace reef
