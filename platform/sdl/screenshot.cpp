#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

namespace reef::platform {

SDL_Surface* ReadPixels(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

std::string SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return "there is no picture to write to \"" + path + "\"";
    if (IMG_SavePNG(surface, path.c_str()) != 0)
        return "cannot write the screenshot \"" + path + "\": " + IMG_GetError();
    return {};
}

}  // namespace reef::platform
