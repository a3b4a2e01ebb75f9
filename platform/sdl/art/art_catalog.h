// The art catalogue (assets/art/catalog.txt): which sprites the atlas holds and how each is made, one
// line a sprite:
//
//   # name      kind   source                  size      pivot     options
//   fish_1      emoji  1F41F                   0.8       0.5,0.5   fallback=fish:#ff9f43
//   thunder_net emoji  1F578+26A1@0.6:0.2,0.2  0.9       0.5,0.5   fallback=net:#ffd23f
//   castle_0    shape  castle:0                3.2x3.0   0.5,0.5   ppu=100
//
// kind is `emoji` (glyphs of Noto Color Emoji by hexadecimal code point; several joined by + are drawn
// over each other, each optionally @scale:dx,dy with offsets as fractions of the cell, y up) or `shape`
// (drawn in code: NAME or NAME:VARIANT). size is the height in world units (the width follows the
// picture) or WIDTHxHEIGHT. pivot is the point on the object's position, 0..1 from the bottom-left.
// Options: fallback=SHAPE:#RRGGBB (what an emoji becomes without its glyph), ppu=N (a shape's pixels
// per world unit, default 128), px=N (an emoji's cell height in pixels, default the glyph's 128).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/art/canvas.h"

namespace reef::platform::art {

enum class ArtKind { Emoji, Shape };

/// One glyph of an emoji sprite; offsets are fractions of the cell (x right, y up).
struct GlyphLayer {
    char32_t codepoint = 0;
    float scale = 1.0f;
    float dx = 0.0f, dy = 0.0f;
};

struct ArtEntry {
    std::string name;
    ArtKind kind = ArtKind::Shape;
    /// The line of the catalogue, for messages.
    int line = 0;
    std::vector<GlyphLayer> glyphs;
    /// The shape drawn (for an emoji: its drawn stand-in) and its variant ("" when none).
    std::string shape;
    std::string variant;
    Rgba colour = Rgba::Hex("#7fb2ff");
    /// World units; width 0 means "from the picture's aspect".
    float width = 0.0f, height = 1.0f;
    float pivotX = 0.5f, pivotY = 0.5f;
    /// Pixels per world unit of a shape (0: the default).
    float ppu = 0.0f;
    /// An emoji's cell height in pixels (0: the glyph's own).
    int px = 0;
};

struct ArtCatalog {
    std::vector<ArtEntry> entries;
    /// "file:line: message" for every line that could not be read (those lines are left out).
    std::vector<std::string> errors;
};

/// Reads a catalogue; `fileName` names it in messages. Never throws.
ArtCatalog ParseArtCatalog(std::string_view text, std::string_view fileName);

/// Encodes a code point as UTF-8 (for SDL_ttf).
std::string Utf8(char32_t codepoint);

}  // namespace reef::platform::art
