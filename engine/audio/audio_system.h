// reef::AudioSystem: owns the voices of every audio source and mixes them for the platform. The SDL
// backend calls Render on the main thread once per displayed frame and queues the result on the audio
// device, so the voices are only ever touched by the main thread and nothing here locks. Until a backend
// first calls Render (headless runs, tests), Update advances playback by each frame's real time instead,
// so sounds still end when they should and the game behaves the same with and without a device.
//
// Volumes: master x group (music, effects) x source volume. Pause silences everything and freezes
// playback where it stands (the platform pauses when the window loses focus).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/recording_audio.h"

namespace reef {

class Time;

class AudioSystem {
  public:
    /// The most voices at once; past it a new sound replaces the oldest one-shot.
    static constexpr size_t kMaxVoices = 256;
    /// The most copies of one clip that sound as one-shots at once (a busy wave's hits and deaths): the
    /// next copy makes the oldest one fade out over the next block and takes its turn.
    static constexpr int kMaxCopiesOfAClip = 4;

    /// Made by the engine; reads its clock (which must outlive the audio system).
    explicit AudioSystem(const Time& time);
    /// Sources still listed forget it.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// End of frame: without an output (no Render call yet), advances playback by the frame's unscaled dt.
    /// Called by the engine.
    void Update();
    /// Mixes the next `frames` frames at `sampleRate` into `out` (frames x channels interleaved floats,
    /// channels 1 or 2, overwritten) and advances playback by them. Main thread only; from the first call
    /// on, playback follows these calls rather than the frame clock. Paused: silence, nothing advances.
    void Render(float* out, int frames, int sampleRate, int channels = 2);
    /// Goes back to the frame clock (the platform closed its device).
    void DetachOutput() { m_hasOutput = false; }
    /// A backend has been rendering.
    bool hasOutput() const { return m_hasOutput; }

    // --- volumes --------------------------------------------------------------------------------
    /// Volume of everything, 0..1 (clamped).
    void SetMasterVolume(float volume) { m_mixer.SetMasterVolume(volume); }
    /// The master volume, 0..1.
    float masterVolume() const { return m_mixer.masterVolume(); }
    /// Volume of the music group, 0..1 (clamped).
    void SetMusicVolume(float volume) { m_mixer.SetGroupVolume(AudioGroup::Music, volume); }
    /// The music volume, 0..1.
    float musicVolume() const { return m_mixer.groupVolume(AudioGroup::Music); }
    /// Volume of the effects group, 0..1 (clamped).
    void SetEffectsVolume(float volume) { m_mixer.SetGroupVolume(AudioGroup::Effects, volume); }
    /// The effects volume, 0..1.
    float effectsVolume() const { return m_mixer.groupVolume(AudioGroup::Effects); }

    /// Silences all audio and freezes playback where it stands.
    void Pause() { m_paused = true; }
    /// Carries on from where Pause left off.
    void Resume() { m_paused = false; }
    /// Paused by Pause and not yet resumed.
    bool paused() const { return m_paused; }

    // --- looking in -----------------------------------------------------------------------------
    /// Receives every Play, PlayOnce and Stop from now on (null: none).
    void SetRecorder(std::shared_ptr<AudioRecorder> recorder) { m_recorder = std::move(recorder); }
    /// Every enabled audio source on an active object, in the order they were enabled.
    std::span<AudioSource* const> sources() const { return m_sources; }
    /// The voices (playing and finished) as the mixer sees them.
    std::span<const MixVoice> voices() const { return m_voices; }
    /// Voices playing right now (one fading out to make room counts until it has faded).
    int activeVoiceCount() const;
    /// One-shots of `clip` sounding now, not counting those fading out to make room.
    int CopiesSounding(const AudioClip* clip) const;

  private:
    friend class AudioSource;
    struct Owner {
        AudioSource* source = nullptr;  // null once the source has left
        float volumeScale = 1.0f;
        bool oneShot = false;
        uint32_t generation = 1;
        uint64_t serial = 0;  // start order, to replace the oldest one-shot when full
    };

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    VoiceHandle Start(AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale);
    void StopVoice(VoiceHandle handle);
    MixVoice* Find(VoiceHandle handle);
    const MixVoice* Find(VoiceHandle handle) const;
    int CountOneShots(const AudioSource& source) const;
    void Note(AudioEventKind kind, const AudioSource& source, const AudioClip* clip, float volumeScale);
    /// Copies each source's current pitch, volume, group and loop flag into its voices.
    void Refresh();
    size_t FreeSlot();
    /// Whether the voice in `slot` is a copy of `clip` played once and not fading out.
    bool SoundingCopy(size_t slot, const AudioClip* clip) const;
    /// Makes the oldest copy of `clip` fade out while kMaxCopiesOfAClip of it sound.
    void MakeRoomForACopy(const AudioClip* clip);

    const Time& m_time;
    Mixer m_mixer;
    std::vector<MixVoice> m_voices;
    std::vector<Owner> m_owners;  // same indexing as m_voices
    std::vector<AudioSource*> m_sources;
    std::shared_ptr<AudioRecorder> m_recorder;
    uint64_t m_nextSerial = 1;
    bool m_paused = false;
    bool m_hasOutput = false;
};

}  // namespace reef
