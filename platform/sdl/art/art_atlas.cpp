/*
 * Turns the sprite catalogue into one packed RGBA surface, and that surface into a texture. The
 * size of each sprite is settled first, then the packer gives out places, and only then are pixels
 * made: worker threads paint shapes in place while the calling thread renders emoji and copies
 * them in. Once the threads are joined, the drawn sprites get their repeated edges and each sprite
 * that found a place is defined in the SpriteCatalog. The vectors made, drawings, drawn and places
 * all share the index of the catalogue entry.
 */
#include "platform/sdl/art/art_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "assets/embedded_assets.h"
#include "engine/app/log.h"
#include "platform/sdl/art/art_catalog.h"
#include "platform/sdl/art/atlas_packer.h"
#include "platform/sdl/art/shapes.h"

namespace reef::platform {
namespace {

using art::ArtEntry;
using art::ArtKind;

constexpr std::string_view kCatalogPath = "art/catalog.txt";
constexpr int kAtlasWidth = 2048;
// Each sprite is ringed by one pixel of repeated edge, so neighbours need 2 pixels between them to
// hold both rings.
constexpr int kPadding = 2;
// Noto Color Emoji holds one bitmap size; SDL_ttf draws every glyph 136 x 128 at this point size.
constexpr int kEmojiPointSize = 109;
constexpr int kGlyphWidth = 136, kGlyphHeight = 128;
// Used when a shape entry sets no ppu: a height of 1.5 units becomes 192 pixels.
constexpr float kShapePixelsPerUnit = 128.0f;
// Drawn sprites are painted in bands of this many rows, spread over a few threads.
constexpr int kBandRows = 48;

// A sprite's pixels before it goes into the atlas: straight-alpha RGBA bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Area-weighted resampling of premultiplied pixels, then `over` compositing into `dst` at (ox, oy).
void DrawScaled(const Picture& src, Picture& dst, float ox, float oy, float scale) {
    // At least one pixel each way, so that a tiny scale still leaves something to draw.
    const int dw = std::max(1, static_cast<int>(std::lround(src.width * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(src.height * scale)));
    // Source pixels covered by one target pixel along each axis: 2 at scale 0.5.
    const float inv = 1.0f / scale;
    for (int y = 0; y < dh; ++y) {
        // The origin is rounded to whole pixels, and whatever falls outside dst is skipped.
        const int ty = static_cast<int>(std::lround(oy)) + y;
        if (ty < 0 || ty >= dst.height) continue;
        const float sy0 = y * inv, sy1 = (y + 1) * inv;
        for (int x = 0; x < dw; ++x) {
            const int tx = static_cast<int>(std::lround(ox)) + x;
            if (tx < 0 || tx >= dst.width) continue;
            const float sx0 = x * inv, sx1 = (x + 1) * inv;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            // ceil takes in the source row that is only partly covered; the min is needed because
            // dh may have been rounded up, which lets the last span reach past the source.
            for (int sy = static_cast<int>(sy0); sy < std::min(src.height, static_cast<int>(std::ceil(sy1)));
                 ++sy) {
                // The part of this source row inside the span. At scale 0.4 a target row covers
                // 2.5 source rows: row 0 takes source rows 0 and 1 whole and half of row 2, and
                // row 1 takes the other half and rows 3 and 4.
                const float wy = std::min(sy1, sy + 1.0f) - std::max(sy0, static_cast<float>(sy));
                for (int sx = static_cast<int>(sx0);
                     sx < std::min(src.width, static_cast<int>(std::ceil(sx1))); ++sx) {
                    const float wx = std::min(sx1, sx + 1.0f) - std::max(sx0, static_cast<float>(sx));
                    const uint8_t* p = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
                    // Colour is weighted by alpha as well as area; otherwise the hidden colour of
                    // transparent pixels would tint the glyph's edge.
                    const float w = wx * wy, pa = p[3] / 255.0f;
                    r += p[0] * pa * w;
                    g += p[1] * pa * w;
                    b += p[2] * pa * w;
                    a += pa * w;
                    area += w;
                }
            }
            // Nothing of the source lies under this pixel, or only transparent pixels do, so dst
            // keeps what it has.
            if (area <= 0 || a <= 0) continue;
            // Dividing by the area really summed, not by inv * inv, keeps spans cut off at the
            // source's border from fading. The colours also lose their byte range here and stay
            // premultiplied.
            a /= area;
            r /= area * 255.0f;
            g /= area * 255.0f;
            b /= area * 255.0f;
            uint8_t* d = &dst.rgba[(static_cast<size_t>(ty) * dst.width + tx) * 4];
            const float da = d[3] / 255.0f;
            // Two half-transparent layers give 0.5 + 0.5 * 0.5 = 0.75.
            const float outA = a + da * (1 - a);
            // `value` is premultiplied but the byte in dst is straight, so the latter is
            // multiplied by its own alpha first; dividing by outA makes the sum straight again.
            const auto mix = [&](float value, uint8_t dstByte) {
                const float v = (value + dstByte / 255.0f * da * (1 - a)) / std::max(outA, 1e-6f);
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            d[0] = mix(r, d[0]);
            d[1] = mix(g, d[1]);
            d[2] = mix(b, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

// One glyph as straight-alpha RGBA, or nothing when the font cannot draw it.
std::optional<Picture> RenderGlyph(TTF_Font* font, char32_t codepoint) {
    // Asked first because SDL_ttf may otherwise draw the font's placeholder glyph and report
    // success.
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) return std::nullopt;
    SDL_Surface* glyph =
        TTF_RenderUTF8_Blended(font, art::Utf8(codepoint).c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) return std::nullopt;
    // RGBA32 means the byte order R, G, B, A on any machine, which is what Picture holds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so that a failed conversion does not leak it.
    SDL_FreeSurface(glyph);
    if (!rgba) return std::nullopt;
    Picture p{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    // Copied row by row: a surface's pitch may exceed width * 4, while Picture has no gaps between
    // rows.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    rgba->w * 4, p.rgba.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

std::string CodePointName(char32_t cp) {
    char buffer[16];
    // At least four hexadecimal digits; even eight of them, with the prefix and the final zero,
    // fit the 16 bytes.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// The picture of one catalogue entry and its pixels per unit.
struct Made {
    // BuildArtAtlasSurface fills in only the size and leaves rgba empty, since the pixels go
    // straight to the atlas.
    Picture picture;
    float ppu = 128.0f;
};

// What a drawn sprite is painted as: a shape of the catalogue, or an emoji's stand-in.
struct Drawing {
    std::string shape, variant;
    art::Rgba colour;
};

// The emoji cell's size in pixels: the glyph's 136 x 128, scaled to the entry's px.
void EmojiCell(const ArtEntry& e, int& width, int& height) {
    // An entry without px keeps the full 136 x 128; px 64 gives a width of 136 * 64 / 128 = 68.
    height = e.px > 0 ? e.px : kGlyphHeight;
    width =
        std::max(1, static_cast<int>(std::lround(kGlyphWidth * static_cast<float>(height) / kGlyphHeight)));
}

// Renders an emoji from its glyphs (all of which the font has) into its cell. Main thread (SDL_ttf).
Picture GlyphPicture(const ArtEntry& e, TTF_Font* font) {
    int cellW = 0, cellH = 0;
    EmojiCell(e, cellW, cellH);
    const float scale = static_cast<float>(cellH) / kGlyphHeight;
    Picture cell{cellW, cellH, std::vector<uint8_t>(static_cast<size_t>(cellW) * cellH * 4, 0)};
    // Layers are composited in list order, so a later one covers an earlier one.
    for (const art::GlyphLayer& layer : e.glyphs) {
        std::optional<Picture> glyph = RenderGlyph(font, layer.codepoint);
        // A layer that fails to render is left out and the others still show.
        if (!glyph) continue;
        const float s = scale * layer.scale;
        const float w = glyph->width * s, h = glyph->height * s;
        // Centred, then shifted by fractions of the cell; dy counts upwards while rows count
        // downwards, hence the minus. In a 136 x 128 cell a full-size glyph at layer scale 0.5
        // with dx and dy 0.25 starts at (34 + 34, 32 - 32) = (68, 0), the upper right quarter.
        DrawScaled(*glyph, cell, (cellW - w) / 2 + layer.dx * cellW, (cellH - h) / 2 - layer.dy * cellH, s);
    }
    return cell;
}

// Paints rows [rowBegin, rowEnd) of a drawn sprite into its picture. Pure code: any thread; threads
// painting different rows of one picture never touch the same bytes.
void PaintRows(const Drawing& d, int width, int height, int rowBegin, int rowEnd, uint8_t* topLeft,
               int pitch) {
    // The canvas gets the sprite's full size along with the band, because the bands of one sprite
    // have to join into a single shape.
    art::Canvas canvas(width, height, rowBegin, rowEnd);
    art::PaintShape(d.shape, d.variant, canvas, d.colour);
    // Holds the band alone, so its first row is rowBegin; topLeft is the sprite's first pixel, so
    // there the row number counts from the sprite's top.
    const std::vector<uint8_t> rows = canvas.ToRgba8();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int r = rowBegin; r < rowEnd; ++r)
        std::copy_n(rows.data() + static_cast<size_t>(r - rowBegin) * rowBytes, rowBytes,
                    topLeft + static_cast<std::ptrdiff_t>(r) * pitch);
}

// Repeats the edge pixels of the w x h sprite at (x, y) in the atlas once outwards, as Blit does.
void RepeatEdges(SDL_Surface* atlas, int x, int y, int w, int h) {
    auto* base = static_cast<uint8_t*>(atlas->pixels);
    const auto at = [&](int px, int py) {
        return base + static_cast<size_t>(py) * atlas->pitch + static_cast<size_t>(px) * 4;
    };
    // Runs one pixel beyond the sprite on each side. The source is the atlas itself, so the sprite
    // has to be completely painted before this is called.
    for (int ty = -1; ty <= h; ++ty) {
        const int dy = y + ty;
        if (dy < 0 || dy >= atlas->h) continue;
        // Clamping finds the nearest edge row: for h = 10, row -1 copies row 0 and row 10 copies
        // row 9. With the same clamp on x, the ring's corners copy the sprite's corners.
        const int sy = y + std::clamp(ty, 0, h - 1);
        for (int tx = -1; tx <= w; ++tx) {
            if (ty >= 0 && ty < h && tx >= 0 && tx < w) continue;  // inside: painted already
            const int dx = x + tx;
            if (dx < 0 || dx >= atlas->w) continue;
            std::copy_n(at(x + std::clamp(tx, 0, w - 1), sy), 4, at(dx, dy));
        }
    }
}

// Copies `p` into the atlas at (x, y), with its edge pixels repeated once outwards so that filtering at
// the sprite's border never reads its neighbours.
void Blit(SDL_Surface* atlas, const Picture& p, int x, int y) {
    auto* base = static_cast<uint8_t*>(atlas->pixels);
    // Picture and ring go in with one pass. Pixels are replaced, not blended, and a ring pixel
    // beyond the atlas is dropped.
    for (int ty = -1; ty <= p.height; ++ty) {
        const int sy = std::clamp(ty, 0, p.height - 1);
        const int dy = y + ty;
        if (dy < 0 || dy >= atlas->h) continue;
        for (int tx = -1; tx <= p.width; ++tx) {
            const int sx = std::clamp(tx, 0, p.width - 1);
            const int dx = x + tx;
            if (dx < 0 || dx >= atlas->w) continue;
            std::copy_n(&p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4], 4,
                        base + static_cast<size_t>(dy) * atlas->pitch + static_cast<size_t>(dx) * 4);
        }
    }
}

}  // namespace

ArtFonts ArtFonts::Locate() {
    ArtFonts fonts;
    fonts.emoji = LocateEmojiFont().font;
    return fonts;
}

SDL_Surface* BuildArtAtlasSurface(SpriteCatalog& catalog, const ArtFonts& fonts, Log& log) {
    const auto started = std::chrono::steady_clock::now();
    const std::string file = "assets/" + std::string(kCatalogPath);
    art::ArtCatalog parsed;
    // Without the catalogue `parsed` stays empty and the steps below run with no sprites, so the
    // caller still gets a surface.
    if (auto text = tidekeep::assets::Find(kCatalogPath))
        parsed = art::ParseArtCatalog(*text, file);
    else
        log.Error("art: the embedded assets lack {}; the atlas is empty", file);
    for (const std::string& e : parsed.errors) log.Error("art: {}", e);

    // Set only when this call started SDL_ttf, so that it shuts down nothing another user had
    // started.
    bool ttfStarted = false;
    TTF_Font* font = nullptr;
    size_t emojiCount = 0;
    for (const ArtEntry& e : parsed.entries) emojiCount += e.kind == ArtKind::Emoji;
    if (emojiCount > 0) {
        if (!fonts.emoji) {
            log.Warn(
                "art: the emoji font Noto Color Emoji is not installed (install the package "
                "fonts-noto-color-emoji); "
                "drawing stand-in shapes for the {} emoji sprites",
                emojiCount);
        } else {
            if (!TTF_WasInit()) ttfStarted = TTF_Init() == 0;
            font = TTF_OpenFontIndex(fonts.emoji->path.c_str(), kEmojiPointSize, fonts.emoji->faceIndex);
            if (!font)
                log.Warn(
                    "art: cannot open the emoji font \"{}\" ({}); reinstall the package "
                    "fonts-noto-color-emoji; "
                    "drawing stand-in shapes for the {} emoji sprites",
                    fonts.emoji->path, TTF_GetError(), emojiCount);
        }
    }

    // Each sprite is either rendered from glyphs (here: SDL_ttf is not thread-safe) or drawn in code.
    // Every sprite's size is known first, so the atlas is packed and made before anything is painted:
    // drawn ones are painted straight into their place in it, in bands of rows, by worker threads that
    // only compute pixels into their own rows, while this thread renders the glyphs and copies each in.
    // No sprite is ever held in a picture of its own beside the atlas but the glyph being copied.
    std::vector<Made> made(parsed.entries.size());
    // Filled in only where `drawn` is true; the other entries are rendered from glyphs.
    std::vector<Drawing> drawings(parsed.entries.size());
    std::vector<bool> drawn(parsed.entries.size(), false);
    size_t standIns = 0;
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        const ArtEntry& e = parsed.entries[i];
        Made& m = made[i];
        if (e.kind == ArtKind::Emoji) {
            int cellW = 0, cellH = 0;
            EmojiCell(e, cellW, cellH);
            // Makes the cell e.height units tall in the world: 128 pixels for 1.6 units is 80
            // pixels per unit. The parser refuses heights of 0.01 and below, so there is no
            // division by zero.
            m.ppu = cellH / e.height;
            bool glyphs = font != nullptr;
            for (const art::GlyphLayer& layer : e.glyphs) {
                if (!glyphs || TTF_GlyphIsProvided32(font, static_cast<Uint32>(layer.codepoint))) continue;
                log.Warn("art: {}:{}: the emoji font has no glyph {} for '{}'; drawing a stand-in shape",
                         file, e.line, CodePointName(layer.codepoint), e.name);
                glyphs = false;
            }
            m.picture = {cellW, cellH, {}};
            if (glyphs) continue;
            ++standIns;
            drawn[i] = true;
            drawings[i] = {e.shape, "", e.colour};
            if (!art::IsKnownShape(e.shape, "")) {
                log.Error("art: {}:{}: unknown stand-in shape '{}' for '{}'", file, e.line, e.shape, e.name);
                drawings[i].shape = "orb";
            }
            m.picture = {cellW, cellH, {}};
        } else {
            m.ppu = e.ppu > 0 ? e.ppu : kShapePixelsPerUnit;
            // A width of 0 stands for a square sprite.
            const float width = e.width > 0 ? e.width : e.height;
            // The width stops at 2048 - 2 * 2 = 2044 pixels, which leaves room for the padding on
            // both sides.
            const int pw =
                std::clamp(static_cast<int>(std::lround(width * m.ppu)), 1, kAtlasWidth - 2 * kPadding);
            const int ph = std::clamp(static_cast<int>(std::lround(e.height * m.ppu)), 1, kAtlasWidth);
            drawn[i] = true;
            drawings[i] = {e.shape, e.variant, e.colour};
            if (!art::IsKnownShape(e.shape, e.variant)) {
                log.Error("art: {}:{}: unknown shape '{}{}{}' for '{}'; drawing a stand-in", file, e.line,
                          e.shape, e.variant.empty() ? "" : ":", e.variant, e.name);
                drawings[i] = {"orb", "", art::Rgba::Hex("#ff4fd8")};
            }
            m.picture = {pw, ph, {}};
        }
    }

    // Tallest first packs tightest.
    std::vector<size_t> order(made.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Widths stay below 4096, so the height decides and the width only breaks ties. The stable
    // sort keeps catalogue order among equal sizes, so the same sizes go to the packer in the same
    // order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return made[a].picture.height * 4096 + made[a].picture.width >
               made[b].picture.height * 4096 + made[b].picture.width;
    });
    art::AtlasPacker packer(kAtlasWidth, kPadding);
    std::vector<art::AtlasPacker::Place> places(made.size());
    // Inserted in sorted order but stored under the entry's own index.
    for (size_t i : order) places[i] = packer.Insert(made[i].picture.width, made[i].picture.height);

    // An atlas without sprites still needs one row to be a surface.
    const int height = std::max(1, packer.height());
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!atlas) {
        log.Error("art: cannot make a {}x{} atlas surface: {}", kAtlasWidth, height, SDL_GetError());
        if (font) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
        return nullptr;
    }
    // Held until the last edge is repeated: the workers and this thread all write through
    // atlas->pixels.
    SDL_LockSurface(atlas);
    // The gaps between sprites have to be transparent, since no painter writes there beyond the
    // rings.
    for (int y = 0; y < atlas->h; ++y)
        std::fill_n(static_cast<uint8_t*>(atlas->pixels) + static_cast<size_t>(y) * atlas->pitch,
                    atlas->w * 4, 0);
    const auto placeOf = [&](size_t i) {
        return static_cast<uint8_t*>(atlas->pixels) + static_cast<size_t>(places[i].y) * atlas->pitch +
               static_cast<size_t>(places[i].x) * 4;
    };
    // Rows [rowBegin, rowEnd) of one sprite, the unit of work a thread takes.
    struct Band {
        size_t entry;
        int rowBegin, rowEnd;
    };
    std::vector<Band> bands;
    for (size_t i = 0; i < made.size(); ++i) {
        if (!drawn[i] || !places[i].ok) continue;
        const int h = made[i].picture.height;
        // A sprite 130 rows high gives the bands 0..48, 48..96 and 96..130.
        for (int r = 0; r < h; r += kBandRows) bands.push_back({i, r, std::min(h, r + kBandRows)});
    }
    std::atomic<size_t> nextBand{0};
    auto paint = [&] {
        // The atomic increment gives each band to exactly one thread. The counter ends above
        // bands.size(), as each thread takes one number too many before it stops.
        for (size_t k = nextBand++; k < bands.size(); k = nextBand++) {
            const size_t i = bands[k].entry;
            PaintRows(drawings[i], made[i].picture.width, made[i].picture.height, bands[k].rowBegin,
                      bands[k].rowEnd, placeOf(i), atlas->pitch);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, so it is raised to 1. With 3
    // bands on 16 cores 3 threads start; with no bands, none.
    const size_t workers =
        std::min<size_t>({bands.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> threads;
    for (size_t t = 0; t < workers; ++t) threads.emplace_back(paint);
    // Runs beside the workers. That works because sprites have places of their own, and the ring
    // Blit writes stays within the padding.
    for (size_t i = 0; i < made.size(); ++i) {
        if (drawn[i] || !places[i].ok) continue;
        const Picture glyph = GlyphPicture(parsed.entries[i], font);
        Blit(atlas, glyph, places[i].x, places[i].y);
    }
    // The last glyph is rendered and the workers do not use the font, so it can go before they
    // finish.
    if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
    // This thread helps with the bands still waiting instead of idling.
    paint();
    // paint() returns when no band is left to take, but others may still be in progress; edges can
    // be repeated only after the join.
    for (std::thread& t : threads) t.join();

    for (size_t i = 0; i < made.size(); ++i) {
        const ArtEntry& e = parsed.entries[i];
        // Reported and left undefined, while the remaining sprites go on.
        if (!places[i].ok) {
            log.Error("art: {}:{}: '{}' ({}x{} pixels) does not fit the {}-pixel-wide atlas", file, e.line,
                      e.name, made[i].picture.width, made[i].picture.height, kAtlasWidth);
            continue;
        }
        // Glyph sprites already got their ring from Blit.
        if (drawn[i])
            RepeatEdges(atlas, places[i].x, places[i].y, made[i].picture.width, made[i].picture.height);
        Sprite s;
        s.name = e.name;
        // The region is the sprite alone, without its ring.
        s.atlasX = places[i].x;
        s.atlasY = places[i].y;
        s.width = made[i].picture.width;
        s.height = made[i].picture.height;
        s.pivot = {e.pivotX, e.pivotY};
        s.pixelsPerUnit = made[i].ppu;
        catalog.Define(s);
    }
    SDL_UnlockSurface(atlas);

    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log.Info("art: atlas {}x{} with {} sprites ({} emoji, {} drawn stand-ins) in {:.0f} ms", atlas->w,
             atlas->h, parsed.entries.size(), emojiCount, standIns, ms);
    return atlas;
}

SDL_Texture* BuildArtAtlas(SDL_Renderer* renderer, SpriteCatalog& catalog, const ArtFonts& fonts, Log& log) {
    if (!renderer) {
        log.Error("art: no renderer to upload the atlas to");
        return nullptr;
    }
    SDL_Surface* surface = BuildArtAtlasSurface(catalog, fonts, log);
    if (!surface) return nullptr;
    SDL_RendererInfo info{};
    // Only logged: the upload is still tried and its own result decides. A reported maximum of 0
    // means no known limit, so nothing is compared.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        (surface->w > info.max_texture_width || surface->h > info.max_texture_height))
        log.Error("art: the atlas ({}x{}) is larger than this renderer's textures may be ({}x{})", surface->w,
                  surface->h, info.max_texture_width, info.max_texture_height);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // upload worked.
    SDL_FreeSurface(surface);
    if (!texture) {
        log.Error("art: cannot upload the atlas: {}", SDL_GetError());
        return nullptr;
    }
    // This mode multiplies colour by alpha while drawing, which suits the straight alpha stored in
    // the atlas.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace reef::platform
