// Reading the services' small text files line by line: the configuration, the holiday calendar, the
// feed's posts and the board's announcements all come as lines, some of them `key = value`.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace tidekeep::services {

/// `s` without ASCII blanks (space, tab, line breaks) at either end.
inline std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

/// Calls `fn(line, number)` for each line of `text`, numbered from 1, without its line break.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        fn(text.substr(0, end), ++number);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

/// A `key = value` line split at its first '=', both sides trimmed; nothing for a line without one.
inline std::optional<std::pair<std::string_view, std::string_view>> SplitKeyValue(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::pair{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

}  // namespace tidekeep::services
