// reef::InputRecorder: an input source that wraps another one, passes its events through unchanged and
// writes each of them as a line of the input log. Played back through ScriptedInput with the same
// seed and dt, the log gives the same game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace reef {

class InputRecorder final : public InputSource {
  public:
    /// Records what `inner` hands out; `inner` must outlive the recorder (null records nothing).
    explicit InputRecorder(InputSource* inner) : m_inner(inner) {}

    /// Polls the wrapped source, passes its events on and appends one log line per event.
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    /// Appends "# text" (one comment line per line of `text`), e.g. the seed and dt of the run.
    void AddComment(std::string_view text);

    /// The log so far; every line ends with a line break.
    const std::string& text() const { return m_text; }
    /// Events recorded so far.
    size_t eventCount() const { return m_events; }

  private:
    InputSource* m_inner;
    std::string m_text;
    size_t m_events = 0;
};

}  // namespace reef
