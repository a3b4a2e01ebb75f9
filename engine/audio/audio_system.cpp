/*
 * Keeps a pool of voices for the mixer and, at the same index in a second list, who owns each one.
 * Start fills a slot and returns a handle with the slot's generation, which goes stale when the
 * slot is reused. Before mixing, Refresh copies the sources' current settings into their voices.
 * Playback moves on through Render once an output has called it, and through Update until then.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace reef {

AudioSystem::AudioSystem(const Time& time) : m_time(time) {
    m_voices.reserve(64);
    m_owners.reserve(64);
}

AudioSystem::~AudioSystem() {
    // Sources normally leave when their objects go; any still listed forget this system.
    for (AudioSource* s : m_sources) s->m_system = nullptr;
}

void AudioSystem::Register(AudioSource& source) {
    if (source.m_system) return;
    source.m_system = this;
    m_sources.push_back(&source);
}

// Clears the source from its voices, one-shots included, so no owner entry keeps a pointer to it
// after it has left.
void AudioSystem::Unregister(AudioSource& source) {
    if (source.m_system != this) return;
    for (size_t i = 0; i < m_owners.size(); ++i) {
        if (m_owners[i].source != &source) continue;
        m_owners[i].source = nullptr;
        m_voices[i].active = false;
        m_voices[i].clip.reset();
        m_voices[i].cursor.reset();
    }
    std::erase(m_sources, &source);
    source.m_system = nullptr;
}

size_t AudioSystem::FreeSlot() {
    for (size_t i = 0; i < m_voices.size(); ++i)
        if (!m_voices[i].active) return i;
    // Both lists grow together to keep their indices matched. Growing may move the voices, so a
    // pointer from Find must not be held across Start.
    if (m_voices.size() < kMaxVoices) {
        m_voices.emplace_back();
        m_owners.emplace_back();
        return m_voices.size() - 1;
    }
    // Full: the oldest one-shot makes room (or, with none, the oldest voice).
    size_t pick = 0;
    bool pickIsShot = false;
    for (size_t i = 0; i < m_owners.size(); ++i) {
        const bool shot = m_owners[i].oneShot;
        // Any one-shot beats a non-shot, and among equals the lower serial wins. With slot 0 a
        // source's own clip (serial 5) and slots 1 and 2 one-shots (serials 9 and 7), the pick
        // goes from 0 to 1 to 2. The slot returned is still active, and Start overwrites it.
        if ((shot && !pickIsShot) || (shot == pickIsShot && m_owners[i].serial < m_owners[pick].serial)) {
            pick = i;
            pickIsShot = shot;
        }
    }
    return pick;
}

bool AudioSystem::SoundingCopy(size_t slot, const AudioClip* clip) const {
    const MixVoice& v = m_voices[slot];
    return v.active && !v.stopping && m_owners[slot].oneShot && v.clip.get() == clip;
}

int AudioSystem::CopiesSounding(const AudioClip* clip) const {
    int n = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
        if (SoundingCopy(i, clip)) ++n;
    return n;
}

void AudioSystem::MakeRoomForACopy(const AudioClip* clip) {
    // One pass: the copies are counted and the oldest of them found together.
    int copies = 0;
    size_t oldest = 0;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (!SoundingCopy(i, clip)) continue;
        if (copies++ == 0 || m_owners[i].serial < m_owners[oldest].serial) oldest = i;
    }
    // The copy is marked stopping but stays active, so FreeSlot does not yet see its slot as
    // empty, while SoundingCopy no longer counts it. At the limit this leaves one fewer, and the
    // new copy fills the count again.
    if (copies >= kMaxCopiesOfAClip) m_voices[oldest].stopping = true;
}

VoiceHandle AudioSystem::Start(AudioSource& source, const AudioClipRef& clip, bool oneShot,
                               float volumeScale) {
    // Must come before the new voice is set up, or the new copy would be counted with the old
    // ones.
    if (oneShot) MakeRoomForACopy(clip.get());
    const size_t slot = FreeSlot();
    Owner& o = m_owners[slot];
    o.source = &source;
    o.volumeScale = volumeScale;
    o.oneShot = oneShot;
    // The change makes handles to the slot's previous voice stale. A wrap to 0 becomes 1, so no
    // handle given out has the generation 0 of a default VoiceHandle.
    if (++o.generation == 0) o.generation = 1;
    o.serial = m_nextSerial++;
    // The slot may hold values of an earlier voice, even one still active, so the playing state is
    // set anew here.
    MixVoice& v = m_voices[slot];
    v.clip = clip;
    v.position = Mixer::StartPosition(*clip, source.pitch());
    v.pitch = source.pitch();
    v.volume = source.mute() ? 0.0f : source.volume() * volumeScale;
    v.group = source.group();
    v.loop = !oneShot && source.loop();
    v.active = true;
    v.lastGain = -1.0f;
    v.stopping = false;
    v.cursor.reset();
    return {static_cast<uint32_t>(slot), o.generation};
}

MixVoice* AudioSystem::Find(VoiceHandle handle) {
    if (handle.slot >= m_voices.size() || m_owners[handle.slot].generation != handle.generation)
        return nullptr;
    return &m_voices[handle.slot];
}

const MixVoice* AudioSystem::Find(VoiceHandle handle) const {
    if (handle.slot >= m_voices.size() || m_owners[handle.slot].generation != handle.generation)
        return nullptr;
    return &m_voices[handle.slot];
}

// A stale handle does nothing, so a voice that has since taken the slot is not cut off. The
// generation stays as it is, and the handle still finds the inactive voice until Start reuses the
// slot.
void AudioSystem::StopVoice(VoiceHandle handle) {
    if (MixVoice* v = Find(handle)) {
        v->active = false;
        v->clip.reset();
        v->cursor.reset();
        m_owners[handle.slot].source = nullptr;
    }
}

int AudioSystem::CountOneShots(const AudioSource& source) const {
    int n = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
        if (m_voices[i].active && !m_voices[i].stopping && m_owners[i].oneShot &&
            m_owners[i].source == &source)
            ++n;
    return n;
}

int AudioSystem::activeVoiceCount() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const MixVoice& v) { return v.active; }));
}

void AudioSystem::Note(AudioEventKind kind, const AudioSource& source, const AudioClip* clip,
                       float volumeScale) {
    if (!m_recorder) return;
    AudioEvent e;
    e.kind = kind;
    if (clip) e.clip = clip->name;
    e.source = source.owner().name();
    e.pitch = source.pitch();
    // The volume is noted as if unmuted, with mute kept apart: volume 0.5 at scale 0.5 is recorded
    // as 0.25 whether or not the source is muted.
    e.volume = source.volume() * volumeScale;
    e.muted = source.mute();
    e.group = source.group();
    e.frame = m_time.Frame();
    m_recorder->Record(e);
}

void AudioSystem::Refresh() {
    for (size_t i = 0; i < m_voices.size(); ++i) {
        MixVoice& v = m_voices[i];
        if (!v.active) continue;
        const Owner& o = m_owners[i];
        if (!o.source) {
            v.active = false;
            continue;
        }
        const AudioSource& s = *o.source;
        v.pitch = s.pitch();
        v.volume = s.mute() ? 0.0f : s.volume() * o.volumeScale;
        v.group = s.group();
        // One-shots keep the false that Start gave them, even if their source loops.
        if (!o.oneShot) v.loop = s.loop();
    }
}

void AudioSystem::Render(float* out, int frames, int sampleRate, int channels) {
    if (!out || frames <= 0 || (channels != 1 && channels != 2)) return;
    // Set even while paused and not cleared here, so from the first valid call on Update leaves
    // playback to Render.
    m_hasOutput = true;
    if (m_paused || sampleRate <= 0) {
        // The mixer gets no voices, so their positions stay put and playback resumes where it was.
        m_mixer.Render({}, out, frames, channels, sampleRate);
        return;
    }
    Refresh();
    m_mixer.Render(m_voices, out, frames, channels, sampleRate);
}

void AudioSystem::Update() {
    // With an output, Render already moves the voices; advancing them here too would count the
    // same time twice.
    if (m_hasOutput || m_paused) return;
    Refresh();
    Mixer::Advance(m_voices, static_cast<double>(m_time.UnscaledDeltaTime()));
}

}  // namespace reef
