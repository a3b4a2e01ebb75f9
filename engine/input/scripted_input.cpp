#include "engine/input/scripted_input.h"

#include <algorithm>

namespace reef {

void ScriptedInput::Add(uint64_t frame, const InputEvent& event) {
    // Insert after every event of the same or an earlier frame, but never among those already out.
    auto it = std::upper_bound(m_events.begin() + static_cast<std::ptrdiff_t>(m_next), m_events.end(), frame,
                               [](uint64_t f, const TimedInputEvent& e) { return f < e.frame; });
    m_events.insert(it, {frame, event});
    m_lastFrame = std::max(m_lastFrame, frame);
}

std::vector<InputLogError> ScriptedInput::LoadLog(std::string_view text) {
    InputLogParse parsed = ParseInputLog(text);
    if (!parsed.ok()) return std::move(parsed.errors);
    for (const TimedInputEvent& e : parsed.events) Add(e.frame, e.event);
    return {};
}

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        out.push_back(m_events[m_next++].event);
    // Drop what has gone out once it is most of the store, so that long scripts stay small.
    if (m_next > 64 && m_next * 2 > m_events.size()) {
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(m_next));
        m_next = 0;
    }
}

}  // namespace reef
