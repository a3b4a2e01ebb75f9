#include "platform/sdl/soft_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/soft_pixels.h"
#include "platform/sdl/soft_rows.h"

namespace reef::platform {
using namespace soft;

namespace {

// Levels down to a sixteenth of the art's size. The atlas keeps 2 free pixels around every sprite, so
// levels 1 and 2 never mix two sprites' texels; from level 3 on an edge texel may take a little of a
// neighbour's rim, which does not show at the sizes those levels are drawn at.
constexpr int kMaxLevels = 5;
constexpr int kRowsAhead = 8;  // rows of the target asked for before they are painted
// Texels past a level's spare row: blending texels in pairs may read one beyond the spare column.
constexpr size_t kSlack = 2;

SoftCompositor::Level HalfSize(const SoftCompositor::Level& big) {
    SoftCompositor::Level small;
    small.width = std::max(1, (big.width + 1) / 2);
    small.height = std::max(1, (big.height + 1) / 2);
    small.stride = small.width + 1;
    small.texels.assign(static_cast<size_t>(small.stride) * static_cast<size_t>(small.height + 1) + kSlack,
                        0u);
    for (int y = 0; y < small.height; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, big.height - 1);
        for (int x = 0; x < small.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, big.width - 1);
            const uint32_t q[4] = {big.texels[static_cast<size_t>(y0 * big.stride + x0)],
                                   big.texels[static_cast<size_t>(y0 * big.stride + x1)],
                                   big.texels[static_cast<size_t>(y1 * big.stride + x0)],
                                   big.texels[static_cast<size_t>(y1 * big.stride + x1)]};
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 2;
                for (uint32_t t : q) sum += (t >> shift) & 0xffu;
                out |= (sum >> 2) << shift;
            }
            small.texels[static_cast<size_t>(y * small.stride + x)] = out;
        }
    }
    return small;
}

}  // namespace

bool SoftCompositor::SetPicture(SoftSource source, const SDL_Surface* picture) {
    Picture& pic = m_pictures[static_cast<size_t>(source)];
    pic = Picture{};
    if (source == SoftSource::None || !picture) return picture == nullptr;
    // ARGB8888 and RGBA32 pictures (the atlas is drawn in the latter) are read as they are; any other
    // layout through a converted copy.
    const Uint32 format = picture->format->format;
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
    const bool swapRedBlue = format == SDL_PIXELFORMAT_ABGR8888;
    SDL_Surface* surface =
        direct ? const_cast<SDL_Surface*>(picture)
               : SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!surface) return false;
    Level base;
    base.width = surface->w;
    base.height = surface->h;
    base.stride = surface->w + 1;
    base.texels.assign(static_cast<size_t>(base.stride) * static_cast<size_t>(base.height + 1) + kSlack, 0u);
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                static_cast<ptrdiff_t>(y) * surface->pitch);
            uint32_t* dst = base.texels.data() + static_cast<ptrdiff_t>(y) * base.stride;
            if (swapRedBlue) {
                for (int x = 0; x < surface->w; ++x) {
                    const uint32_t p = src[x];
                    dst[x] = Premultiply((p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu));
                }
            } else {
                for (int x = 0; x < surface->w; ++x) dst[x] = Premultiply(src[x]);
            }
        }
        SDL_UnlockSurface(surface);
    }
    if (!direct) SDL_FreeSurface(surface);
    if (base.width <= 0 || base.height <= 0) return false;
    pic.width = base.width;
    pic.height = base.height;
    // A scratch row holds a whole row of the widest level plus the texels read beyond it.
    const size_t row = 4 * (static_cast<size_t>(base.width) + 4);
    if (m_blendedRow.size() < row) m_blendedRow.resize(row);
    pic.levels.reserve(kMaxLevels);
    pic.levels.push_back(std::move(base));
    while (static_cast<int>(pic.levels.size()) < kMaxLevels &&
           (pic.levels.back().width > 1 || pic.levels.back().height > 1))
        pic.levels.push_back(HalfSize(pic.levels.back()));
    return true;
}

bool SoftCompositor::Vectorised() {
#if defined(__SSE2__) && !defined(TIDEKEEP_SOFT_LANES_ONE_BY_ONE)
    return true;
#else
    return false;
#endif
}

bool SoftCompositor::hasPicture(SoftSource source) const {
    return source == SoftSource::None || !m_pictures[static_cast<size_t>(source)].levels.empty();
}

void SoftCompositor::Begin(void* pixels, int width, int height, int pitch) {
    const bool ok = pixels && width > 0 && height > 0 && pitch >= width * 4;
    m_target = ok ? static_cast<uint8_t*>(pixels) : nullptr;
    m_width = ok ? width : 0;
    // Room for a table entry per column; only a wider target than ever before allocates.
    if (static_cast<int>(m_columnTexel.size()) < m_width) {
        m_columnTexel.resize(static_cast<size_t>(m_width));
        m_columnWeights.resize(static_cast<size_t>(m_width) * 8);
    }
    m_height = ok ? height : 0;
    m_pitch = ok ? pitch : 0;
}

void SoftCompositor::End() {
    m_target = nullptr;
    m_width = m_height = m_pitch = 0;
}

void SoftCompositor::Clear(SDL_Color color) {
    if (!m_target) return;
    const uint32_t c = 0xff000000u | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(m_target + static_cast<ptrdiff_t>(y) * m_pitch);
        Fill(row, m_width, c);
    }
}

void SoftCompositor::Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                          SDL_Color color) {
    const SDL_Color colors[4] = {color, color, color, color};
    Quad(source, corners, uv, colors);
}

void SoftCompositor::Quad(SoftSource source, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                          const SDL_Color (&colors)[4]) {
    ++m_quads;
    if (!m_target || !hasPicture(source)) return;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y) || !std::isfinite(uv[i].x) ||
            !std::isfinite(uv[i].y))
            return;
        v[i] = {corners[i].x, corners[i].y, uv[i].x, uv[i].y, colors[i]};
    }
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const bool oneColor =
        same(colors[0], colors[1]) && same(colors[0], colors[2]) && same(colors[0], colors[3]);
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * (1.0f + std::fabs(a)); };
    // A parallelogram in both places is one affine map: one pass over its pixels.
    const bool parallelogram =
        near(v[0].x + v[2].x, v[1].x + v[3].x) && near(v[0].y + v[2].y, v[1].y + v[3].y) &&
        near(v[0].u + v[2].u, v[1].u + v[3].u) && near(v[0].v + v[2].v, v[1].v + v[3].v);
    if (parallelogram && oneColor) {
        Polygon(source, v, 4, false);
        return;
    }
    const Vertex first[3] = {v[0], v[1], v[2]}, second[3] = {v[0], v[2], v[3]};
    Polygon(source, first, 3, !oneColor);
    Polygon(source, second, 3, !oneColor);
}

void SoftCompositor::Polygon(SoftSource source, const Vertex* v, int count, bool gradient) {
    // The maps are fitted through the first, second and last vertices (for a quad: top-left, top-right
    // and bottom-left; its fourth corner follows).
    const Vertex& a = v[0];
    const Vertex& b = v[1];
    const Vertex& c = v[count - 1];
    Frame frame;
    frame.x0 = a.x;
    frame.y0 = a.y;
    frame.ex1 = b.x - a.x;
    frame.ey1 = b.y - a.y;
    frame.ex2 = c.x - a.x;
    frame.ey2 = c.y - a.y;
    const float det = frame.ex1 * frame.ey2 - frame.ex2 * frame.ey1;
    if (!(std::fabs(det) > 1e-6f)) return;  // no area
    frame.invDet = 1.0f / det;

    Paint p;
    p.x0 = a.x;
    p.y0 = a.y;
    float xs[4] = {}, ys[4] = {};
    for (int i = 0; i < count; ++i) xs[i] = v[i].x, ys[i] = v[i].y;

    // Paints with a row painter made for this polygon, so that each combination is its own loop.
    // The target's rows a polygon covers are asked for some rows ahead of painting them: small sprites
    // all over a large picture would otherwise wait for memory on every row.
    float left = xs[0], right = xs[0], top = ys[0], bottom = ys[0];
    for (int i = 1; i < count; ++i) {
        left = std::min(left, xs[i]), right = std::max(right, xs[i]);
        top = std::min(top, ys[i]), bottom = std::max(bottom, ys[i]);
    }
    const int firstColumn = FirstCentreFrom(left, m_width), endColumn = FirstCentreFrom(right, m_width);
    const int firstRow = FirstCentreFrom(top, m_height), endRow = FirstCentreFrom(bottom, m_height);
    if (firstColumn >= endColumn || firstRow >= endRow) return;
    const ptrdiff_t firstByte = static_cast<ptrdiff_t>(firstColumn) * 4;
    const ptrdiff_t lastByte =
        std::min<ptrdiff_t>(static_cast<ptrdiff_t>(endColumn) * 4 - 1, firstByte + 4 * 64);
    const auto ahead = [&](int y) {
        const uint8_t* row = m_target + static_cast<ptrdiff_t>(y) * m_pitch;
        for (ptrdiff_t at = firstByte; at <= lastByte + 63; at += 64)
            __builtin_prefetch(row + std::min(at, lastByte), 1);
    };
    for (int y = firstRow; y < std::min(endRow, firstRow + kRowsAhead); ++y) ahead(y);

    const auto spans = [&](const auto& rows) {
        uint64_t painted = 0;
        ForEachSpan(xs, ys, count, m_width, m_height, [&](int y, int x0, int x1) {
            if (y + kRowsAhead < endRow) ahead(y + kRowsAhead);
            painted += static_cast<uint64_t>(x1 - x0);
            rows(reinterpret_cast<uint32_t*>(m_target + static_cast<ptrdiff_t>(y) * m_pitch), y, x0, x1);
        });
        m_pixels += painted;
    };
    if (gradient) {
        const auto factor = [&](auto channel) {
            return frame.Fit(static_cast<float>(Factor(channel(a.color))),
                             static_cast<float>(Factor(channel(b.color))),
                             static_cast<float>(Factor(channel(c.color))));
        };
        p.ca = factor([](SDL_Color k) { return uint32_t{k.a}; });
        p.cr = factor([](SDL_Color k) { return uint32_t{k.r}; });
        p.cg = factor([](SDL_Color k) { return uint32_t{k.g}; });
        p.cb = factor([](SDL_Color k) { return uint32_t{k.b}; });
    } else {
        p.fa = Factor(a.color.a);
        p.fr = (Factor(a.color.r) * p.fa) >> 8;
        p.fg = (Factor(a.color.g) * p.fa) >> 8;
        p.fb = (Factor(a.color.b) * p.fa) >> 8;
        if (a.color.a == 0) return;
    }

    if (source == SoftSource::None) {
        p.solid = Premultiplied(a.color);
        if (gradient)
            spans(SolidRows<true>(p));
        else
            spans(SolidRows<false>(p));
        return;
    }

    const Picture& pic = m_pictures[static_cast<size_t>(source)];
    const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
    const Linear u0 = frame.Fit(a.u * w, b.u * w, c.u * w);
    const Linear v0 = frame.Fit(a.v * h, b.v * h, c.v * h);
    const bool filter = m_filter == SoftFilter::Bilinear;
    // Level L once a pixel spans 2^L texels of the full picture: every level is read at one to two
    // texels a pixel. (Rounding to the nearest level instead reads the game's emoji, drawn at 0.56 of
    // their size, from the half-size level and visibly softer.)
    int level = 0;
    if (filter) {
        const float rho2 = std::max(u0.dx * u0.dx + v0.dx * v0.dx, u0.dy * u0.dy + v0.dy * v0.dy);
        const int last = static_cast<int>(pic.levels.size()) - 1;
        float threshold = 4.0f;  // (2^L)^2 for L = 1
        while (level < last && rho2 >= threshold) ++level, threshold *= 4.0f;
    }
    const Level& lv = pic.levels[static_cast<size_t>(level)];
    const float scale = 1.0f / static_cast<float>(1 << level);
    const float shift = filter ? 0.5f : 0.0f;  // filtering reads around texel centres
    p.u = {u0.at * scale - shift, u0.dx * scale, u0.dy * scale};
    p.v = {v0.at * scale - shift, v0.dx * scale, v0.dy * scale};
    p.texels = lv.texels.data();
    p.stride = lv.stride;

    // The texels the quad's coordinates span, at this level; reads are kept inside them.
    float uMin = v[0].u, uMax = v[0].u, vMin = v[0].v, vMax = v[0].v;
    for (int i = 1; i < count; ++i) {
        uMin = std::min(uMin, v[i].u), uMax = std::max(uMax, v[i].u);
        vMin = std::min(vMin, v[i].v), vMax = std::max(vMax, v[i].v);
    }
    const auto bounds = [level](float lo, float hi, float size, int levelSize, int32_t& fixedLo,
                                int32_t& fixedHi, bool filtering) {
        const float full = size;
        int first = static_cast<int>(std::floor(std::clamp(lo * full + 1e-3f, 0.0f, full)));
        int last = static_cast<int>(std::ceil(std::clamp(hi * full - 1e-3f, 0.0f, full)));
        last = std::max(last, first + 1);
        first = std::min(first >> level, levelSize - 1);
        last = std::clamp((last + (1 << level) - 1) >> level, first + 1, levelSize);
        fixedLo = first << 16;
        fixedHi = filtering ? (last - 1) << 16 : (last << 16) - 1;
    };
    bounds(uMin, uMax, w, lv.width, p.uLo, p.uHi, filter);
    bounds(vMin, vMax, h, lv.height, p.vLo, p.vHi, filter);

    const bool axis = std::fabs(u0.dy) < 1e-6f && std::fabs(v0.dx) < 1e-6f;
    const bool plain = !gradient && p.fa == 256 && p.fr == 256 && p.fg == 256 && p.fb == 256;
    const TintMode tint = gradient ? kBlendedTint : plain ? kNoTint : kOneTint;
    // One loop for each combination, so that the inner loop tests nothing it could know beforehand.
    const auto dispatch = [&]<bool kFilter, bool kAxis>() {
        switch (tint) {
            case kNoTint:
                spans(TexturedRows<kFilter, kAxis, kNoTint>(p));
                break;
            case kOneTint:
                spans(TexturedRows<kFilter, kAxis, kOneTint>(p));
                break;
            case kBlendedTint:
                spans(TexturedRows<kFilter, kAxis, kBlendedTint>(p));
                break;
        }
    };
    if (filter && axis && tint != kBlendedTint) {
        const AxisScratch scratch{m_columnTexel.data(), m_columnWeights.data(), m_blendedRow.data()};
        if (tint == kNoTint)
            spans(AxisRows<kNoTint>(p, firstColumn, endColumn, scratch));
        else
            spans(AxisRows<kOneTint>(p, firstColumn, endColumn, scratch));
    } else if (filter && axis)
        dispatch.template operator()<true, true>();
    else if (filter)
        dispatch.template operator()<true, false>();
    else if (axis)
        dispatch.template operator()<false, true>();
    else
        dispatch.template operator()<false, false>();
}

}  // namespace reef::platform
