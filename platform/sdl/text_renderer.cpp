/*
 * Draws text by rendering each string once into a texture and reusing it in later frames. The font
 * file is mapped once, and a single face opened on that mapping is switched to whatever size and
 * style a call needs. Measuring and drawing first look up a key built from text, size and style,
 * and touch the face only on a miss. EndFrame closes each frame: it evicts the textures unused
 * longest while the cache is over budget, then advances the frame counter that eviction relies on.
 */
#include "platform/sdl/text_renderer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace reef::platform {
namespace {

// Entries drawn within this many frames are never evicted, so a screen full of text cannot thrash.
constexpr uint64_t kKeepFrames = 2;
// Widths remembered before the memo starts over.
constexpr size_t kMaxMeasured = 8192;

// Maps the font file into memory read-only: SDL_ttf reads it in place, every size shares it, and only
// the pages it touches (the tables and the glyphs drawn) take memory, which the system may drop again.
std::shared_ptr<const FontData> MapFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* at = MAP_FAILED;
    // An empty file cannot be mapped, and SDL_RWFromConstMem takes the size as an int, hence both
    // bounds. On failure `at` stays MAP_FAILED, so the descriptor is still closed below.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX)
        at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping stays
    if (at == MAP_FAILED) return nullptr;
    return std::make_shared<const FontData>(static_cast<const uint8_t*>(at), static_cast<size_t>(st.st_size));
}

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Create(SDL_Renderer* renderer, const FontFile& font,
                                                   std::string& error) {
    std::shared_ptr<const FontData> data = MapFile(font.path);
    if (!data) {
        error = "cannot read the font file \"" + font.path + "\"";
        return nullptr;
    }
    std::unique_ptr<TextRenderer> text(new TextRenderer(renderer, font, std::move(data)));
    // Opening the face now reports a bad font here instead of at the first draw; the face stays
    // open for later calls. SDL_ttf must already be initialised.
    if (!text->FontAt(32, kTextNormal)) {
        error = "\"" + font.path + "\" (face " + std::to_string(font.faceIndex) +
                ") is not a font SDL_ttf can open: " + TTF_GetError();
        return nullptr;
    }
    return text;
}

FontData::~FontData() {
    munmap(const_cast<uint8_t*>(bytes), size);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFile font, std::shared_ptr<const FontData> data)
    : m_renderer(renderer), m_font(std::move(font)), m_data(std::move(data)) {}

// Must run before the SDL_Renderer is destroyed, since that frees its textures too. The face is
// closed in the body because it reads from m_data, which is released only afterwards.
TextRenderer::~TextRenderer() {
    for (Entry& e : m_lru) SDL_DestroyTexture(e.texture);
    if (m_face) TTF_CloseFont(m_face);
}

// Returns the one shared face, so the pointer keeps the requested size and style only until the
// next call asks for others. Null means the face could not be opened or resized.
TTF_Font* TextRenderer::FontAt(int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (!m_face) {
        SDL_RWops* rw = SDL_RWFromConstMem(m_data->bytes, static_cast<int>(m_data->size));
        // The 1 gives `rw` to SDL_ttf, which closes it with the font.
        m_face = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, m_font.faceIndex) : nullptr;
        if (!m_face) return nullptr;
        ++m_facesOpened;
        TTF_SetFontHinting(m_face, TTF_HINTING_LIGHT);
        m_faceSize = pixelSize;
    }
    if (m_faceSize != pixelSize) {
        if (TTF_SetFontSize(m_face, pixelSize) != 0) return nullptr;
        m_faceSize = pixelSize;
    }
    if (TTF_GetFontStyle(m_face) != style) TTF_SetFontStyle(m_face, style);
    return m_face;
}

float TextRenderer::Measure(std::string_view text, int pixelSize, int style) {
    if (text.empty()) return 0.0f;
    // Layout measures every piece of every label each frame; shaping them again each time would cost
    // more than drawing them.
    if (auto it = m_widths.find(Key(text, pixelSize, style)); it != m_widths.end()) return it->second;
    TTF_Font* f = FontAt(pixelSize, style);
    if (!f) return 0.0f;
    int w = 0, h = 0;
    const std::string s(text);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    if (m_widths.size() >= kMaxMeasured) m_widths.clear();
    // m_keyScratch still holds the key from the lookup above, as FontAt does not touch it. A
    // failed measurement is remembered as 0.
    m_widths.emplace(m_keyScratch, static_cast<float>(w));
    return static_cast<float>(w);
}

float TextRenderer::LineHeight(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = m_lineSkips.find(pixelSize); it != m_lineSkips.end()) return it->second;
    TTF_Font* f = FontAt(pixelSize, kTextNormal);
    // The fallback is not stored, so a later call tries the font again.
    if (!f) return static_cast<float>(pixelSize);
    const auto skip = static_cast<float>(TTF_FontLineSkip(f));
    m_lineSkips.emplace(pixelSize, skip);
    return skip;
}

// The result refers to m_keyScratch and is overwritten by the next call. The '\0' keeps text and
// size apart: without it "A1" at 32 and "A" at 132 would both give "A132/0". Clamping makes sizes
// beyond a limit share that limit's entry.
const std::string& TextRenderer::Key(std::string_view text, int pixelSize, int style) {
    m_keyScratch.assign(text);
    m_keyScratch.push_back('\0');
    m_keyScratch += std::to_string(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    m_keyScratch.push_back('/');
    m_keyScratch += std::to_string(style);
    return m_keyScratch;
}

TextRenderer::Entry* TextRenderer::Find(std::string_view text, int pixelSize, int style) {
    if (auto it = m_entries.find(Key(text, pixelSize, style)); it != m_entries.end()) {
        // Moves the entry to the front without invalidating the iterators held in m_entries.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return &*it->second;
    }
    TTF_Font* f = FontAt(pixelSize, style);
    if (!f) return nullptr;
    const std::string s(text);
    // Rendered in white so that Draw can tint it; one texture then serves every colour, and the
    // key needs none.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    Entry e{m_keyScratch, texture, surface->w, surface->h, m_frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++m_renders;
    m_bytes += static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
    m_lru.push_front(std::move(e));
    m_entries.emplace(m_lru.front().key, m_lru.begin());
    return &m_lru.front();
}

void TextRenderer::Draw(std::string_view text, int pixelSize, int style, float x, float y, SDL_Color color) {
    if (text.empty() || color.a == 0) return;
    Entry* e = Find(text, pixelSize, style);
    if (!e) return;
    e->lastFrame = m_frame;
    SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e->texture, color.a);
    // Whole pixels keep glyph edges sharp.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width),
                        static_cast<float>(e->height)};
    SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
}

void TextRenderer::EndFrame() {
    // The back was drawn longest ago, so the loop can stop at the first entry that is too recent.
    // In frame 10 an entry last drawn in frame 8 may go, while one from frame 9 stays even over
    // budget.
    while (m_bytes > m_budget && !m_lru.empty() && m_lru.back().lastFrame + kKeepFrames <= m_frame) {
        Entry& e = m_lru.back();
        m_bytes -= static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
        SDL_DestroyTexture(e.texture);
        // Erased before pop_back, which destroys the entry that owns this key.
        m_entries.erase(e.key);
        m_lru.pop_back();
    }
    ++m_frame;
}

}  // namespace reef::platform
