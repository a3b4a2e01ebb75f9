// reef::Text: a plain UI label. The platform lays the text out in the rectangle with the game's font
// (Noto Sans CJK SC) at fontSize pixels of the logical screen, aligned as set; "\n" breaks lines.
// Labels do not take the pointer unless takesPointer is switched on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace reef {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
/// A shadow (drawn offset below right) or an outline (drawn around) in effectColor.
enum class TextEffect { None, Shadow, Outline };

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;

    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
  public:
    /// A label; it does not take the pointer unless takesPointer is switched on.
    Text() : Graphic(false) {}

    /// The text, UTF-8.
    std::string text;
    /// Font size in logical screen pixels.
    float fontSize = 32.0f;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool bold = false;
    TextEffect effect = TextEffect::None;
    /// Colour of the shadow or outline.
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};

    /// The text in coloured runs, in reading order, before the tint. A plain label is one run in its
    /// colour (none when the text is empty); a rich-text label splits at its colour tags.
    virtual std::vector<TextRun> Runs() const {
        if (text.empty()) return {};
        return {{text, color}};
    }
};

}  // namespace reef
