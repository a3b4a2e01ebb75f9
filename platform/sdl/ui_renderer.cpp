/*
 * Walks the draw list of a Ui and puts each image and text on the screen in that order. Draw sets
 * the clip rectangle for an item, then hands it to DrawImage, which queues quads in the shared
 * SpriteBatch, or to DrawText, which draws straight through the TextRenderer. Because the two
 * paths reach SDL at different times, the batch is flushed before each clip change, before each
 * text and at the end. m_clip remembers the last rectangle given to SDL and means something only
 * during one Draw.
 */
#include "platform/sdl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "platform/sdl/text_layout.h"

namespace reef::platform {
namespace {

// The clamp comes first because a value above 1 would wrap in the cast to a byte. Rounding is to
// the nearest step: 0.5 gives 127.5, which becomes 128.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

HAlign ToLayout(TextAlignH a) {
    switch (a) {
        case TextAlignH::Center:
            return HAlign::Center;
        case TextAlignH::Right:
            return HAlign::Right;
        default:
            return HAlign::Left;
    }
}

VAlign ToLayout(TextAlignV a) {
    switch (a) {
        case TextAlignV::Middle:
            return VAlign::Middle;
        case TextAlignV::Bottom:
            return VAlign::Bottom;
        default:
            return VAlign::Top;
    }
}

// A canvas rectangle (y up) as output pixels: left, top, right, bottom.
struct OutRect {
    float left, top, right, bottom;
};
// Canvas y points up and output y down, so the top-left output corner comes from min.x and max.y.
// Pairing the two min values would turn the rectangle upside down.
OutRect ToOutput(const UiRect& r, const Letterbox& box) {
    const Vec2 tl = box.ToOutput({r.min.x, r.max.y});
    const Vec2 br = box.ToOutput({r.max.x, r.min.y});
    return {tl.x, tl.y, br.x, br.y};
}

}  // namespace

// `text` may be null, in which case DrawText returns at once and only images appear. The batch is
// held by reference and must outlive this object.
UiRenderer::UiRenderer(SDL_Renderer* renderer, SpriteBatch& batch, TextRenderer* text)
    : m_renderer(renderer), m_batch(batch), m_text(text) {}

void UiRenderer::SetClip(const UiRect& clip, const Letterbox& box) {
    const OutRect o = ToOutput(clip, box);
    // A rectangle anywhere (a panel dragged far off by the pointer) clips to pixels within int's range.
    SDL_Rect r{math::TruncToInt(std::floor(o.left)), math::TruncToInt(std::floor(o.top)), 0, 0};
    // Together with the floor on the start, the ceil on the end rounds the clip outwards: 10.4 to
    // 20.2 starts at 10 and is 11 wide, so partly covered pixels stay. The subtraction is done in
    // 64 bits because two far-apart ints can differ by more than an int holds. An end before the
    // start gives 0.
    const auto span = [](float end, int start) {
        const int64_t w = static_cast<int64_t>(math::TruncToInt(std::ceil(end))) - start;
        return static_cast<int>(std::clamp<int64_t>(w, 0, std::numeric_limits<int>::max()));
    };
    r.w = span(o.right, r.x);
    r.h = span(o.bottom, r.y);
    // Neighbouring items with the same clip leave here without a flush, so their quads can share a
    // batch.
    if (r.x == m_clip.x && r.y == m_clip.y && r.w == m_clip.w && r.h == m_clip.h) return;
    // Quads already queued belong to the old clip, so they must be drawn before SDL gets the new
    // one.
    m_batch.Flush();
    m_clip = r;
    SDL_RenderSetClipRect(m_renderer, &r);
}

void UiRenderer::Draw(const Ui& ui, const Letterbox& box) {
    // SetClip never makes a negative width, so this value matches no real clip and the first item
    // drawn always sets one. That is needed because the previous Draw ended with SDL's clip
    // switched off.
    m_clip = {-1, -1, -1, -1};
    for (const UiDrawItem& item : ui.DrawList()) {
        if (!item.graphic) continue;
        const UiRect clip = item.clip.Intersect(UiRect::Screen());
        if (clip.width() <= 0.0f || clip.height() <= 0.0f) continue;
        // Skips items that lie beside their clip. Only the horizontal overlap is tested; what lies
        // above or below is cut by SDL's clip rectangle. An item of zero width is let through,
        // since its overlap has no width wherever it lies.
        if (item.rect.Intersect(clip).width() <= 0.0f && item.rect.width() > 0.0f) continue;
        SetClip(clip, box);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, item.rect, box);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(*text, item.rect, box);
        }
    }
    // The last quads must go out while their clip is still set; after the next line they would be
    // drawn unclipped.
    m_batch.Flush();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void UiRenderer::DrawImage(const Image& image, const UiRect& rect, const Letterbox& box) {
    const Color color = image.drawColor();
    if (color.a <= 0.0f) return;
    const float fraction = image.visibleFraction();
    if (fraction <= 0.0f) return;
    const OutRect o = ToOutput(image.VisibleRect(rect), box);
    const SDL_FPoint corners[4] = {
        {o.left, o.top}, {o.right, o.top}, {o.right, o.bottom}, {o.left, o.bottom}};
    if (image.sprite && m_atlas && m_atlas->Has(image.sprite)) {
        const Sprite& s = *image.sprite;
        const float w = static_cast<float>(m_atlas->width), h = static_cast<float>(m_atlas->height);
        const float u0 = static_cast<float>(s.atlasX) / w;
        // The texture is cut at the visible fraction instead of being squeezed into the smaller
        // rectangle. With atlasX 100, width 40, an atlas 200 wide and a fraction of 0.5, u runs
        // from 0.5 to 0.6.
        const float u1 = (static_cast<float>(s.atlasX) + static_cast<float>(s.width) * fraction) / w;
        const float v0 = static_cast<float>(s.atlasY) / h, v1 = static_cast<float>(s.atlasY + s.height) / h;
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        m_batch.Quad(m_atlas->texture, corners, uv, ToSdl(color));
        return;
    }
    // No sprite (a plain panel), or one the atlas lacks (its stand-in colour under the tint).
    Color c = color;
    if (image.sprite) {
        const SDL_Color s = StandInColor(*image.sprite);
        c = Times(c, Color::Rgba8(s.r, s.g, s.b));
    }
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m_batch.Quad(nullptr, corners, uv, ToSdl(c));
}

void UiRenderer::DrawText(const Text& text, const UiRect& rect, const Letterbox& box) {
    if (!m_text || box.scale <= 0.0f) return;
    const std::vector<reef::TextRun> runs = text.Runs();
    if (runs.empty()) return;
    // A font size of 36 at a scale of 1.5 gives 54 pixels. Measuring, line height and drawing all
    // use this one clamped size, so the layout fits what is drawn.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * box.scale)),
                                     TextRenderer::kMinPixelSize, TextRenderer::kMaxPixelSize);
    const int style = text.bold ? kTextBold : kTextNormal;

    std::vector<platform::TextRun> layoutRuns;
    layoutRuns.reserve(runs.size());
    // The run's index travels through the layout as colorIndex, which is how each placed piece
    // finds its run's colour again below.
    for (size_t i = 0; i < runs.size(); ++i) layoutRuns.push_back({runs[i].text, static_cast<int>(i)});
    const OutRect o = ToOutput(rect, box);
    TextLayoutRequest request;
    request.runs = layoutRuns;
    request.boxWidth = o.right - o.left;
    request.boxHeight = o.bottom - o.top;
    request.lineHeight = m_text->LineHeight(pixelSize);
    request.hAlign = ToLayout(text.alignH);
    request.vAlign = ToLayout(text.alignV);
    request.wrap = true;
    const TextLayout layout =
        LayOutText(request, [&](std::string_view piece) { return m_text->Measure(piece, pixelSize, style); });

    m_batch.Flush();  // text draws straight to the renderer: what is batched goes first
    const Color tint = text.tint;
    if (text.effect != TextEffect::None) {
        // The effect takes on the alpha of the tint and the text colour, and further down that of
        // each run, so it fades together with the letters.
        const Color effect = Times(text.effectColor, Color{1, 1, 1, tint.a * text.color.a});
        // The offset grows with the text but never falls below one pixel: 20 pixel text gets 1, 54
        // pixel text gets 3. A shadow is moved 1.5 times as far, so 4.5 at 54 pixels.
        const float d = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 18.0f));
        static constexpr float kShadow[1][2] = {{1, 1}};
        static constexpr float kOutline[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                 {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        const bool shadow = text.effect == TextEffect::Shadow;
        const auto* offsets = shadow ? kShadow : kOutline;
        const int count = shadow ? 1 : 8;
        // Effects for all pieces are drawn before any of the letters, so one piece's outline
        // cannot cover the letters of its neighbour.
        for (const PlacedText& p : layout.pieces) {
            const float alpha = runs[static_cast<size_t>(p.colorIndex)].color.a;
            SDL_Color c = ToSdl(effect.WithAlpha(effect.a * alpha));
            for (int k = 0; k < count; ++k)
                m_text->Draw(p.text, pixelSize, style,
                             o.left + p.x + offsets[k][0] * d * (shadow ? 1.5f : 1.0f),
                             o.top + p.y + offsets[k][1] * d * (shadow ? 1.5f : 1.0f), c);
        }
    }
    for (const PlacedText& p : layout.pieces)
        m_text->Draw(p.text, pixelSize, style, o.left + p.x, o.top + p.y,
                     ToSdl(Times(runs[static_cast<size_t>(p.colorIndex)].color, tint)));
}

}  // namespace reef::platform
