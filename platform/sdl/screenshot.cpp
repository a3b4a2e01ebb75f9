/*
 * Turns a drawn frame into a PNG file in two steps. ReadPixels copies the render target into a
 * surface that the caller then owns, and SavePng encodes a surface into memory before handing the
 * finished bytes to WriteWholeFile. An encoding failure is therefore reported before the disk is
 * touched.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/file_output.h"

namespace reef::platform {
namespace {

// An SDL stream that collects what is written to it in a string (the PNG is made in memory first, so
// that writing it to the disk can be checked byte for byte).
struct MemorySink {
    std::string bytes;
    size_t position = 0;

    static MemorySink& Of(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

    // The stream keeps a bare pointer to this object, so the sink must stay where it is and
    // outlive the stream.
    SDL_RWops* Open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Of(c).bytes.size()); };
        rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            MemorySink& s = Of(c);
            const Sint64 base = whence == RW_SEEK_SET   ? 0
                                : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                        : static_cast<Sint64>(s.bytes.size());
            if (base + offset < 0) return SDL_SetError("seek before the start");
            s.position = static_cast<size_t>(base + offset);
            return static_cast<Sint64>(s.position);
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
            MemorySink& s = Of(c);
            const size_t n = size * count;
            // Grows the string only when the write ends beyond it, so a write after a seek back
            // overwrites in place: with 100 bytes held and position 8, writing 4 bytes replaces
            // bytes 8 to 11 and the size stays 100.
            if (s.bytes.size() < s.position + n) s.bytes.resize(s.position + n);
            std::memcpy(s.bytes.data() + s.position, data, n);
            s.position += n;
            return count;
        };
        // Frees the stream alone; the collected bytes stay in the sink for SavePng to read
        // afterwards.
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
};

}  // namespace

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
    MemorySink png;
    SDL_RWops* rw = png.Open();
    // The 1 has the encoder close the stream, so rw must not be used or closed after this call.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0 || png.bytes.empty())
        return "cannot make the screenshot's PNG: " + std::string(IMG_GetError());
    if (std::string error = WriteWholeFile(path, png.bytes); !error.empty())
        return "cannot write the screenshot: " + error;
    return {};
}

}  // namespace reef::platform
