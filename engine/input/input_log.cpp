/*
 * Converts timed input events to log text and back. ParseInputLog cuts the text into lines and
 * words, lets ParseEvent build each event, and gathers errors instead of stopping at the first.
 * The Format functions write lines that the parser accepts for valid events, with floats that
 * survive the round trip. The header functions deal with the seed line, which ParseInputLog itself
 * skips as a comment.
 */
#include "engine/input/input_log.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "engine/app/text_words.h"

namespace reef {
namespace {

// The whole word must be a number: "1.5x" fails because ptr stops before the end. from_chars
// accepts "inf" and "nan", so the isfinite check is what turns them away.
std::optional<float> ParseFloat(std::string_view word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Gives nothing for an empty word, a sign as in "-1", trailing characters or a value too large for
// 64 bits.
std::optional<uint64_t> ParseUnsigned(std::string_view word) {
    uint64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale, so 905.5 becomes "905.5".
std::string FormatFloat(float value) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

// Reads the words after the frame number into `event`; returns the problem, or empty when the
// words make a good event.
std::string ParseEvent(const std::vector<std::string_view>& words, InputEvent& event) {
    // The caller has already made sure that there are at least two words.
    const std::string_view kind = words[1];
    // Counts the words consumed so far, frame number included; whatever lies beyond it at the end
    // is an error.
    size_t used = 2;
    if (kind == "pointer") {
        if (words.size() < 4) return "a pointer event needs x and y: <frame> pointer <x> <y> [down|up|move]";
        const auto x = ParseFloat(words[2]);
        if (!x) return fmt::format("pointer x {} is not a finite number", QuoteWord(words[2]));
        const auto y = ParseFloat(words[3]);
        if (!y) return fmt::format("pointer y {} is not a finite number", QuoteWord(words[3]));
        // Starts as a move with button 0. An action word then changes only the kind, so the
        // position stays and "down" without a number means the primary button.
        event = InputEvent::PointerMove({*x, *y});
        used = 4;
        if (words.size() > 4) {
            const std::string_view action = words[4];
            used = 5;
            if (action == "down" || action == "up") {
                event.kind = action == "down" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                if (words.size() > 5) {
                    const auto b = ParseUnsigned(words[5]);
                    // The range is checked on the 64-bit value, before the cast to int could cut a
                    // huge number down to a valid button.
                    if (!b || *b >= kPointerButtonCount)
                        return fmt::format("pointer button {} is not 0, 1 or 2", QuoteWord(words[5]));
                    event.button = static_cast<int>(*b);
                    used = 6;
                }
            } else if (action != "move") {
                return fmt::format("pointer action {} is not down, up or move", QuoteWord(action));
            }
        }
    } else if (kind == "key") {
        if (words.size() < 4) return "a key event needs a key and down or up: <frame> key <NAME> down|up";
        const auto key = KeyFromName(words[2]);
        if (!key) return fmt::format("unknown key {}", QuoteWord(words[2]));
        if (words[3] == "down") {
            event = InputEvent::KeyDown(*key);
        } else if (words[3] == "up") {
            event = InputEvent::KeyUp(*key);
        } else {
            return fmt::format("key action {} is not down or up", QuoteWord(words[3]));
        }
        used = 4;
    } else if (kind == "wheel") {
        if (words.size() < 3) return "a wheel event needs a turn in notches: <frame> wheel <dy>";
        const auto dy = ParseFloat(words[2]);
        if (!dy) return fmt::format("wheel turn {} is not a finite number", QuoteWord(words[2]));
        event = InputEvent::Wheel(*dy);
        used = 3;
    } else if (kind == "resume") {
        event = InputEvent::Resume();
        used = 2;
    } else {
        return fmt::format("unknown event {} (expected pointer, key, wheel or resume)", QuoteWord(kind));
    }
    // For "12 pointer 900 450 move 1", used is 5 and there are 6 words, so the "1" is reported.
    if (words.size() > used) return fmt::format("unexpected {} after the event", QuoteWord(words[used]));
    return {};
}

}  // namespace

std::string InputLogError::What() const {
    return fmt::format("line {}: {}", line, message);
}

InputLogParse ParseInputLog(std::string_view text) {
    InputLogParse result;
    uint64_t lastFrame = 0;
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, empty text still makes one pass, and text ending in a line break gets a last empty
    // line; both yield no words and are skipped. Setting pos to end + 1 after the last line ends
    // the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so that error messages match the
        // line numbers of the text.
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        // Every bad line is counted; only the first few are kept to be shown.
        auto fail = [&](std::string message) {
            if (result.errors.size() < kInputLogErrorsListed)
                result.errors.push_back({lineNumber, std::move(message)});
            ++result.errorCount;
        };
        const auto frame = ParseUnsigned(words[0]);
        if (!frame) {
            fail(fmt::format("{} is not a frame number (a whole number, 1 or more)", QuoteWord(words[0])));
            continue;
        }
        if (*frame == 0) {
            fail("frame 0 does not exist: the first tick is frame 1");
            continue;
        }
        if (words.size() < 2) {
            fail("the frame number is not followed by an event (pointer, key, wheel or resume)");
            continue;
        }
        InputEvent event;
        if (std::string problem = ParseEvent(words, event); !problem.empty()) {
            fail(std::move(problem));
            continue;
        }
        // Equal frames are fine, since several events can share a tick. Only accepted lines move
        // lastFrame: after frames 5, 3, 4, both 3 and 4 are reported against 5.
        if (*frame < lastFrame) {
            fail(fmt::format("frame {} comes after frame {}: lines must be in frame order", *frame,
                             lastFrame));
            continue;
        }
        lastFrame = *frame;
        result.events.push_back({*frame, event});
    }
    // One bad line discards the good events too, so a caller cannot replay part of a log by
    // accident.
    if (!result.ok()) result.events.clear();
    return result;
}

std::string FormatInputLogHeader(uint64_t seed, std::string_view scene) {
    return fmt::format("seed {} scene {}", seed, scene);
}

// Each early return hands back a header without a seed, scene or mark; a seed alone is enough to
// go on, and the scene is optional.
InputLogHeader ReadInputLogHeader(std::string_view text) {
    InputLogHeader header;
    // When there is no line break, find gives npos and substr takes the whole text.
    std::string_view first = TrimBlanks(text.substr(0, text.find('\n')));
    if (!first.starts_with('#')) return header;
    const std::vector<std::string_view> words = SplitWords(first.substr(1));
    if (words.size() < 2 || words[0] != "seed") return header;
    const auto seed = ParseUnsigned(words[1]);
    if (!seed) return header;
    header.seed = seed;
    if (words.size() >= 4 && words[2] == "scene") header.scene = std::string(words[3]);
    header.settingsInMemory = first.find(kInputLogSettingsInMemory) != std::string_view::npos;
    return header;
}

// The line can be read back only for a valid event: Key::None is written as "None", which
// KeyFromName refuses, and ParseFloat refuses a number that is not finite.
std::string FormatInputLogLine(uint64_t frame, const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            return fmt::format("{} key {} down", frame, KeyName(event.key));
        case InputEvent::Kind::KeyUp:
            return fmt::format("{} key {} up", frame, KeyName(event.key));
        case InputEvent::Kind::PointerMove:
            return fmt::format("{} pointer {} {}", frame, FormatFloat(event.position.x),
                               FormatFloat(event.position.y));
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp: {
            std::string line = fmt::format("{} pointer {} {} {}", frame, FormatFloat(event.position.x),
                                           FormatFloat(event.position.y),
                                           event.kind == InputEvent::Kind::PointerDown ? "down" : "up");
            // Button 0 is left out because ParseEvent assumes it when no number follows the
            // action.
            if (event.button != 0) line += fmt::format(" {}", event.button);
            return line;
        }
        case InputEvent::Kind::Wheel:
            return fmt::format("{} wheel {}", frame, FormatFloat(event.wheel));
        case InputEvent::Kind::Resume:
            return fmt::format("{} resume", frame);
    }
    return fmt::format("{} # unknown event", frame);
}

// Writes events in the order given without sorting, so they must already be in frame order for
// ParseInputLog to accept the text.
std::string FormatInputLog(const std::vector<TimedInputEvent>& events) {
    std::string text;
    for (const TimedInputEvent& e : events) {
        text += FormatInputLogLine(e.frame, e.event);
        text += '\n';
    }
    return text;
}

}  // namespace reef
