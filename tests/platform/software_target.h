// A headless drawing target for the platform tests: SDL started without a display, a software renderer
// drawing into a 1800 x 900 picture in memory, and a way to read its pixels back.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "engine/input/screen.h"

namespace reef::platform::testing {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    /// Every channel within `tolerance` of `o`'s.
    bool Near(Rgba o, int tolerance = 6) const {
        const auto d = [](int x, int y) { return x > y ? x - y : y - x; };
        return d(r, o.r) <= tolerance && d(g, o.g) <= tolerance && d(b, o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& os, Rgba c) {
        return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    }
};

class SoftwareTarget {
  public:
    SoftwareTarget(int width = static_cast<int>(kScreenWidth), int height = static_cast<int>(kScreenHeight)) {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_Init(SDL_INIT_EVENTS);
        if (!TTF_WasInit()) TTF_Init();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    }
    ~SoftwareTarget() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }

    /// The pixel at (x, y), y down from the top.
    Rgba Pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    /// How many pixels of the rectangle are near `color`.
    int Count(int x0, int y0, int x1, int y1, Rgba color, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y).Near(color, tolerance) ? 1 : 0;
        return n;
    }

    /// A texture of `w` x `h` pixels filled by `fill(x, y)`.
    template <class Fn>
    SDL_Texture* MakeTexture(int w, int h, Fn&& fill) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = fill(x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

  private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace reef::platform::testing
