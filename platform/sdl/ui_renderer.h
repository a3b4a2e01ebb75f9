// reef::platform::UiRenderer: draws the engine's UI canvases on top of the world, in the order of
// Ui::DrawList(): images (a sprite of the atlas or a plain colour, cut to their fill fraction), and
// texts and rich-text runs in their colours through the text renderer, laid out in their rectangles
// at their font size in logical pixels. Each item is clipped to its clip rectangle (the screen, or the
// scroll views it sits in).
#pragma once

#include <SDL.h>

#include "engine/ui/ui_rect.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_batch.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/world_renderer.h"

namespace reef {
class Image;
class Text;
class Ui;
}  // namespace reef

namespace reef::platform {

class UiRenderer {
  public:
    UiRenderer(SDL_Renderer* renderer, SpriteBatch& batch, TextRenderer* text);

    /// The atlas sprites come from (not owned).
    void SetAtlas(const Atlas* atlas) { m_atlas = atlas; }
    /// Draws every canvas of `ui`. Leaves the clip rectangle off.
    void Draw(const Ui& ui, const Letterbox& box);

  private:
    void DrawImage(const Image& image, const UiRect& rect, const Letterbox& box);
    void DrawText(const Text& text, const UiRect& rect, const Letterbox& box);
    void SetClip(const UiRect& clip, const Letterbox& box);

    SDL_Renderer* m_renderer;
    SpriteBatch& m_batch;
    TextRenderer* m_text;
    const Atlas* m_atlas = nullptr;
    SDL_Rect m_clip{0, 0, 0, 0};
};

}  // namespace reef::platform
