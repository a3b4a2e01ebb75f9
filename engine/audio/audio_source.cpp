/*
 * Turns calls on a component into voices of an AudioSystem, which holds the playing state. The
 * source keeps a handle only for its own clip; one-shots are found through the source recorded as
 * their owner. Playing registers the source first, and leaving the system silences both kinds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace reef {

AudioSource::~AudioSource() {
    // The system lists sources by raw pointer, so the source must be taken off that list before
    // its memory goes.
    Leave();
}

AudioSystem& AudioSource::Audio() {
    return m_system ? *m_system : System<AudioSystem>();
}

void AudioSource::Leave() {
    if (m_system) m_system->Unregister(*this);
    m_voice = {};
}

void AudioSource::SetClip(AudioClipRef clip) {
    // Compares pointers, so setting the same clip again does not interrupt it.
    if (clip == m_clip) return;
    if (m_system) m_system->StopVoice(m_voice);
    m_voice = {};
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isfinite(pitch) ? pitch : 1.0f;
}

void AudioSource::Play() {
    if (!IsRunning()) {
        System<Log>().Warn("Play on the audio source of {}, which is disabled or hidden: nothing plays",
                           owner().name());
        return;
    }
    if (!m_clip) return;
    if (!Mixer::Playable(m_clip.get())) {
        System<Log>().Error("the clip \"{}\" on {} cannot play ({} channels at {} Hz, {} frames)",
                            m_clip->name, owner().name(), m_clip->channels, m_clip->sampleRate,
                            m_clip->frames());
        return;
    }
    AudioSystem& system = Audio();
    system.Register(*this);  // a source made in this frame's build may not have had OnEnable yet
    // Stopping the old voice first frees its slot and keeps a restart from sounding over the
    // previous run.
    system.StopVoice(m_voice);
    m_voice = system.Start(*this, m_clip, false, 1.0f);
    system.Note(AudioEventKind::Play, *this, m_clip.get(), 1.0f);
}

void AudioSource::Stop() {
    AudioSystem& system = Audio();
    system.StopVoice(m_voice);
    m_voice = {};
    // Noted even when nothing was playing.
    system.Note(AudioEventKind::Stop, *this, m_clip.get(), 1.0f);
}

bool AudioSource::IsPlaying() const {
    if (!m_system) return false;
    const MixVoice* v = m_system->Find(m_voice);
    // A handle can still find its slot after the voice has ended, so the active flag must be
    // checked as well.
    return v && v->active;
}

void AudioSource::PlayOnce(const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    if (!IsRunning()) {
        System<Log>().Warn(
            "PlayOnce(\"{}\") on the audio source of {}, which is disabled or hidden: nothing plays",
            clip->name, owner().name());
        return;
    }
    if (!Mixer::Playable(clip.get())) {
        System<Log>().Error("the clip \"{}\" cannot play ({} channels at {} Hz, {} frames)", clip->name,
                            clip->channels, clip->sampleRate, clip->frames());
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    AudioSystem& system = Audio();
    system.Register(*this);
    // The returned handle is dropped, so m_voice still names the source's own clip and Stop leaves
    // this one-shot sounding.
    system.Start(*this, clip, true, scale);
    system.Note(AudioEventKind::PlayOnce, *this, clip.get(), scale);
}

int AudioSource::oneShotCount() const {
    return m_system ? m_system->CountOneShots(*this) : 0;
}

float AudioSource::time() const {
    if (!m_system) return 0.0f;
    const MixVoice* v = m_system->Find(m_voice);
    if (!v || !v->active || !v->clip) return 0.0f;
    // A looping stream's position runs on through its passes.
    const double frames = static_cast<double>(v->clip->frames());
    // For a stream of 96000 frames at 48000 Hz, position 120000 wraps to 24000, which is 0.5 s.
    const double at = v->clip->streamed() && frames > 0.0 ? std::fmod(v->position, frames) : v->position;
    return static_cast<float>(at / v->clip->sampleRate);
}

void AudioSource::SetTime(float seconds) {
    if (!m_system || !std::isfinite(seconds)) return;
    MixVoice* v = m_system->Find(m_voice);
    if (!v || !v->active || !v->clip) return;
    const auto last = static_cast<double>(v->clip->frames()) - 1.0;
    // The last frame is the upper end: 5 s into a clip of 48000 frames at 48000 Hz gives 240000,
    // held to 47999. The inner max keeps the upper bound from falling below 0 for a clip without
    // frames, as std::clamp needs ordered bounds.
    v->position = std::clamp(static_cast<double>(seconds) * v->clip->sampleRate, 0.0, std::max(last, 0.0));
}

void AudioSource::OnEnable() {
    Audio().Register(*this);
    // A Play made before this call has already registered the source and started the clip; the
    // IsPlaying check keeps it from being restarted.
    if (m_playOnEnable && m_clip && !IsPlaying()) Play();
}

void AudioSource::OnDisable() {
    Leave();
}

}  // namespace reef
