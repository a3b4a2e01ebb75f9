// The words of the sound definition format (sound_parser.h): comments, numbers, names and name=value
// options. Shared by the statement reader and the reading of steps.
#pragma once

#include <string_view>

namespace reef::synth {

/// `line` without its comment. '#' also marks a sharp ("#4", "F#3"), so a comment is a '#' that starts the
/// line or stands alone: after a blank and before a blank or the line's end.
std::string_view StripComment(std::string_view line);
/// A finite number, optionally with a leading '+'; false for anything else (the whole word must be read).
bool ParseNumber(std::string_view s, double& out);
/// A whole number, optionally with a leading '+'.
bool ParseInteger(std::string_view s, int& out);
/// A name of letters, digits and '_' (sounds, instruments, patterns).
bool IsName(std::string_view s);
/// Splits "key=value"; false when there is no '=' or either side is empty.
bool SplitOption(std::string_view word, std::string_view& key, std::string_view& value);

}  // namespace reef::synth
