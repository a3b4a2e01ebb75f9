// reef::platform::FrameRenderer: one frame of the game on an SDL_Renderer: the letterbox bars, the
// world through the main camera, then the UI canvases on top. The caller presents (or reads) it. On the
// software renderer the world is painted on the CPU by a SoftCompositor, straight into the renderer's
// picture when that is known and ARGB8888 (the headless window), else into a streaming texture the size
// of the screen's view that then goes to the target in one copy; elsewhere it is drawn with
// SDL_RenderGeometry.
#pragma once

#include <SDL.h>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/soft_compositor.h"
#include "platform/sdl/sprite_batch.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/ui_renderer.h"
#include "platform/sdl/world_renderer.h"

namespace reef {
class Engine;
}

namespace reef::platform {

class FrameRenderer {
  public:
    /// Draws with `renderer`; `text` may be null (texts are then not drawn).
    FrameRenderer(SDL_Renderer* renderer, TextRenderer* text);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// The atlas for world and UI sprites (not owned; null draws stand-ins). On the software renderer
    /// its `pixels` become the compositor's (this copies them: call at start, not every frame).
    void SetAtlas(const Atlas* atlas);
    /// Whether the world may be painted by the compositor (default: on the software renderer, where
    /// the compositor has vector lanes).
    /// Without the atlas's pixels it is drawn with SDL_RenderGeometry either way.
    void SetCompose(bool compose) { m_compose = compose; }
    /// The next frame's world is painted by the compositor.
    bool composing() const;
    /// The picture the software renderer draws into (not owned; null: unknown). When it is ARGB8888
    /// and no target texture is set, the compositor paints the world straight into it.
    void SetTargetPicture(SDL_Surface* picture) { m_picture = picture; }
    /// Draws the whole frame into the renderer's current target, the logical screen placed by `box`
    /// (in the target's pixels). Main thread.
    void Draw(Engine& engine, const Letterbox& box);

    WorldRenderer& world() { return m_world; }
    SpriteBatch& batch() { return m_batch; }
    SoftCompositor& compositor() { return m_soft; }

    /// The colour of the letterbox bars.
    static constexpr SDL_Color kBarColor{3, 10, 20, 255};

  private:
    /// Paints the world into the streaming texture and copies it into `view`. False (nothing drawn)
    /// when the texture cannot be had.
    bool ComposeWorld(Engine& engine, const Letterbox& box, const SDL_Rect& view);
    /// Paints the world straight into the renderer's picture. False (nothing drawn) when it cannot.
    bool ComposeIntoPicture(Engine& engine, const Letterbox& box, const SDL_Rect& view);
    /// Paints the world into `pixels`, the top-left of `view` (ARGB8888, `pitch` bytes a row).
    void ComposeInto(Engine& engine, const Letterbox& box, const SDL_Rect& view, void* pixels, int pitch);

    SDL_Renderer* m_renderer;
    TextRenderer* m_text;
    SpriteBatch m_batch;
    WorldRenderer m_world;
    UiRenderer m_ui;
    SoftCompositor m_soft;
    const Atlas* m_atlas = nullptr;
    bool m_compose = false;
    bool m_atlasPainted = false;       // the compositor holds the atlas's pixels
    SDL_Surface* m_picture = nullptr;  // the software renderer's own picture, when known
    SDL_Texture* m_canvas = nullptr;   // streaming, ARGB8888, the view's size
    int m_canvasWidth = 0, m_canvasHeight = 0;
};

}  // namespace reef::platform
