// reef::AudioSource: a component that plays clips. Play() plays its own clip from the start (for a
// negative pitch, from the end, backwards), looping if asked; PlayOnce() plays any clip once on top,
// as many at a time as asked for. One-shots follow the source's *current* pitch, volume and mute while
// they sound, so a pitch set after they started bends them too. Stop() ends the source's own clip only;
// one-shots play out. Disabling, hiding or destroying the source silences everything it plays.
//
// The source belongs to a mixer group (Music or Effects) whose volume setting scales it. It is
// registered with the AudioSystem while enabled on an active object; the AudioSystem owns the voices.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace reef {

class AudioSystem;

/// Names a voice in the AudioSystem; stale once the voice has been reused.
struct VoiceHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
};

class AudioSource final : public Component {
  public:
    /// A source with no clip, volume 1, pitch 1, in the effects group, playing on awake.
    AudioSource() = default;
    /// Silences whatever it still plays.
    ~AudioSource() override;

    /// The source's own clip (empty: none).
    const AudioClipRef& clip() const { return m_clip; }
    /// Sets the clip; a different clip stops the one playing (one-shots go on). Play() starts it.
    void SetClip(AudioClipRef clip);
    /// Volume 0..1, applied to everything the source plays, at once.
    float volume() const { return m_volume; }
    /// Sets the volume; clamped to 0..1 (NaN is 0).
    void SetVolume(float volume);
    /// Playback rate of everything the source plays: 1 normal, 2 twice as fast and an octave up,
    /// negative backwards. Changes apply at once, to one-shots still sounding too.
    float pitch() const { return m_pitch; }
    /// Sets the pitch (any finite value; not finite is taken as 1).
    void SetPitch(float pitch);
    /// The source's own clip starts over when it ends (one-shots never loop).
    bool loop() const { return m_loop; }
    /// Sets looping; takes effect at once, on the clip playing too.
    void SetLoop(bool loop) { m_loop = loop; }
    /// Silenced without stopping: playback goes on and time advances.
    bool mute() const { return m_mute; }
    /// Mutes or unmutes everything the source plays.
    void SetMute(bool mute) { m_mute = mute; }
    /// The volume setting (music or effects) that scales this source.
    AudioGroup group() const { return m_group; }
    /// Moves the source to the music or the effects volume setting; applies at once.
    void SetGroup(AudioGroup group) { m_group = group; }
    /// Plays the clip when enabled (default true; without a clip nothing plays).
    bool playOnEnable() const { return m_playOnEnable; }
    /// Whether the source plays its clip when it is next enabled.
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

    /// Plays the source's clip from the start (the end for a negative pitch), restarting it if it plays.
    /// Without a clip nothing happens; on a disabled or hidden source it is logged and ignored.
    void Play();
    /// Stops the source's own clip. One-shots play out.
    void Stop();
    /// The source's own clip is playing (paused audio still counts as playing).
    bool IsPlaying() const;
    /// Plays `clip` once on top of whatever the source plays, at volume x `volumeScale` (0..1 after
    /// scaling). A missing clip is ignored.
    void PlayOnce(const AudioClipRef& clip, float volumeScale = 1.0f);
    /// One-shots of this source still sounding.
    int oneShotCount() const;
    /// Playback position of the source's own clip in seconds of the clip; 0 when it is not playing.
    float time() const;
    /// Moves the playing clip to `seconds` (clamped to the clip); nothing when not playing.
    void SetTime(float seconds);

    /// Registers with the audio system and, with playOnEnable, plays its clip.
    void OnEnable() override;
    /// Silences everything this source plays and leaves the audio system.
    void OnDisable() override;

  private:
    friend class AudioSystem;
    AudioSystem& Audio();  // the registered system, else the engine's
    void Leave();

    AudioClipRef m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnEnable = true;
    AudioGroup m_group = AudioGroup::Effects;
    VoiceHandle m_voice;
    AudioSystem* m_system = nullptr;  // set while registered
};

}  // namespace reef
