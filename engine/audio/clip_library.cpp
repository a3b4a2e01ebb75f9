/*
 * Holds shared clips in a map keyed by name, where Get turns a failed Find into a stored silent
 * clip, so later lookups share it.
 */
#include "engine/audio/clip_library.h"

#include "engine/app/log.h"

namespace reef {

void ClipLibrary::Add(AudioClipRef clip) {
    if (clip) m_clips[clip->name] = std::move(clip);
}

AudioClipRef ClipLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? AudioClipRef{} : it->second;
}

AudioClipRef ClipLibrary::Get(std::string_view name) {
    if (AudioClipRef c = Find(name)) return c;
    if (m_log) m_log->Warn("sound \"{}\" is not in the sound bank: a silent stand-in plays", name);
    auto stand_in = std::make_shared<AudioClip>();
    stand_in->name = std::string(name);
    stand_in->sampleRate = 8000;
    stand_in->channels = 1;
    // Having frames keeps Mixer::Playable true, so the voice lasts instead of ending at once.
    stand_in->samples.assign(800, 0.0f);
    Add(stand_in);
    return stand_in;
}

std::vector<AudioClipRef> ClipLibrary::All() const {
    std::vector<AudioClipRef> out;
    out.reserve(m_clips.size());
    for (const auto& [name, clip] : m_clips) out.push_back(clip);
    return out;
}

}  // namespace reef
