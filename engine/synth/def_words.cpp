/*
 * Small text helpers that each judge one line or word and report failure by their return value,
 * without throwing or logging. The views they hand back point into the caller's text, which must
 * outlive them.
 */
#include "engine/synth/def_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/text_words.h"

namespace reef::synth {

std::string_view StripComment(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed.front() == '#') return {};
    // Starts at 1 because line[i - 1] is read. "F#3 # high" is cut to "F#3 ", with the blank
    // before the comment kept.
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        const bool afterSpace = line[i - 1] == ' ' || line[i - 1] == '\t';
        const bool beforeSpace =
            i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
        if (afterSpace && beforeSpace) return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(std::string_view s, double& out) {
    // from_chars does not accept a leading '+'.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", hence the finite check. On false, out may already be
    // overwritten: "3x" leaves 3 in it.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInteger(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "3.5" fails because reading stops at the point, and a value too large for int fails through
    // ec.
    return ec == std::errc() && end == s.data() + s.size();
}

bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Splits "key=value"; false when there is no '=' or either side is empty.
bool SplitOption(std::string_view word, std::string_view& key, std::string_view& value) {
    // Splits at the first '=', so "a=b=c" gives the value "b=c".
    const size_t eq = word.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == word.size()) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

}  // namespace reef::synth
