// The input log: a line-based text of timed input events that a person can read and write by hand.
// The recorder writes it, the scripted source reads it, and a battle replays from it exactly.
//
//     # frame  event
//     1   pointer 900 450            # move (the default)
//     12  pointer 900 450 down       # primary button; "down 1" is the right button
//     15  pointer 905.5 452 up
//     30  key L down
//     31  wheel -1
//     90  resume                     # back after the platform held the program (focus, background)
//
// Frame numbers are Time::Frame() of the tick in which the event applies (1 for the first tick) and
// never go down from one line to the next. Blank lines and everything after '#' are ignored. The
// format is described for players and testers in docs/input_log.md.
#pragma once

#include <cstdint>
#include <optional>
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

/// The most bad lines a parse keeps to be shown; the rest are only counted.
inline constexpr size_t kInputLogErrorsListed = 20;

/// The result of reading a log: the events when every line was good, else the errors.
struct InputLogParse {
    std::vector<TimedInputEvent> events;
    /// The first kInputLogErrorsListed bad lines, in order.
    std::vector<InputLogError> errors;
    /// Every bad line, listed or not.
    size_t errorCount = 0;

    /// No line had an error.
    bool ok() const { return errorCount == 0; }
};

/// Reads a whole log. With any bad line, `events` is empty, `errorCount` counts the bad lines and
/// `errors` names the first of them. Words quoted in the messages are cut short when long.
InputLogParse ParseInputLog(std::string_view text);
/// What the head line of a recording says about the run it came from.
struct InputLogHeader {
    std::optional<uint64_t> seed;
    /// Empty when the line names no scene.
    std::string scene;
    /// The run kept its stored settings in memory (the line holds kInputLogSettingsInMemory): a replay
    /// needs a new player's settings too.
    bool settingsInMemory = false;
};

/// The mark a recording's head line carries, anywhere after the scene, when the run's stored settings
/// lived in memory.
inline constexpr std::string_view kInputLogSettingsInMemory = "; settings in memory";

/// The text of a recording's head comment: "seed 7 scene spine" (written as "# seed 7 scene spine ...";
/// anything may follow on the line).
std::string FormatInputLogHeader(uint64_t seed, std::string_view scene);
/// The seed, the scene and the in-memory mark from the first line of `text` when it is such a comment;
/// empty otherwise (a mark on a line without a seed counts for nothing).
InputLogHeader ReadInputLogHeader(std::string_view text);

/// One log line for `event` in `frame`, without the line break. Positions and wheel turns are written
/// so that reading the line gives back exactly the same floats.
std::string FormatInputLogLine(uint64_t frame, const InputEvent& event);
/// A whole log, one line per event, each ending with a line break.
std::string FormatInputLog(const std::vector<TimedInputEvent>& events);

}  // namespace reef
