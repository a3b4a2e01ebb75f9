// Small helpers for the engine's line-based text formats (input logs, sound definitions, the art
// catalogue): words split at blanks, blanks trimmed, and a word quoted safely in a message.
#pragma once

#include <cstdio>
#include <string>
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

/// `word` in double quotes for an error message: at most `maxBytes` of it (cut at a whole UTF-8
/// character, then "..." and the word's full size), with control characters written as \xNN so that
/// a bad file cannot flood or steer the terminal.
inline std::string QuoteWord(std::string_view word, size_t maxBytes = 40) {
    size_t shown = word.size();
    if (shown > maxBytes) {
        shown = maxBytes;
        while (shown > 0 && (static_cast<unsigned char>(word[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string out = "\"";
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < word.size()) out += "...";
    out += "\"";
    if (shown < word.size()) out += " (" + std::to_string(word.size()) + " bytes)";
    return out;
}

}  // namespace reef
