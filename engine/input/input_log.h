// The input log: a line-based text of timed input events that a person can read and write by hand.
// The recorder writes it, the scripted source reads it, and a battle replays from it exactly.
//
//     # frame  event
//     1   pointer 900 450            # move (the default)
//     12  pointer 900 450 down       # primary button; "down 1" is the right button
//     15  pointer 905.5 452 up
//     30  key L down
//     31  wheel -1
//
// Frame numbers are Time::Frame() of the tick in which the event applies (1 for the first tick) and
// never go down from one line to the next. Blank lines and everything after '#' are ignored. The
// format is described for players and testers in docs/input_log.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace reef {

/// An event and the frame in which it applies.
struct TimedInputEvent {
    uint64_t frame = 1;
    InputEvent event;

    bool operator==(const TimedInputEvent&) const = default;
};

/// What is wrong with one line of a log.
struct InputLogError {
    /// 1 for the first line of the text.
    int line = 0;
    std::string message;

    /// "line 4: unknown key \"Foo\"".
    std::string What() const;
};

/// The result of reading a log: the events when every line was good, else every line's error.
struct InputLogParse {
    std::vector<TimedInputEvent> events;
    std::vector<InputLogError> errors;

    /// No line had an error.
    bool ok() const { return errors.empty(); }
};

/// Reads a whole log. With any bad line, `events` is empty and `errors` names every bad line.
InputLogParse ParseInputLog(std::string_view text);
/// One log line for `event` in `frame`, without the line break. Positions and wheel turns are written
/// so that reading the line gives back exactly the same floats.
std::string FormatInputLogLine(uint64_t frame, const InputEvent& event);
/// A whole log, one line per event, each ending with a line break.
std::string FormatInputLog(const std::vector<TimedInputEvent>& events);

}  // namespace reef
