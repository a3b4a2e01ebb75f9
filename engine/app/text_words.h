// Small helpers for the engine's line-based text formats (input logs, sound definitions, the art
// catalogue): words split at blanks, and blanks trimmed.
#pragma once

#include <string_view>
#include <vector>

namespace reef {

/// True for the blanks that separate words: space, tab and carriage return.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

/// The words of `line`, split at runs of blanks (views into `line`).
inline std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

/// `s` without blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace reef
