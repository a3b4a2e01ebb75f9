/*
 * Draws a frame in layers: bars, then world, then UI. For the world, Draw tries the cheapest route
 * first: painting into the renderer's own picture, then through a streaming texture, and finally
 * as SDL geometry. The two painted routes share ComposeInto and report failure before painting
 * anything, so the next route can start from a clean state. SetAtlas must keep the compositor's
 * copy of the atlas in step with the one given to the world and UI renderers, since composing()
 * relies on it.
 */
#include "platform/sdl/frame_renderer.h"

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui.h"

namespace reef::platform {
namespace {
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TextRenderer* text)
    : m_renderer(renderer),
      m_text(text),
      m_batch(renderer),
      m_world(renderer, m_batch),
      m_ui(renderer, m_batch, text),
      // Without vector lanes the compositor is slower than SDL's own software drawing.
      m_compose(IsSoftware(renderer) && SoftCompositor::Vectorised()) {
    m_soft.SetPicture(SoftSource::Dot, m_world.dotPicture());
}

// Destroying an SDL_Renderer also frees its textures, so this object must be destroyed before the
// renderer it draws with.
FrameRenderer::~FrameRenderer() {
    if (m_canvas) SDL_DestroyTexture(m_canvas);
}

void FrameRenderer::SetAtlas(const Atlas* atlas) {
    m_atlas = atlas;
    m_world.SetAtlas(atlas);
    m_ui.SetAtlas(atlas);
    m_atlasPainted = false;
    if (m_compose && atlas && atlas->pixels)
        m_atlasPainted = m_soft.SetPicture(SoftSource::Atlas, atlas->pixels);
    // Clears any earlier atlas from the compositor, so it cannot paint with pixels of an atlas
    // that is no longer set.
    if (!m_atlasPainted) m_soft.SetPicture(SoftSource::Atlas, nullptr);
}

bool FrameRenderer::composing() const {
    // An atlas texture whose pixels the compositor lacks can only be drawn by SDL.
    return m_compose && (!m_atlas || !m_atlas->texture || m_atlasPainted);
}

bool FrameRenderer::ComposeWorld(Engine& engine, const Letterbox& box, const SDL_Rect& view) {
    // An empty view counts as done, which keeps Draw from falling back to geometry for nothing.
    if (view.w <= 0 || view.h <= 0) return true;
    if (!m_canvas || m_canvasWidth != view.w || m_canvasHeight != view.h) {
        if (m_canvas) SDL_DestroyTexture(m_canvas);
        m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     view.w, view.h);
        m_canvasWidth = m_canvas ? view.w : 0;
        m_canvasHeight = m_canvas ? view.h : 0;
        if (!m_canvas) return false;
        // The copy replaces what is under it instead of blending with it.
        SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_canvas, nullptr, &pixels, &pitch) != 0) return false;
    ComposeInto(engine, box, view, pixels, pitch);
    SDL_UnlockTexture(m_canvas);
    SDL_RenderCopy(m_renderer, m_canvas, nullptr, &view);
    return true;
}

bool FrameRenderer::ComposeIntoPicture(Engine& engine, const Letterbox& box, const SDL_Rect& view) {
    SDL_Surface* p = m_picture;
    if (!p || p->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetRenderTarget(m_renderer)) return false;
    if (view.x < 0 || view.y < 0 || view.w <= 0 || view.h <= 0 || view.x + view.w > p->w ||
        view.y + view.h > p->h)
        return false;
    // What is queued (the bars) lands first; what is drawn after (the UI) lands on top.
    SDL_RenderFlush(m_renderer);
    if (SDL_LockSurface(p) != 0) return false;
    // Rows are pitch bytes apart and a pixel takes 4 bytes: with a view at (10, 20) and a pitch of
    // 4000, painting starts 80040 bytes in.
    auto* origin = static_cast<uint8_t*>(p->pixels) + static_cast<ptrdiff_t>(view.y) * p->pitch + view.x * 4;
    ComposeInto(engine, box, view, origin, p->pitch);
    SDL_UnlockSurface(p);
    return true;
}

void FrameRenderer::ComposeInto(Engine& engine, const Letterbox& box, const SDL_Rect& view, void* pixels,
                                int pitch) {
    // The painted picture's pixel (0, 0) is the view's top-left corner.
    Letterbox local = box;
    // Only the whole-pixel part is taken off, so a box offset of 12.5 with view.x 12 leaves 0.5
    // and the world keeps its subpixel position.
    local.offsetX -= static_cast<float>(view.x);
    local.offsetY -= static_cast<float>(view.y);
    m_soft.Begin(pixels, view.w, view.h, pitch);
    m_world.Draw(engine.render(), local, &m_soft);
    m_soft.End();
}

void FrameRenderer::Draw(Engine& engine, const Letterbox& box) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Offsets are cut to whole pixels while sizes are rounded to the nearest, so a width of 1279.6
    // becomes 1280.
    const SDL_Rect view{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                        static_cast<int>(box.viewWidth() + 0.5f), static_cast<int>(box.viewHeight() + 0.5f)};
    const bool compose = composing() && box.scale > 0.0f;
    // The bars show only where the view leaves room; a composed view covers everything else.
    const bool bars =
        !compose || view.x > 0 || view.y > 0 || view.w < box.outputWidth || view.h < box.outputHeight;
    if (bars) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(m_renderer);
    }
    // Plain-colour geometry blends with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // With no scale there is nothing to place, so the frame ends as the plain bar colour; compose
    // is false in this case, which made the clear above run.
    if (box.scale <= 0.0f) return;
    if (!compose || (!ComposeIntoPicture(engine, box, view) && !ComposeWorld(engine, box, view))) {
        // Geometry may reach past the view, so it is clipped to keep the bars intact; the painted
        // routes are bounded by the size of their picture. The clip is lifted again before the UI
        // is drawn.
        SDL_RenderSetClipRect(m_renderer, &view);
        m_world.Draw(engine.render(), box);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    m_ui.Draw(engine.ui(), box);
    if (m_text) m_text->EndFrame();
}

}  // namespace reef::platform
