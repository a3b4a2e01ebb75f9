// reef::platform::TextRenderer: UTF-8 text through SDL2_ttf (HarfBuzz shaping) in the game's font, at
// any pixel size. Each distinct (text, size, style) is rendered once into a white texture and tinted
// when drawn; textures not drawn for a while are evicted once the cache passes its budget. Fonts are
// opened once per pixel size from one copy of the font file in memory.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_locator.h"

namespace reef::platform {

/// A font file mapped read-only into memory (unmapped when the last holder lets go).
struct FontData {
    FontData(const uint8_t* b, size_t n) : bytes(b), size(n) {}
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;
    const uint8_t* bytes;
    size_t size;
};

/// Bits of SDL_ttf's font styles the game uses.
enum TextStyle : int {
    kTextNormal = TTF_STYLE_NORMAL,
    kTextBold = TTF_STYLE_BOLD,
    kTextItalic = TTF_STYLE_ITALIC
};

class TextRenderer {
  public:
    /// Loads `font` for `renderer`. On failure returns null and sets `error` (the file cannot be read or
    /// is not a font). Needs TTF_Init. Main thread.
    static std::unique_ptr<TextRenderer> Create(SDL_Renderer* renderer, const FontFile& font,
                                                std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Width in pixels of one line of text (no '\n') at `pixelSize`.
    float Measure(std::string_view text, int pixelSize, int style = kTextNormal);
    /// The distance between two lines at `pixelSize`, in pixels.
    float LineHeight(int pixelSize);
    /// Draws one line with its top-left corner at (x, y) in output pixels, tinted `color` (alpha fades).
    void Draw(std::string_view text, int pixelSize, int style, float x, float y, SDL_Color color);

    /// Ends a frame: evicts textures not drawn for a while when the cache is over its budget.
    void EndFrame();
    /// Textures in the cache, and their total size in bytes (for tests and benchmarks).
    size_t cachedTextures() const { return m_entries.size(); }
    size_t cachedBytes() const { return m_bytes; }
    /// Faces of the font opened since creation (one, whatever the sizes drawn).
    int facesOpened() const { return m_facesOpened; }
    /// Textures rendered since creation (a cache miss each).
    uint64_t renderCount() const { return m_renders; }
    /// The cache's budget unless set: a few screens of text (figures that change every second would
    /// otherwise keep a texture of every value they took).
    static constexpr size_t kDefaultBudget = 12u << 20;
    /// Sets the cache budget in bytes.
    void SetBudget(size_t bytes) { m_budget = bytes; }
    /// Pixel sizes are clamped to this range.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

  private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };

    TextRenderer(SDL_Renderer* renderer, FontFile font, std::shared_ptr<const FontData> data);
    TTF_Font* FontAt(int pixelSize, int style);
    Entry* Find(std::string_view text, int pixelSize, int style);
    const std::string& Key(std::string_view text, int pixelSize, int style);

    SDL_Renderer* m_renderer;
    FontFile m_font;
    std::shared_ptr<const FontData> m_data;  // the font file, mapped; SDL_ttf reads it in place
    // One face of the font, set to each size as it is asked for: a face of the CJK font holds a few MB
    // of its tables, and text that grows in a tween asks for a new size every frame.
    TTF_Font* m_face = nullptr;
    int m_faceSize = 0;
    std::unordered_map<int, float> m_lineSkips;  // LineHeight's answers by size
    std::list<Entry> m_lru;                      // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_entries;
    std::unordered_map<std::string, float> m_widths;  // Measure's answers by the same key as textures
    std::string m_keyScratch;
    size_t m_bytes = 0;
    size_t m_budget = kDefaultBudget;
    uint64_t m_frame = 1;
    uint64_t m_renders = 0;
    int m_facesOpened = 0;
};

}  // namespace reef::platform
