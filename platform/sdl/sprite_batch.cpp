/*
 * Gathers quads into one vertex and index list and hands both to SDL_RenderGeometry when the
 * texture changes, the cap is reached or the caller flushes. Quads are drawn in the order they
 * were added.
 */
#include "platform/sdl/sprite_batch.h"

namespace reef::platform {
namespace {
// Indices are ints and SDL takes at most INT_MAX of them; a few thousand quads per call is plenty.
constexpr size_t kMaxQuadsPerCall = 16384;
}  // namespace

void SpriteBatch::Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                       const SDL_Color (&colors)[4]) {
    // After an explicit flush the list is empty, so switching texture here costs no draw call.
    if (texture != m_texture || m_vertices.size() >= kMaxQuadsPerCall * 4) {
        Flush();
        m_texture = texture;
    }
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back({corners[i], colors[i], uv[i]});
    // Two triangles sharing a diagonal; the second quad has base 4 and gives 4, 5, 6, 4, 6, 7.
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), idx, idx + 6);
    ++m_quads;
}

void SpriteBatch::Rect(float x, float y, float w, float h, SDL_Color color) {
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(nullptr, corners, uv, color);
}

void SpriteBatch::Flush() {
    if (m_vertices.empty()) return;
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace reef::platform
