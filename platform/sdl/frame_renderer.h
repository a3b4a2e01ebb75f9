// reef::platform::FrameRenderer: one frame of the game on an SDL_Renderer: the letterbox bars, the
// world through the main camera, then the UI canvases on top. The caller presents (or reads) it.
#pragma once

#include <SDL.h>

#include "platform/sdl/letterbox.h"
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

    /// The atlas for world and UI sprites (not owned; null draws stand-ins).
    void SetAtlas(const Atlas* atlas);
    /// Draws the whole frame into the renderer's current target, the logical screen placed by `box`
    /// (in the target's pixels). Main thread.
    void Draw(Engine& engine, const Letterbox& box);

    WorldRenderer& world() { return m_world; }
    SpriteBatch& batch() { return m_batch; }

    /// The colour of the letterbox bars.
    static constexpr SDL_Color kBarColor{3, 10, 20, 255};

  private:
    SDL_Renderer* m_renderer;
    TextRenderer* m_text;
    SpriteBatch m_batch;
    WorldRenderer m_world;
    UiRenderer m_ui;
};

}  // namespace reef::platform
