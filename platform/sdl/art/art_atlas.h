// The sprite atlas of Tidekeep's art, built once at start: emoji glyphs of Noto Color Emoji and shapes
// drawn in code (the undersea castle, its bubble shield, rings, bars, panels, the sea floor), laid out in
// one picture. The list of sprites is assets/art/catalog.txt, embedded in the program at build time.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/render/sprite.h"
#include "platform/sdl/font_locator.h"

namespace reef {
class Log;
}

namespace reef::platform {

/// The fonts the art is drawn from.
struct ArtFonts {
    /// Noto Color Emoji (LocateEmojiFont()). Empty when it is not installed: every emoji sprite is then a
    /// drawn stand-in and one log line names the package fonts-noto-color-emoji.
    std::optional<FontFile> emoji;

    /// The fonts found on this machine (fontconfig, then the known Debian paths).
    static ArtFonts Locate();
};

/// Draws every sprite of the embedded catalogue into one RGBA32 surface and defines each sprite (atlas
/// region, pivot, pixels per unit) in `catalog`. Bad catalogue lines and missing glyphs are logged and
/// replaced by drawn stand-ins; null only when the surface cannot be made (out of memory). The caller
/// frees the surface (SDL_FreeSurface). Needs SDL_Init and TTF_Init when `fonts.emoji` is set; any
/// thread, but SDL_ttf calls are not thread-safe, so keep it on the main thread.
SDL_Surface* BuildArtAtlasSurface(SpriteCatalog& catalog, const ArtFonts& fonts, Log& log);

/// BuildArtAtlasSurface, uploaded as a texture of `renderer` (alpha blending on). Null on failure (logged).
/// Main thread, after the renderer exists.
SDL_Texture* BuildArtAtlas(SDL_Renderer* renderer, SpriteCatalog& catalog, const ArtFonts& fonts, Log& log);

}  // namespace reef::platform
