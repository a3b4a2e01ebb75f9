// reef::platform::SoftCompositor: paints the world's quads on the CPU straight into a 32-bit ARGB8888
// picture, for the software renderer, whose own textured triangles take a slow generic path for every
// tinted or blended pixel. Each quad maps destination pixels to texels with one affine map; only the
// rows and columns the quad covers (clipped to the picture) are visited. Pictures are kept with
// premultiplied alpha and a chain of half-size mip levels, so a sprite drawn at a third of its art's
// size is read from the level nearest its size with bilinear filtering. Tint, fade and source-over
// blending are integer arithmetic. Everything is allocated when a picture is given; a frame allocates
// nothing.
//
//     compositor.SetPicture(SoftSource::Atlas, atlasArgb);   // at start
//     compositor.Begin(pixels, 1800, 900, pitch);            // every frame
//     compositor.Clear(background);
//     compositor.Quad(SoftSource::Atlas, corners, uv, tint);
//     compositor.End();
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace reef::platform {

/// What a quad is painted from.
enum class SoftSource : uint8_t {
    None,   ///< a plain colour
    Atlas,  ///< the sprite atlas
    Dot,    ///< the soft round dot of particles that have no sprite
};

/// How texels are read.
enum class SoftFilter : uint8_t {
    Nearest,   ///< the nearest texel of the full-size picture (what SDL's software triangles do)
    Bilinear,  ///< four texels blended, from the mip level nearest the drawn size
};

class SoftCompositor {
  public:
    SoftCompositor() = default;
    SoftCompositor(const SoftCompositor&) = delete;
    SoftCompositor& operator=(const SoftCompositor&) = delete;

    /// Takes a copy of `picture` (any 32-bit format SDL converts; ARGB8888 is read directly) as the
    /// texels of `source`, premultiplied, with its mip levels. Null forgets it (quads from it are then
    /// skipped). Allocates: call when the picture changes, not every frame. Returns false (and keeps
    /// nothing) when the picture cannot be read.
    bool SetPicture(SoftSource source, const SDL_Surface* picture);
    /// A picture is set for `source` (None always has one).
    bool hasPicture(SoftSource source) const;
    /// True where the pixel arithmetic runs on vector lanes (SSE2, every x86-64). Elsewhere it runs one
    /// lane at a time: the same pixels, but slower than SDL's own software drawing.
    static bool Vectorised();
    /// How texels are read (default bilinear).
    void SetFilter(SoftFilter filter) { m_filter = filter; }
    SoftFilter filter() const { return m_filter; }

    /// Starts painting into `pixels`: `width` x `height` ARGB8888 pixels, `pitch` bytes a row (not
    /// owned; it must stay valid until End). A negative or zero size paints nothing.
    void Begin(void* pixels, int width, int height, int pitch);
    /// Fills the whole target with `color`, opaque.
    void Clear(SDL_Color color);
    /// Paints a quad over what is there (source-over): corners in target pixels and their texture
    /// coordinates (0..1 of the source picture) in the order top-left, top-right, bottom-right,
    /// bottom-left of the picture, the texels multiplied by `color` (its alpha fades the quad). The
    /// quad may be turned, mirrored or stretched; a corner order that mirrors it is fine. Between
    /// Begin and End.
    void Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
    /// The same with a colour at each corner, blended across the quad (lines). A quad that is not a
    /// parallelogram is painted as the two triangles top-left, top-right, bottom-right and top-left,
    /// bottom-right, bottom-left.
    void Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
              const SDL_Color (&colors)[4]);
    /// Ends the frame: nothing is painted into the target after this.
    void End();

    /// Quads given and pixels written since the last ResetCounters (for tests and benchmarks).
    uint64_t quads() const { return m_quads; }
    uint64_t pixelsPainted() const { return m_pixels; }
    void ResetCounters() { m_quads = m_pixels = 0; }

    /// A texel level of a picture: premultiplied ARGB, one spare zero column and row so that the
    /// right and lower neighbours of every texel can be read.
    struct Level {
        std::vector<uint32_t> texels;
        int width = 0, height = 0, stride = 0;
    };

  private:
    struct Picture {
        std::vector<Level> levels;
        int width = 0, height = 0;
    };
    struct Vertex {
        float x, y, u, v;
        SDL_Color color;
    };

    void Polygon(SoftSource source, const Vertex* v, int count, bool gradient);

    std::array<Picture, 3> m_pictures;
    // Tables of unturned filtered quads: per target column its texel and weights, and one blended row.
    std::vector<int32_t> m_columnTexel;
    std::vector<uint16_t> m_columnWeights;
    std::vector<uint16_t> m_blendedRow;
    SoftFilter m_filter = SoftFilter::Bilinear;
    uint8_t* m_target = nullptr;
    int m_width = 0, m_height = 0, m_pitch = 0;
    uint64_t m_quads = 0;
    uint64_t m_pixels = 0;
};

}  // namespace reef::platform
