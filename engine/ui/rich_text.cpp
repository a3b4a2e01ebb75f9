/*
 * Cuts a tagged string into coloured runs in one pass from left to right. A stack holds the
 * colours of the open tags; at each valid tag the plain text before it is appended in the colour
 * on top, and only then is the stack changed. ParseTagColor decides whether an opening tag's value
 * is a colour, and a refusal leaves the tag in the text.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace reef {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The usual web colour values of these names.
constexpr std::array<NamedColor, 24> kNamedColors = {{
    {"red", 0xFF0000},    {"green", 0x008000},     {"blue", 0x0000FF},     {"white", 0xFFFFFF},
    {"black", 0x000000},  {"yellow", 0xFFFF00},    {"orange", 0xFFA500},   {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},   {"fuchsia", 0xFF00FF},  {"grey", 0x808080},
    {"gray", 0x808080},   {"purple", 0x800080},    {"brown", 0xA52A2A},    {"lime", 0x00FF00},
    {"navy", 0x000080},   {"teal", 0x008080},      {"olive", 0x808000},    {"maroon", 0x800000},
    {"silver", 0xC0C0C0}, {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0}, {"pink", 0xFFC0CB},
}};

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only `s` is lowered, so `prefix` must already be lower case. `at` must not exceed s.size(), or
// the unsigned subtraction wraps round.
bool StartsWithIgnoringCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[at + i]) != prefix[i]) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), color});
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Six digits leave the alpha at 255, eight overwrite it. "#63cc7E" gives 99, 204, 126,
        // 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color::Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    // The lengths are compared too, since a prefix match alone would take "redd" for red.
    for (const NamedColor& named : kNamedColors)
        if (value.size() == named.name.size() && StartsWithIgnoringCase(value, 0, named.name))
            return Color::Hex(named.rgb);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> open;  // colours of the tags open now, innermost last
    auto current = [&] { return open.empty() ? baseColor : open.back(); };
    size_t plainStart = 0;  // start of the text not yet appended
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t tagEnd = 0;
        std::optional<Color> opened;
        bool closes = false;
        if (StartsWithIgnoringCase(text, i, kOpen)) {
            const size_t valueStart = i + kOpen.size();
            const size_t gt = text.find('>', valueStart);
            // In "<color=<color=red>" the first '<' stays plain text and the scan finds the real
            // tag at the second.
            const size_t lt = text.find('<', valueStart);
            // The value runs to the first '>'; a '<' before it means this '<' was not a tag.
            if (gt != std::string_view::npos && (lt == std::string_view::npos || lt > gt)) {
                opened = ParseTagColor(text.substr(valueStart, gt - valueStart));
                tagEnd = gt + 1;
            }
        } else if (!open.empty() && StartsWithIgnoringCase(text, i, kClose)) {
            closes = true;
            tagEnd = i + kClose.size();
        }
        // Stepping one character, not past the failed tag, lets a valid tag further on still be
        // found. The skipped characters stay in the pending text because plainStart does not move.
        if (!opened && !closes) {
            ++i;  // plain text, '<' and all
            continue;
        }
        // Must come before the stack changes. For "a<color=red>b</color>c" the tag at 1 appends
        // "a" in the base colour, the one at 13 appends "b" in red, and "c" is left for the end.
        Append(runs, text.substr(plainStart, i - plainStart), current());
        if (opened) {
            open.push_back(*opened);
        } else {
            open.pop_back();
        }
        i = tagEnd;
        plainStart = i;
    }
    Append(runs, text.substr(plainStart), current());
    return runs;
}

}  // namespace reef
