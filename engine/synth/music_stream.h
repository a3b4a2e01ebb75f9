// A music track made as it plays: the notes, instruments, echo and reverb of its SoundDef rendered a
// block at a time, so that a track of minutes costs the memory of the notes sounding now, the effects'
// delay lines and a block, not of its samples. It loops without end: the notes of the next pass come
// on as the last pass's releases, echoes and reverb ring out over them, so the join is seamless.
//
// Unlike SoundMix (which renders a whole sound and scales it to its peak), a stream does not know its
// peak before it plays: it plays at the fixed gain of its definition (`gain`, chosen so that its peak
// is about its `level`; the tests hold every track to that) under the same soft limit. Pure
// computation: each stream is used by one thread at a time, its SoundDef is shared and never changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/synth/echo.h"
#include "engine/synth/filter.h"
#include "engine/synth/reverb.h"
#include "engine/synth/sound_def.h"

namespace reef::synth {

class MusicStream final : public ClipStream {
  public:
    /// Frames made at a time.
    static constexpr size_t kBlock = 256;
    /// How much of its short notes a stream keeps for reuse, in bytes.
    static constexpr size_t kNoteCacheBytes = 2u << 20;

    /// A stream of `sound` from its start, at its rate and channels.
    explicit MusicStream(std::shared_ptr<const SoundDef> sound);
    /// The next `frames` frames, interleaved (the sound's channels).
    void Read(float* out, size_t frames) override;
    /// Frames made so far (past one pass it counts on).
    uint64_t position() const { return m_blockStart - (kBlock - m_outPos); }
    /// Frames of one pass.
    uint64_t loopFrames() const { return m_loopFrames; }
    /// The notes kept for reuse, in bytes.
    size_t cachedBytes() const { return m_cacheBytes; }

  private:
    struct Sounding {
        std::shared_ptr<const std::vector<float>> samples;
        uint64_t start = 0;  // at the instrument's rate
    };
    struct Instrument {
        size_t index = 0;
        const Patch* patch = nullptr;
        int rate = 0;
        bool half = false;
        bool busFilter = false;
        StateVariableFilter filter;
        float gl = 0, gr = 0, gs = 0;
        std::vector<const Note*> notes;  // by start
        size_t next = 0;
        uint64_t pass = 0;
        std::vector<Sounding> sounding;
        float history[3] = {0, 0, 0};  // at half rate: the three samples before the block
    };
    struct Cached {
        size_t instrument;
        Note note;
        std::shared_ptr<const std::vector<float>> samples;
        uint64_t lastUse;
    };

    void MakeBlock();
    void Play(Instrument& in);
    uint64_t StartOf(const Instrument& in, const Note& note) const;
    std::shared_ptr<const std::vector<float>> Samples(const Instrument& in, const Note& note);

    std::shared_ptr<const SoundDef> m_sound;
    int m_rate;
    int m_channels;
    uint64_t m_loopFrames;
    float m_gain;
    std::vector<Instrument> m_instruments;
    std::optional<Echo> m_echo;
    std::optional<Reverb> m_reverb;
    std::vector<float> m_left, m_right, m_send, m_bus, m_ext, m_full;
    std::vector<float> m_roomIn, m_wetL, m_wetR, m_roomExt;
    float m_roomHistory[2][3] = {{0, 0, 0}, {0, 0, 0}};
    std::vector<float> m_out;  // the block, interleaved
    size_t m_outPos = kBlock;  // frames of the block handed out
    uint64_t m_blockStart = 0;
    std::vector<Cached> m_cache;
    size_t m_cacheBytes = 0;
    uint64_t m_uses = 0;
};

/// Opens MusicStreams of one track: the source of a streamed AudioClip.
class MusicStreamSource final : public ClipStreamSource {
  public:
    explicit MusicStreamSource(std::shared_ptr<const SoundDef> sound) : m_sound(std::move(sound)) {}
    std::unique_ptr<ClipStream> Open() const override { return std::make_unique<MusicStream>(m_sound); }

  private:
    std::shared_ptr<const SoundDef> m_sound;
};

/// A streamed clip of `sound` (named after it), `frames()` one pass.
AudioClip StreamedClip(std::shared_ptr<const SoundDef> sound);

/// A clip of `passes` passes of a streamed `clip` made into samples (for export, measures and tests).
AudioClip RenderStreamed(const AudioClip& clip, double passes = 1.0);

}  // namespace reef::synth
