// Text layout: breaking coloured runs of UTF-8 text into lines that fit a box, and placing each line by
// the alignment. Chinese breaks between any two characters (never before closing punctuation such as
// "，。！？"), other scripts at spaces; a word longer than the box breaks where it must. Pure code: the
// width of a piece of text comes from a function, so tests and the SDL text renderer share it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reef::platform {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

/// A stretch of text drawn in one colour; `colorIndex` is the caller's (the run's index, usually).
struct TextRun {
    std::string_view text;
    int colorIndex = 0;
};

/// A piece of one run on one line, placed in the box: x, y of its top-left corner in pixels from the
/// box's top-left corner.
struct PlacedText {
    std::string text;
    int colorIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
};

struct TextLayoutRequest {
    std::span<const TextRun> runs;
    /// The box in pixels.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    /// The height of one line in pixels (the font's line skip).
    float lineHeight = 0.0f;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    /// Break lines that are wider than the box (explicit '\n' always breaks).
    bool wrap = true;
};

struct TextLayout {
    std::vector<PlacedText> pieces;
    int lineCount = 0;
    /// The widest line, and the height of all lines, in pixels.
    float width = 0.0f;
    float height = 0.0f;
};

/// Width in pixels of a piece of text (one line, no '\n').
using MeasureText = std::function<float(std::string_view)>;

/// Lays out `request`'s runs. Lines taller than the box overflow it (top, middle or bottom aligned).
TextLayout LayOutText(const TextLayoutRequest& request, const MeasureText& measure);

/// The length in bytes of the UTF-8 sequence starting at text[i] (1 for a malformed byte).
size_t Utf8Length(std::string_view text, size_t i);
/// The code point at text[i] (U+FFFD for a malformed sequence).
char32_t Utf8Decode(std::string_view text, size_t i);

}  // namespace reef::platform
