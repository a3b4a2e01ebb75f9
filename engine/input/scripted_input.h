// reef::ScriptedInput: an input source that plays events given by code or read from an input log. Tests
// and replays (an autoplay run's recording among them) use it instead of the window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_log.h"

namespace reef {

class ScriptedInput final : public InputSource {
  public:
    ScriptedInput() = default;

    /// Adds `event` for frame `frame` (1 for the first tick). Events of one frame keep the order in
    /// which they were added. An event for a frame already polled goes out at the next poll.
    void Add(uint64_t frame, const InputEvent& event);
    /// Adds every event of an input log. With any bad line nothing is added and the errors are
    /// returned (one per bad line, with its line number); an empty result means the log was loaded.
    [[nodiscard]] std::vector<InputLogError> LoadLog(std::string_view text);

    /// Hands out every event not handed out yet whose frame is `frame` or earlier.
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;

    /// Events not handed out yet.
    size_t pending() const { return m_events.size() - m_next; }
    /// The frame of the last event added (0 when none): the script is over after it.
    uint64_t lastFrame() const { return m_lastFrame; }

  private:
    std::vector<TimedInputEvent> m_events;  // sorted by frame; stable for events of one frame
    size_t m_next = 0;                      // first event not handed out
    uint64_t m_lastFrame = 0;
};

}  // namespace reef
