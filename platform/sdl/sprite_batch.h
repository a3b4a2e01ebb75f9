// reef::platform::SpriteBatch: textured (or plain coloured) quads collected into one vertex list and
// drawn with one SDL_RenderGeometry call per run of the same texture, so a frame of thousands of
// sprites from the atlas costs a handful of draw calls.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace reef::platform {

class SpriteBatch {
  public:
    explicit SpriteBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// Adds a quad: corners in output pixels and their texture coordinates (0..1) in the order
    /// top-left, top-right, bottom-right, bottom-left of the picture, one colour each. A texture
    /// different from the previous quad's draws what is collected first. Null texture: plain colour.
    void Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
              const SDL_Color (&colors)[4]);
    /// The same with one colour for the whole quad.
    void Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
              SDL_Color color) {
        const SDL_Color c[4] = {color, color, color, color};
        Quad(texture, corners, uv, c);
    }
    /// An axis-aligned plain rectangle (x, y top-left in output pixels).
    void Rect(float x, float y, float w, float h, SDL_Color color);
    /// Draws what is collected. Call before anything else draws (text, clip changes) and at the end.
    void Flush();

    /// Draw calls and quads since the last ResetCounters (for tests and benchmarks).
    uint64_t drawCalls() const { return m_drawCalls; }
    uint64_t quads() const { return m_quads; }
    void ResetCounters() { m_drawCalls = m_quads = 0; }

  private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    uint64_t m_drawCalls = 0;
    uint64_t m_quads = 0;
};

}  // namespace reef::platform
