#include "engine/input/input_recorder.h"

#include "engine/input/input_log.h"

namespace reef {

void InputRecorder::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    if (!m_inner) return;
    const size_t first = out.size();
    m_inner->Poll(frame, out);
    for (size_t i = first; i < out.size(); ++i) {
        // Input ignores a broken event; the log says so in a comment instead of holding a bad line.
        if (out[i].IsValid()) {
            m_text += FormatInputLogLine(frame, out[i]);
            ++m_events;
        } else {
            m_text += "# an invalid event was ignored here";
        }
        m_text += '\n';
    }
}

void InputRecorder::AddComment(std::string_view text) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        m_text += "# ";
        m_text += text.substr(pos, end - pos);
        m_text += '\n';
        pos = end + 1;
    }
}

}  // namespace reef
