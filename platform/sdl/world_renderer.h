// reef::platform::WorldRenderer: draws the RenderWorld through its main camera: every sprite, line and
// particle emitter of the draw list in order, batched from the one atlas texture, or painted on the CPU
// by a SoftCompositor (the software renderer's way: see soft_compositor.h). A sprite that is not
// in the atlas (a name the art does not define) is drawn as a coloured stand-in quad of its size, so
// nothing the game shows is ever invisible.
#pragma once

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/soft_compositor.h"
#include "platform/sdl/sprite_batch.h"

namespace reef {
class Camera;
class LineRenderer;
class ParticleEmitter;
class RenderWorld;
class SpriteRenderer;
struct Sprite;
}  // namespace reef

namespace reef::platform {

/// The atlas texture and the sprites whose regions are in it.
struct Atlas {
    SDL_Texture* texture = nullptr;
    /// The atlas's pixels on the CPU (ARGB8888 or RGBA32, the texture's size) for the software
    /// renderer's compositor, which copies them when the frame renderer gets the atlas; null where the
    /// world is drawn with the texture alone, and once the compositor has its copy.
    SDL_Surface* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::unordered_set<const Sprite*> sprites;

    /// The sprite's region is in this atlas.
    bool Has(const Sprite* s) const { return texture && s && sprites.count(s) != 0; }
};

/// World units to output pixels for one camera in one letterbox: out = (ax * x + bx, ay * y + by).
struct WorldToOutput {
    float ax = 1, bx = 0, ay = -1, by = 0;

    static WorldToOutput From(const Camera& camera, const Letterbox& box);
    SDL_FPoint Apply(float x, float y) const { return {ax * x + bx, ay * y + by}; }
};

class WorldRenderer {
  public:
    WorldRenderer(SDL_Renderer* renderer, SpriteBatch& batch);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// The atlas to draw sprites from (not owned).
    void SetAtlas(const Atlas* atlas) { m_atlas = atlas; }
    /// Fills the logical screen with the main camera's background colour and draws every renderer of
    /// `world` in draw order. Draws nothing but the background when there is no main camera. With
    /// `into` (begun on a target that `box` places the screen in), paints there instead of through the
    /// SDL renderer; its atlas picture is the atlas's `pixels`.
    void Draw(RenderWorld& world, const Letterbox& box, SoftCompositor* into = nullptr);

    /// The particle dot as a picture (RGBA32, white with alpha), for a compositor's SoftSource::Dot.
    const SDL_Surface* dotPicture() const { return m_dotPicture; }

    /// Sprites drawn and stand-ins drawn by the last Draw (culled ones not counted).
    int spritesDrawn() const { return m_spritesDrawn; }
    int standInsDrawn() const { return m_standIns; }

  private:
    void DrawSprite(const SpriteRenderer& s, const WorldToOutput& map);
    void DrawLine(const LineRenderer& line, const WorldToOutput& map);
    void DrawParticles(const ParticleEmitter& emitter, const WorldToOutput& map);
    bool Visible(const SDL_FPoint (&corners)[4]) const;
    /// A quad to the compositor when painting into one, else to the batch.
    void Emit(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
              const SDL_Color (&colors)[4]);
    void Emit(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
        const SDL_Color c[4] = {color, color, color, color};
        Emit(source, corners, uv, c);
    }

    SDL_Renderer* m_renderer;
    SpriteBatch& m_batch;
    const Atlas* m_atlas = nullptr;
    SDL_Surface* m_dotPicture = nullptr;  // a soft round dot for particles without a sprite ...
    SDL_Texture* m_dot = nullptr;         // ... and its texture
    SoftCompositor* m_soft = nullptr;     // painting into this during Draw, when given
    // A line's points, lengths along it and offsets across it, kept between frames.
    std::vector<Vec2> m_linePoints, m_lineAcross;
    std::vector<float> m_lineAlong;
    float m_viewLeft = 0, m_viewTop = 0, m_viewRight = 0, m_viewBottom = 0;
    int m_spritesDrawn = 0;
    int m_standIns = 0;
};

/// The colour of the stand-in quad for a sprite the atlas lacks (the same name, the same colour).
SDL_Color StandInColor(const Sprite& sprite);

}  // namespace reef::platform
