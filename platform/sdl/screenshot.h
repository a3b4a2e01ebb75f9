// Screenshots: the pixels of a drawn frame as a PNG file (SDL2_image's IMG_SavePNG).
#pragma once

#include <SDL.h>

#include <string>

namespace reef::platform {

/// Reads the renderer's current target (`width` x `height` pixels) into a new RGBA32 surface; null
/// (with SDL's error) on failure. The caller frees it. Main thread, after drawing, before presenting.
SDL_Surface* ReadPixels(SDL_Renderer* renderer, int width, int height);
/// Writes `surface` to `path` as a PNG, whole or not at all (see WriteWholeFile). Returns the error,
/// or empty on success.
std::string SavePng(SDL_Surface* surface, const std::string& path);

}  // namespace reef::platform
