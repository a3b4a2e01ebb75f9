#include "platform/sdl/frame_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui.h"

namespace reef::platform {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TextRenderer* text)
    : m_renderer(renderer),
      m_text(text),
      m_batch(renderer),
      m_world(renderer, m_batch),
      m_ui(renderer, m_batch, text) {}

void FrameRenderer::SetAtlas(const Atlas* atlas) {
    m_world.SetAtlas(atlas);
    m_ui.SetAtlas(atlas);
}

void FrameRenderer::Draw(Engine& engine, const Letterbox& box) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(m_renderer);
    // Plain-colour geometry blends with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (box.scale <= 0.0f) return;
    SDL_Rect view{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                  static_cast<int>(box.viewWidth() + 0.5f), static_cast<int>(box.viewHeight() + 0.5f)};
    SDL_RenderSetClipRect(m_renderer, &view);
    m_world.Draw(engine.render(), box);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_ui.Draw(engine.ui(), box);
    if (m_text) m_text->EndFrame();
}

}  // namespace reef::platform
