/*
 * Answers questions about the recorded audio requests by scanning them in the order they arrived,
 * and turns them into readable text.
 */
#include "engine/audio/recording_audio.h"

#include <fmt/format.h>

namespace reef {

std::string_view AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::PlayOnce:
            return "one-shot";
        case AudioEventKind::Stop:
            return "stop";
    }
    return "?";
}

int RecordingAudio::Count(AudioEventKind kind, std::string_view clip) const {
    int n = 0;
    // An empty name matches everything, so requests recorded without a clip cannot be counted on
    // their own.
    for (const AudioEvent& e : m_events)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

// Searches from the newest back; the pointer is into m_events, so a later Record or Clear can
// leave it dangling.
const AudioEvent* RecordingAudio::Last(AudioEventKind kind) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

std::vector<std::string> RecordingAudio::Lines() const {
    std::vector<std::string> out;
    out.reserve(m_events.size());
    for (const AudioEvent& e : m_events)
        out.push_back(fmt::format("{} {} {} on {} pitch {} volume {}{}", e.frame, AudioEventKindName(e.kind),
                                  e.clip.empty() ? "(none)" : e.clip, e.source, e.pitch, e.volume,
                                  e.muted ? " muted" : ""));
    return out;
}

}  // namespace reef
