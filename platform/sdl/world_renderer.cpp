/*
 * Turns the sprites, lines and particles of a RenderWorld into textured or plain quads in output
 * pixels. Draw fills the background, builds one WorldToOutput from the main camera and passes each
 * renderer to the method for its kind. Those methods compute corners, drop quads outside the view
 * with Visible and hand the rest to Emit, which sends them to the compositor or to the sprite
 * batch. The view bounds and m_soft are members that Draw sets first, so the helpers work only
 * while Draw is running.
 */
#include "platform/sdl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace reef::platform {
namespace {

constexpr int kDotSize = 64;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Color Multiply(SDL_Color a, Color b) {
    return {Channel(a.r / 255.0f * b.r), Channel(a.g / 255.0f * b.g), Channel(a.b / 255.0f * b.b),
            Channel(a.a / 255.0f * b.a)};
}

// A white disc whose alpha falls off smoothly towards the rim.
SDL_Surface* MakeDot() {
    // RGBA32 names a byte order, not a packed integer layout, so writing red, green, blue and
    // alpha as bytes 0 to 3 below is right on any processor.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    // The centre is 31.5, between the two middle pixels, which keeps the disc symmetrical.
    // Distances are divided by 32, so they reach 1 at the picture's edge.
    const float c = (kDotSize - 1) * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float d = std::hypot(x - c, y - c) / (c + 0.5f);
            // The test for 1 also protects the power: in a corner d is about 1.39, and a negative
            // base with the exponent 1.5 would give NaN.
            const float a = d >= 1.0f ? 0.0f : std::pow(1.0f - d * d, 1.5f);
            // Rows are stepped by pitch because a surface may have padding after its pixels.
            uint8_t* p = px + y * s->pitch + x * 4;
            // Colour stays white even where alpha is 0, so a tint gives its exact hue and
            // filtering brings no dark fringe to the rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = Channel(a);
        }
    }
    return s;
}

// A null picture gives a null texture, so a failed MakeDot needs no check by the caller. The
// surface is only read and still belongs to the caller.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* picture) {
    SDL_Texture* t = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// Takes a hue from the hash of the name and converts it to RGB by sixths of the colour circle.
// std::hash promises equal results only within one run of the program, so these colours should not
// be stored.
SDL_Color StandInColor(const Sprite& sprite) {
    // A bright hue from the name; the same name always gets the same colour.
    const size_t h = std::hash<std::string>{}(sprite.name);
    const float hue = static_cast<float>(h % 360u);
    // x is the channel that rises or falls within a sixth, while another stays full. Hue 90 lies
    // in the second sixth, where x is 0.5: r is 0.5, g is 1 and b is 0, which the mix below turns
    // into 166, 242 and 89.
    const float x = 1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0f)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        // The hue is at most 359, so this is the last sixth, from 300 up.
        default:
            r = 1, b = x;
            break;
    }
    const auto mix = [](float v) { return Channel(0.35f + 0.6f * v); };
    return {mix(r), mix(g), mix(b), 255};
}

// Folds both steps into one scale and offset per axis. The view's lower edge lands at offsetY +
// kScreenHeight * scale and its upper edge at offsetY, which is why ay is negative. The camera's
// view must have a width and a height, as both are divided by.
WorldToOutput WorldToOutput::From(const Camera& camera, const Letterbox& box) {
    const Vec2 lo = camera.viewMin();
    const Vec2 hi = camera.viewMax();
    WorldToOutput m;
    // World -> logical screen (y up) -> output (y down).
    const float sx = kScreenWidth / (hi.x - lo.x);
    const float sy = kScreenHeight / (hi.y - lo.y);
    m.ax = sx * box.scale;
    m.bx = box.offsetX - lo.x * sx * box.scale;
    m.ay = -sy * box.scale;
    m.by = box.offsetY + (kScreenHeight + lo.y * sy) * box.scale;
    return m;
}

// m_dot is made from m_dotPicture. Members are initialised in the order the class declares them,
// so the picture must stay declared before the texture.
WorldRenderer::WorldRenderer(SDL_Renderer* renderer, SpriteBatch& batch)
    : m_renderer(renderer),
      m_batch(batch),
      m_dotPicture(MakeDot()),
      m_dot(MakeTexture(renderer, m_dotPicture)) {}

// SDL frees a renderer's textures along with it, so this object must be destroyed before the
// SDL_Renderer.
WorldRenderer::~WorldRenderer() {
    if (m_dot) SDL_DestroyTexture(m_dot);
    if (m_dotPicture) SDL_FreeSurface(m_dotPicture);
}

// Corners, uv and colours share one order, entry by entry. SoftSource::Atlas reads m_atlas without
// a null check, so callers pass it only after Has has returned true.
void WorldRenderer::Emit(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                         const SDL_Color (&colors)[4]) {
    if (m_soft) {
        m_soft->Quad(source, corners, uv, colors);
        return;
    }
    SDL_Texture* texture = source == SoftSource::Atlas ? m_atlas->texture
                           : source == SoftSource::Dot ? m_dot
                                                       : nullptr;
    m_batch.Quad(texture, corners, uv, colors);
}

// Compares the quad's bounding box with the view. A turned quad near a corner may pass although
// none of it shows, but one that does show is never dropped. Touching an edge counts as visible.
bool WorldRenderer::Visible(const SDL_FPoint (&c)[4]) const {
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return maxX >= m_viewLeft && minX <= m_viewRight && maxY >= m_viewTop && minY <= m_viewBottom;
}

void WorldRenderer::Draw(RenderWorld& world, const Letterbox& box, SoftCompositor* into) {
    m_soft = into;
    m_spritesDrawn = m_standIns = 0;
    // Visible tests against these bounds, so they must be set before the first renderer is drawn.
    m_viewLeft = box.offsetX;
    m_viewTop = box.offsetY;
    m_viewRight = box.offsetX + box.viewWidth();
    m_viewBottom = box.offsetY + box.viewHeight();

    const Camera* camera = world.mainCamera();
    const Color background = camera ? camera->backgroundColor() : Color::Hex(0x0b2a4a);
    // An opaque fill without blending: on the software renderer this is a plain memory fill.
    const SDL_Color bg = ToSdl(background.WithAlpha(1.0f));
    // Covers the letterboxed screen only; the bars around it are not painted here.
    const SDL_FRect view{box.offsetX, box.offsetY, box.viewWidth(), box.viewHeight()};
    if (m_soft) {
        m_soft->Clear(bg);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRectF(m_renderer, &view);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    if (!camera) {
        // m_soft is cleared on this way out too, so no pointer to the caller's compositor remains
        // after Draw.
        m_soft = nullptr;
        return;
    }
    const WorldToOutput map = WorldToOutput::From(*camera, box);
    for (const Renderer* r : world.DrawList()) {
        // The casts below have no runtime check and rely on kind() naming the real class. A new
        // kind needs its own case here, or it is passed over.
        switch (r->kind()) {
            case RendererKind::Sprite:
                DrawSprite(static_cast<const SpriteRenderer&>(*r), map);
                break;
            case RendererKind::Line:
                DrawLine(static_cast<const LineRenderer&>(*r), map);
                break;
            case RendererKind::Particles:
                DrawParticles(static_cast<const ParticleEmitter&>(*r), map);
                break;
        }
    }
    // Sends out the quads still queued, so that whatever is drawn next lies on top of the world.
    m_batch.Flush();
    m_soft = nullptr;
}

void WorldRenderer::DrawSprite(const SpriteRenderer& s, const WorldToOutput& map) {
    // The sprite is dereferenced next without a test of its own, so visible() has to be false when
    // there is none.
    if (!s.visible()) return;
    const Sprite& sprite = *s.sprite();
    const Transform& t = s.transform();
    const Vec3 pos = t.position();
    const Vec3 scale = t.worldScale();
    // The turn straight from the quaternion: where it takes the x axis (no angle, no trigonometry).
    const Quat q = t.rotation();
    // These are the x and y parts of the turned x axis. For a quarter turn about z, with z and w
    // both about 0.707, cs is 0 and sn is 1.
    float cs = 1.0f - 2.0f * (q.y * q.y + q.z * q.z), sn = 2.0f * (q.x * q.y + q.w * q.z);
    // A sprite tilted out of the plane has a shortened x axis here. Dividing by the length keeps
    // the turn and drops the shrinking; an axis pointing straight along z has no direction left
    // and counts as unturned.
    if (const float len = std::sqrt(cs * cs + sn * sn); len > 1e-6f) {
        cs /= len;
        sn /= len;
    } else {
        cs = 1.0f;
        sn = 0.0f;
    }
    const Vec2 size = s.drawSize();

    // Corners about the pivot in local units, top-left first; a flip mirrors about the pivot.
    const float left = -sprite.pivot.x * size.x, right = (1.0f - sprite.pivot.x) * size.x;
    const float bottom = -sprite.pivot.y * size.y, top = (1.0f - sprite.pivot.y) * size.y;
    // With pivot.x 0.25 and a width of 4, left is -1 and right is 3; flipped they become 1 and -3.
    // The uv order stays the same, so the picture is mirrored.
    const float fx = s.flipX() ? -1.0f : 1.0f, fy = s.flipY() ? -1.0f : 1.0f;
    const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        // Flip and scale come before the turn, so an uneven scale stretches the sprite along its
        // own axes and does not skew it.
        const float x = local[i].x * fx * scale.x, y = local[i].y * fy * scale.y;
        corners[i] = map.Apply(pos.x + x * cs - y * sn, pos.y + x * sn + y * cs);
    }
    if (!Visible(corners)) return;
    ++m_spritesDrawn;

    if (m_atlas && m_atlas->Has(&sprite)) {
        const float u0 = static_cast<float>(sprite.atlasX) / static_cast<float>(m_atlas->width);
        const float v0 = static_cast<float>(sprite.atlasY) / static_cast<float>(m_atlas->height);
        const float u1 =
            static_cast<float>(sprite.atlasX + sprite.width) / static_cast<float>(m_atlas->width);
        const float v1 =
            static_cast<float>(sprite.atlasY + sprite.height) / static_cast<float>(m_atlas->height);
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        Emit(SoftSource::Atlas, corners, uv, ToSdl(s.color()));
    } else {
        ++m_standIns;
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Emit(SoftSource::None, corners, uv, Multiply(StandInColor(sprite), s.color()));
    }
}

// Draws the line as a ribbon with one quad per segment. Neighbouring quads use the same offset at
// their shared point, so their edges meet without a gap at bends.
void WorldRenderer::DrawLine(const LineRenderer& line, const WorldToOutput& map) {
    const int n = line.pointCount();
    if (n < 2) return;
    std::vector<Vec2>& pts = m_linePoints;
    std::vector<float>& along = m_lineAlong;
    pts.resize(static_cast<size_t>(n));
    along.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = line.WorldPosition(i).xy();
    // Running length up to each point: (0,0), (3,0), (3,4) gives 0, 3 and 7. Width, colour and u
    // are looked up by the share of the total.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i], pts[i - 1]);
    // When all points coincide the length is 0; using 1 instead avoids dividing zero by zero.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    // Each point's offset across the line: the normal of the mean of its two segments' directions.
    std::vector<Vec2>& across = m_lineAcross;
    across.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction is the chord between the two neighbours, and an end point uses itself in
        // place of the missing one. For (0,0), (3,0), (3,4) the middle direction is (0.6, 0.8), so
        // with a width of 1 the offset is (-0.4, 0.3).
        const Vec2 a = pts[i > 0 ? i - 1 : i], b = pts[i + 1 < pts.size() ? i + 1 : i];
        const Vec2 dir = (b - a).Normalized();
        const float half = line.WidthAt(along[i] / total) * 0.5f;
        across[i] = Vec2{-dir.y, dir.x} * half;
    }
    SoftSource source = SoftSource::None;
    SDL_FPoint uvBase[2] = {{0, 0}, {1, 1}};
    if (line.sprite && m_atlas && m_atlas->Has(line.sprite)) {
        source = SoftSource::Atlas;
        const Sprite& sp = *line.sprite;
        uvBase[0] = {static_cast<float>(sp.atlasX) / m_atlas->width,
                     static_cast<float>(sp.atlasY) / m_atlas->height};
        uvBase[1] = {static_cast<float>(sp.atlasX + sp.width) / m_atlas->width,
                     static_cast<float>(sp.atlasY + sp.height) / m_atlas->height};
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 p0 = pts[i], p1 = pts[i + 1];
        const SDL_FPoint corners[4] = {map.Apply(p0.x + across[i].x, p0.y + across[i].y),
                                       map.Apply(p1.x + across[i + 1].x, p1.y + across[i + 1].y),
                                       map.Apply(p1.x - across[i + 1].x, p1.y - across[i + 1].y),
                                       map.Apply(p0.x - across[i].x, p0.y - across[i].y)};
        const float t0 = along[i] / total, t1 = along[i + 1] / total;
        // The sprite is stretched once over the whole line, each segment taking the part that
        // matches its share of the length.
        const float u0 = uvBase[0].x + (uvBase[1].x - uvBase[0].x) * t0;
        const float u1 = uvBase[0].x + (uvBase[1].x - uvBase[0].x) * t1;
        const SDL_FPoint uv[4] = {{u0, uvBase[0].y}, {u1, uvBase[0].y}, {u1, uvBase[1].y}, {u0, uvBase[1].y}};
        const SDL_Color c0 = ToSdl(line.ColorAt(t0)), c1 = ToSdl(line.ColorAt(t1));
        // Corners go round the quad as start, end, end, start, so the colours follow that order
        // and blend along the segment.
        const SDL_Color colors[4] = {c0, c1, c1, c0};
        if (Visible(corners)) Emit(source, corners, uv, colors);
    }
}

// Draws each particle as an upright quad, with the soft dot when the emitter has no sprite in the
// atlas. The uv corners are the same for all particles and are worked out once.
void WorldRenderer::DrawParticles(const ParticleEmitter& emitter, const WorldToOutput& map) {
    SoftSource source = SoftSource::Dot;
    SDL_FPoint uvMin{0, 0}, uvMax{1, 1};
    float aspect = 1.0f;  // height over width
    if (emitter.sprite && m_atlas && m_atlas->Has(emitter.sprite)) {
        const Sprite& sp = *emitter.sprite;
        source = SoftSource::Atlas;
        uvMin = {static_cast<float>(sp.atlasX) / m_atlas->width,
                 static_cast<float>(sp.atlasY) / m_atlas->height};
        uvMax = {static_cast<float>(sp.atlasX + sp.width) / m_atlas->width,
                 static_cast<float>(sp.atlasY + sp.height) / m_atlas->height};
        // WorldSize is used as the width and the height follows the picture: a sprite 40 wide and
        // 20 high gives 0.5. A width of 0 falls back to a square.
        aspect = sp.width > 0 ? static_cast<float>(sp.height) / static_cast<float>(sp.width) : 1.0f;
    }
    const SDL_FPoint uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (const Particle& p : emitter.particles()) {
        if (p.color.a <= 0.0f) continue;
        const Vec3 at = emitter.WorldPosition(p);
        const float half = emitter.WorldSize(p) * 0.5f;
        // World y points up, so the top-left corner adds to y and the bottom-right one subtracts;
        // the map then turns this into output coordinates.
        const SDL_FPoint a = map.Apply(at.x - half, at.y + half * aspect);
        const SDL_FPoint b = map.Apply(at.x + half, at.y - half * aspect);
        const SDL_FPoint corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        if (Visible(corners)) Emit(source, corners, uv, ToSdl(p.color));
    }
}

}  // namespace reef::platform
