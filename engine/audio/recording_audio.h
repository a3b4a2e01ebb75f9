// reef::RecordingAudio: a journal of what the game asked its audio sources to play, for tests. Attach
// one to the AudioSystem (SetRecorder) and every Play, PlayOnce and Stop is written down with the
// clip's name, the source's pitch and volume at that moment, and the frame number.
//
//     auto heard = std::make_shared<reef::RecordingAudio>();
//     engine.audio().SetRecorder(heard);
//     ...
//     EXPECT_EQ(heard->Count(reef::AudioEventKind::PlayOnce, "sfx_place"), 1);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"

namespace reef {

enum class AudioEventKind : uint8_t { Play, PlayOnce, Stop };

/// One request made of an audio source.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    /// The clip played (for Stop: the source's clip), empty if none.
    std::string clip;
    /// The name of the source's object.
    std::string source;
    /// The source's pitch at that moment.
    float pitch = 1.0f;
    /// The source's volume at that moment; for a one-shot, times its volume scale.
    float volume = 1.0f;
    bool muted = false;
    AudioGroup group = AudioGroup::Effects;
    /// The engine's frame number (Time::Frame) when it was asked for.
    uint64_t frame = 0;
};

/// Receives every audio request; attach with AudioSystem::SetRecorder.
class AudioRecorder {
  public:
    /// Recorders are owned through shared pointers by whoever attaches them.
    virtual ~AudioRecorder() = default;
    /// Called once per Play, PlayOnce and Stop, on the main thread, as it happens.
    virtual void Record(const AudioEvent& event) = 0;
};

class RecordingAudio final : public AudioRecorder {
  public:
    /// Writes the request down.
    void Record(const AudioEvent& event) override { m_events.push_back(event); }
    /// Everything asked for, in order.
    const std::vector<AudioEvent>& events() const { return m_events; }
    /// How many requests of `kind` there were, for the clip `clip` (any clip when empty).
    int Count(AudioEventKind kind, std::string_view clip = {}) const;
    /// The last request of `kind`, or null.
    const AudioEvent* Last(AudioEventKind kind) const;
    /// One line per request, e.g. "3 one-shot sfx_place on Sound pitch 1 volume 0.8".
    std::vector<std::string> Lines() const;
    /// Forgets everything written so far.
    void Clear() { m_events.clear(); }

  private:
    std::vector<AudioEvent> m_events;
};

/// "play", "one-shot" or "stop".
std::string_view AudioEventKindName(AudioEventKind kind);

}  // namespace reef
