#include "engine/physics/physics2d.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>

#include "engine/app/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"

namespace reef {
namespace {

// A collider whose box covers more grid cells than this is tested against every box instead of being
// filed in the grid (a castle among fish).
constexpr int64_t kMaxCellsInGrid = 16;
// Box2D counts shapes up to 10 * FLT_EPSILON apart as touching; bounding boxes grow by this much, and by
// a share of their coordinates for float rounding far from the origin, so that none of those is missed.
constexpr float kBoxMargin = 1.0e-3f;
constexpr float kBoxMarginPerUnit = 1.0e-6f;
// Cells of colliders far away share the edge cells rather than overflow an integer.
constexpr float kCellLimit = 1.0e9f;
// A grid cell's width, in mean collider widths.
constexpr double kCellPerWidth = 2.0;
// The smallest cell, for a world of colliders without width.
constexpr float kSmallestCell = 1.0e-4f;
// Proxy flags.
constexpr uint32_t kInGrid = 1, kTrigger = 2;
// The search by layers takes worlds of at most this many slots, whose layers allow at most this many
// candidate pairs per collider (plus a few): beyond that the grid is cheaper.
constexpr size_t kMaxLayerSearchSlots = 1024;
constexpr uint64_t kLayerSearchPairsPerCollider = 32;
constexpr uint64_t kLayerSearchPairsBase = 256;
// The search by layers also cuts the field into this many strips each way.
constexpr size_t kStrips = 32;
// The sweep along x gives up, for the strips, past this many boxes met along x per collider (plus a few).
constexpr size_t kSweepVisitsPerCollider = 16;
constexpr size_t kSweepVisitsBase = 256;
// Colliders that come in at a step are put among the sweep's kept ends one by one up to this many; more are
// sorted in together.
constexpr size_t kSweepJoinsOneByOne = 8;

template <class E>
bool EventLess(const E& l, const E& r) {
    return l.sa != r.sa ? l.sa < r.sa : l.sb < r.sb;
}

int32_t CellOf(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

uint32_t CellHash(uint32_t layer, int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= (layer + 1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

// Whether all three are finite, in one test: a product with 0 is a zero unless its value is infinite or
// not a number.
inline bool AllFinite(float a, float b, float c) {
    return a * 0.0f + b * 0.0f + c * 0.0f == 0.0f;
}

// Puts `count` items that are nearly in order into order: an insertion sort, which makes few moves when
// few are out of place, handing over to the full sort past a few moves per item (a run that jumped).
template <class T, class Less>
void SortNearlySorted(T* first, size_t count, Less less) {
    const size_t moveLimit = 4 * count + 16;
    size_t moves = 0;
    for (size_t k = 1; k < count; ++k) {
        if (!less(first[k], first[k - 1])) continue;
        const T e = first[k];
        size_t to = k;
        do {
            first[to] = first[to - 1];
            --to;
        } while (to > 0 && less(e, first[to - 1]));
        first[to] = e;
        moves += k - to;
        if (moves > moveLimit) {
            std::sort(first, first + count, less);
            return;
        }
    }
}

// The sweep's key of an end of a box along x: its place as bits that order as the floats do (-0 as +0),
// then kRightEnd for a right end (so that a left end goes first at the same place, and boxes that touch
// meet), then the slot.
constexpr uint32_t kRightEnd = 0x80000000u;
// Where an end's place is kept: two per slot, the left end's first.
inline uint32_t EndIndex(uint32_t tag) {
    return std::rotl(tag, 1);
}
inline uint64_t EndKey(float x, uint32_t tag) {
    const auto bits = std::bit_cast<uint32_t>(x + 0.0f);
    const uint32_t ordered = bits ^ (static_cast<uint32_t>(static_cast<int32_t>(bits) >> 31) | 0x80000000u);
    return uint64_t{ordered} << 32 | tag;
}

// The point (dx, dy) relative to a box's centre, in the box's own axes.
void ToBoxFrame(float angle, float dx, float dy, float& lx, float& ly) {
    const float c = std::cos(angle), s = std::sin(angle);
    lx = dx * c + dy * s;
    ly = -dx * s + dy * c;
}

bool CircleTouchesShape(bool box, float px, float py, float angle, float ex, float ey, Vec2 centre, float r) {
    const float dx = centre.x - px, dy = centre.y - py;
    if (!box) {
        const float reach = r + ex;
        return dx * dx + dy * dy <= reach * reach;
    }
    float lx, ly;
    ToBoxFrame(angle, dx, dy, lx, ly);
    const float qx = lx - std::clamp(lx, -ex, ex), qy = ly - std::clamp(ly, -ey, ey);
    return qx * qx + qy * qy <= r * r;
}

inline bool CircleContainsPoint(float px, float py, float r, Vec2 point) {
    const float dx = point.x - px, dy = point.y - py;
    return dx * dx + dy * dy <= r * r;
}

bool ShapeContainsPoint(bool box, float px, float py, float angle, float ex, float ey, Vec2 point) {
    if (!box) return CircleContainsPoint(px, py, ex, point);
    const float dx = point.x - px, dy = point.y - py;
    float lx, ly;
    ToBoxFrame(angle, dx, dy, lx, ly);
    return std::fabs(lx) <= ex && std::fabs(ly) <= ey;
}

}  // namespace

Physics2D::Physics2D(Log& log) : m_log(log) {
    m_pairsWith.fill(kAllLayers);
}

Physics2D::~Physics2D() {
    // Colliders normally leave before the engine's systems; any still here are just let go.
    for (Slot& s : m_slots) {
        Collider2D* c = s.collider;
        if (!c) continue;
        c->m_physics = nullptr;
        c->m_registryIndex = -1;
        c->m_firstPair = kNone;
    }
}

// --- which layers pair --------------------------------------------------------------------------------

bool Physics2D::CheckLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < kLayerCount) return true;
    m_log.Error("Physics2D::{}: layer {} is not between 0 and 31; nothing changes", what, layer);
    return false;
}

void Physics2D::SetLayersPair(int a, int b, bool pair) {
    if (!CheckLayer(a, "SetLayersPair") || !CheckLayer(b, "SetLayersPair")) return;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (pair) {
        m_pairsWith[ua] |= LayerBit(b);
        m_pairsWith[ub] |= LayerBit(a);
    } else {
        m_pairsWith[ua] &= ~LayerBit(b);
        m_pairsWith[ub] &= ~LayerBit(a);
    }
}

bool Physics2D::LayersPair(int a, int b) const {
    return (PairingMask(a) & (b >= 0 && b < kLayerCount ? LayerBit(b) : 0u)) != 0;
}

uint32_t Physics2D::PairingMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? m_pairsWith[static_cast<size_t>(layer)] : 0u;
}

// --- colliders ----------------------------------------------------------------------------------------

void Physics2D::Attach(Collider2D& c) {
    if (c.m_physics) return;
    Slot slot;
    slot.transform = &c.transform();
    slot.collider = &c;
    slot.serial = c.m_serial;
    slot.owner = &c.owner();
    slot.offset = c.m_offset;
    slot.localExtent = c.m_localExtent;
    slot.kind = c.m_kind;
    slot.centred = Centred(slot);
    slot.trigger = c.m_isTrigger;
    slot.placed = c.m_placed;  // the last good place, if it has been anywhere good before
    slot.placedOnce = c.m_placedOnce;
    Placement p;
    Quat rot;
    if (ComputePlacement(slot, p, rot)) {
        slot.placed = p;
        slot.placedOnce = true;
        c.m_placedRotation = rot;
    }
    MarkPlacement(slot, Transform::TakeChangeMark());
    c.m_physics = this;
    c.m_firstPair = kNone;

    if (c.m_serial < m_registryMaxSerial) m_registryUnsorted = true;
    m_registryMaxSerial = std::max(m_registryMaxSerial, c.m_serial);
    c.m_registryIndex = static_cast<int32_t>(m_slots.size());
    m_slots.push_back(slot);
    ++m_colliderCount;
}

void Physics2D::Detach(Collider2D& c, DetachMode mode) {
    if (!c.m_physics) return;
    if (static_cast<size_t>(m_detachDepth) == m_detachExits.size())
        m_detachExits.push_back(std::make_unique<std::vector<ExitEvent>>());
    std::vector<ExitEvent>& exits = *m_detachExits[static_cast<size_t>(m_detachDepth)];
    exits.clear();
    struct DepthGuard {
        int& depth;
        std::vector<ExitEvent>& exits;
        ~DepthGuard() {
            exits.clear();
            --depth;
        }
    } guard{++m_detachDepth, exits};

    // Every pair the collider is in ends now; those whose enter went out owe an exit. A pair whose enter
    // has not been handed out yet ends quietly: its queued enter is cancelled with it.
    for (uint32_t k = c.m_firstPair; k != kNone;) {
        Pair& p = m_pairs[k];
        const uint32_t next = p.next[p.a == &c ? 0 : 1];
        if (p.entered)
            exits.push_back(
                ExitEvent{p.a->m_serial, p.b->m_serial, Ref<Collider2D>(p.a), Ref<Collider2D>(p.b)});
        FreePair(k);
        k = next;
    }

    // The collider keeps its last good place for when it comes back.
    Slot& slot = m_slots[static_cast<size_t>(c.m_registryIndex)];
    c.m_placed = slot.placed;
    c.m_placedOnce = slot.placedOnce;
    slot = Slot{};
    c.m_physics = nullptr;
    c.m_registryIndex = -1;
    c.m_firstPair = kNone;
    ++m_registryHoles;
    --m_colliderCount;

    if (mode == DetachMode::Silent) return;
    std::sort(exits.begin(), exits.end(), EventLess<ExitEvent>);
    DeliverExits(exits, &c, mode == DetachMode::ExitToBoth);
}

void Physics2D::OnShapeChanged(Collider2D& c) {
    Slot& slot = m_slots[static_cast<size_t>(c.m_registryIndex)];
    slot.offset = c.m_offset;
    slot.localExtent = c.m_localExtent;
    slot.centred = Centred(slot);
    slot.marked = false;  // to be worked out afresh
}

void Physics2D::OnTriggerChanged(Collider2D& c) {
    m_slots[static_cast<size_t>(c.m_registryIndex)].trigger = c.m_isTrigger;
}

void Physics2D::SortRegistry() {
    RenumberSweep();  // before the holes go
    std::erase_if(m_slots, [](const Slot& s) { return s.collider == nullptr; });
    if (m_registryUnsorted) {
        std::sort(m_slots.begin(), m_slots.end(),
                  [](const Slot& l, const Slot& r) { return l.collider->m_serial < r.collider->m_serial; });
    }
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].collider->m_registryIndex = static_cast<int32_t>(i);
    m_registryHoles = 0;
    m_registryUnsorted = false;
}

inline bool Physics2D::CentredPlacement(const Slot& s, Placement& out) {
    // The common case, kept small: a circle on its object's centre, which no rotation moves or turns.
    const Transform& t = *s.transform;
    const bool root = !t.parent();
    const Vec3 centre = root ? t.localPosition() : t.position();
    const Vec3 scale = root ? t.localScale() : t.worldScale();
    const float r = s.localExtent.x * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!AllFinite(centre.x, centre.y, r)) return false;
    out = Placement{centre.x, centre.y, 0.0f, r, r};
    return true;
}

inline bool Physics2D::ComputePlacement(const Slot& s, Placement& out, Quat& rotation) {
    if (s.centred && CentredPlacement(s, out)) return true;
    return ComputeFullPlacement(s, out, rotation);  // which refuses what is not finite
}

bool Physics2D::ComputeFullPlacement(const Slot& s, Placement& out, Quat& rotation) {
    const Transform& t = *s.transform;
    const bool hasOffset = s.offset.x != 0.0f || s.offset.y != 0.0f;
    const bool circle = s.kind == ShapeKind::Circle;
    // A circle on its object's centre comes here only when ComputePlacement found its values not finite
    // (to be refused below): the rotation the branches read leaves a circle's placement alone.
    Vec3 centre;
    Vec3 scale;
    Quat rot;
    if (!t.parent()) {
        // Kept free of the hierarchy walk.
        centre = t.localPosition();
        scale = t.localScale();
        rot = t.localRotation();
        if (hasOffset) centre += rot * Vec3::Scale(scale, Vec3(s.offset));
    } else {
        scale = t.worldScale();
        rot = t.rotation();
        centre = hasOffset ? t.LocalToWorld(Vec3(s.offset)) : t.position();
    }
    Placement p;
    p.x = centre.x;
    p.y = centre.y;
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (circle) {
        p.ex = p.ey = s.localExtent.x * std::max(sx, sy);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.ex)) {
            s.collider->RefuseValue(Collider2D::Refused::Placement, "placement");
            return false;
        }
    } else {
        p.ex = s.localExtent.x * sx;
        p.ey = s.localExtent.y * sy;
        // Turning a quaternion into an angle is the dear part: only when the rotation changed.
        const bool sameTurn = s.placedOnce && rot == s.collider->m_placedRotation;
        p.angle = sameTurn ? s.placed.angle : rot.ZAngle() * kDegToRad;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.ex) || !std::isfinite(p.ey) ||
            !std::isfinite(p.angle)) {
            s.collider->RefuseValue(Collider2D::Refused::Placement, "placement");
            return false;
        }
    }
    out = p;
    rotation = rot;
    return true;
}

bool Physics2D::QueryPlacement(const Slot& s, Placement& out) {
    Quat rot;
    if (ComputePlacement(s, out, rot)) return true;
    if (!s.placedOnce) return false;
    out = s.placed;
    return true;
}

// --- the step -----------------------------------------------------------------------------------------

void Physics2D::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;  // frozen: nothing follows, nothing is reported
    if (m_stepping || m_delivering || m_detachDepth > 0) {
        m_log.Error("Physics2D::Step was called from inside a physics callback; the call is ignored");
        return;
    }
    // Pairs are found in registry order, which must be creation order.
    if (m_registryUnsorted || m_registryHoles * 8 > m_slots.size()) SortRegistry();
    {
        struct Stepping {
            bool& flag;
            ~Stepping() { flag = false; }
        } stepping{m_stepping = true};
        PlaceColliders();
        if (!FindOverlapsByLayers()) {
            BuildGrid();
            FindOverlaps();
        }
        UpdatePairs();
    }
    Deliver();
}

void Physics2D::PlaceColliders() {
    m_proxies.resize(m_slots.size());
    m_layerCounts.fill(0);
    uint32_t occupied = 0;
    const uint32_t mark = Transform::TakeChangeMark();
    Slot* const slots = m_slots.data();
    Proxy* const proxies = m_proxies.data();
    const size_t count = m_slots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& s = slots[i];
        Proxy& px = proxies[i];
        px.layerBit = 0;
        px.flags = 0;
        if (!s.collider) continue;
        // Refused values never take part: the collider keeps its last good place and shape (a refused
        // placement leaves `placed` alone). A collider that nothing moved since it was last placed keeps
        // its placement as it is, now as of this step's mark.
        if (PlacementHolds(s)) {
            s.placedMark = mark;
        } else {
            Quat rot;
            if (ComputePlacement(s, s.placed, rot)) {
                s.placedOnce = true;
                if (s.kind == ShapeKind::Box) s.collider->m_placedRotation = rot;
            }
            MarkPlacement(s, mark);
        }
        if (!s.placedOnce || !HasExtent(s.kind, s.placed)) continue;
        const Placement& q = s.placed;
        float hx = q.ex, hy = q.ex;
        if (s.kind == ShapeKind::Box) {
            const float c = std::fabs(std::cos(q.angle)), sn = std::fabs(std::sin(q.angle));
            hx = q.ex * c + q.ey * sn;
            hy = q.ex * sn + q.ey * c;
        }
        const float margin = kBoxMargin + kBoxMarginPerUnit * (std::fabs(q.x) + std::fabs(q.y) + hx + hy);
        hx += margin;
        hy += margin;
        px.minX = q.x - hx;
        px.minY = q.y - hy;
        px.maxX = q.x + hx;
        px.maxY = q.y + hy;
        const auto layer = static_cast<size_t>(s.owner->layer());
        px.layerBit = LayerBit(static_cast<int>(layer));
        px.pairsWith = m_pairsWith[layer];
        px.flags = s.trigger ? kTrigger : 0u;
        ++m_layerCounts[layer];
        occupied |= px.layerBit;
    }
    m_occupied = occupied;
}

bool Physics2D::FindOverlapsByLayers() {
    const size_t n = m_proxies.size();
    if (n > kMaxLayerSearchSlots) return false;
    const std::array<uint32_t, kLayerCount>& counts = m_layerCounts;
    const uint32_t occupied = m_occupied;
    // Every two colliders on layers that pair are a candidate: few enough, or the grid does better.
    uint64_t candidates = 0;
    for (uint32_t bits = occupied; bits; bits &= bits - 1) {
        const auto layer = static_cast<size_t>(std::countr_zero(bits));
        const uint64_t count = counts[layer];
        const uint32_t pairs = m_pairsWith[layer] & occupied;
        if (pairs & LayerBit(static_cast<int>(layer))) candidates += count * (count - 1) / 2;
        const uint32_t above = ~((LayerBit(static_cast<int>(layer)) << 1) - 1u);  // 0 for layer 31
        for (uint32_t others = pairs & above; others; others &= others - 1)
            candidates += count * uint64_t{counts[static_cast<size_t>(std::countr_zero(others))]};
    }
    if (candidates > kLayerSearchPairsPerCollider * n + kLayerSearchPairsBase) return false;
    if (candidates == 0) {  // a crowd of one side, or nobody at all
        m_overlaps.clear();
        return true;
    }
    if (SweepOverlaps(counts)) return true;
    m_overlaps.clear();  // the boxes crowd along x: the strips below take it

    const size_t words = (n + 63) / 64;
    m_layerMembers.resize(kLayerCount * words);
    m_pairedMembers.resize(kLayerCount * words);
    m_triggerMembers.assign(words, 0);
    auto row = [words](std::vector<uint64_t>& sets, size_t k) { return sets.data() + k * words; };
    for (uint32_t bits = occupied; bits; bits &= bits - 1)
        std::fill_n(row(m_layerMembers, static_cast<size_t>(std::countr_zero(bits))), words, uint64_t{0});

    // The field in strips across and up, each about as wide as the mean box, at most kStrips each way: a
    // collider is in every strip its box reaches, and two boxes that meet share a strip each way (the
    // strip of a coordinate never decreases with it).
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    double widths = 0, heights = 0, taking = 0;
    for (const Proxy& px : m_proxies) {
        if (!px.layerBit) continue;
        taking += 1;
        x0 = std::min(x0, px.minX);
        y0 = std::min(y0, px.minY);
        x1 = std::max(x1, px.maxX);
        y1 = std::max(y1, px.maxY);
        widths += px.maxX - px.minX;
        heights += px.maxY - px.minY;
    }
    // A field without width, or too wide for a float, is one strip.
    struct Strips {
        float inverse = 0.0f;  // strips per unit
        float last = 0.0f;     // the last strip's number
    };
    auto stripsOf = [](float from, float to, double meanWidth) {
        const float width = to - from;
        Strips out;
        if (!(width > 0.0f) || !std::isfinite(width)) return out;
        const double fit = static_cast<double>(width) / std::max(meanWidth, 1.0e-9);
        const float count =
            static_cast<float>(std::clamp(std::floor(fit), 1.0, static_cast<double>(kStrips)));
        out.inverse = count / width;
        out.last = count - 1.0f;
        return out;
    };
    const Strips columns = stripsOf(x0, x1, widths / taking), rows = stripsOf(y0, y1, heights / taking);
    // v is never below `from`, the least of them, so the product is 0 or more and truncation floors it;
    // one strip takes every value, an infinite edge (a box far out whose edge overflowed) too.
    auto strip = [](float v, float from, const Strips& strips) {
        return strips.inverse > 0.0f
                   ? static_cast<uint8_t>(std::min((v - from) * strips.inverse, strips.last))
                   : uint8_t{0};
    };
    m_strips.assign(2 * kStrips * words, 0);
    m_stripRanges.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Proxy& px = m_proxies[i];
        if (!px.layerBit) continue;
        const uint64_t bit = uint64_t{1} << (i % 64);
        row(m_layerMembers, static_cast<size_t>(std::countr_zero(px.layerBit)))[i / 64] |= bit;
        if (px.flags & kTrigger) m_triggerMembers[i / 64] |= bit;
        StripRange& r = m_stripRanges[i];
        r = {strip(px.minX, x0, columns), strip(px.maxX, x0, columns), strip(px.minY, y0, rows),
             strip(px.maxY, y0, rows)};
        for (size_t k = r.x0; k <= r.x1; ++k) row(m_strips, k)[i / 64] |= bit;
        for (size_t k = r.y0; k <= r.y1; ++k) row(m_strips, kStrips + k)[i / 64] |= bit;
    }
    for (uint32_t bits = occupied; bits; bits &= bits - 1) {
        const auto layer = static_cast<size_t>(std::countr_zero(bits));
        uint64_t* paired = row(m_pairedMembers, layer);
        std::fill_n(paired, words, uint64_t{0});
        for (uint32_t others = m_pairsWith[layer] & occupied; others; others &= others - 1) {
            const uint64_t* members = row(m_layerMembers, static_cast<size_t>(std::countr_zero(others)));
            for (size_t w = 0; w < words; ++w) paired[w] |= members[w];
        }
    }

    // Each collider against the later ones it may pair with that share its strips, in order: the
    // overlaps come out sorted.
    for (size_t i = 0; i < n; ++i) {
        const Proxy& a = m_proxies[i];
        if (!a.layerBit) continue;
        const uint64_t* paired = row(m_pairedMembers, static_cast<size_t>(std::countr_zero(a.layerBit)));
        const bool trigger = (a.flags & kTrigger) != 0;
        const StripRange& r = m_stripRanges[i];
        for (size_t w = i / 64; w < words; ++w) {
            uint64_t later = trigger ? paired[w] : paired[w] & m_triggerMembers[w];
            // Only the colliders after this one (all of those in the following words).
            if (w == i / 64) later &= ~((uint64_t{2} << (i % 64)) - 1);
            if (!later) continue;
            uint64_t across = 0, up = 0;
            for (size_t k = r.x0; k <= r.x1; ++k) across |= row(m_strips, k)[w];
            for (size_t k = r.y0; k <= r.y1; ++k) up |= row(m_strips, kStrips + k)[w];
            for (later &= across & up; later; later &= later - 1) {
                const auto j = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(later)));
                const Proxy& b = m_proxies[j];
                if (a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY &&
                    Overlaps(static_cast<uint32_t>(i), j))
                    m_overlaps.push_back(Overlap{static_cast<uint32_t>(i), j});
            }
        }
    }
    return true;
}

inline void Physics2D::Meet(uint32_t a, uint32_t b) {
    const uint64_t key = uint64_t{std::min(a, b)} << 32 | std::max(a, b);
    const auto at = std::lower_bound(m_meets.begin(), m_meets.end(), key);
    if (at == m_meets.end() || *at != key) m_meets.insert(at, key);
}

inline void Physics2D::Part(uint32_t a, uint32_t b) {
    const uint64_t key = uint64_t{std::min(a, b)} << 32 | std::max(a, b);
    const auto at = std::lower_bound(m_meets.begin(), m_meets.end(), key);
    if (at != m_meets.end() && *at == key) m_meets.erase(at);
}

bool Physics2D::SweepOverlaps(const std::array<uint32_t, kLayerCount>& counts) {
    const size_t n = m_proxies.size();
    size_t taking = 0;
    for (const uint32_t c : counts) taking += c;
    const size_t limit = kSweepVisitsPerCollider * taking + kSweepVisitsBase;

    // The kept ends follow the colliders from step to step; the kept meets too, while the layers pair as
    // they did.
    if (m_swept.size() > n) m_sweepKept = false;  // (the registry shrinks only in SortRegistry)
    bool meetsKept = m_sweepKept && m_meetsKept && m_sweptPairsWith == m_pairsWith;
    if (m_sweepKept) {
        meetsKept = FollowSweepEnds(meetsKept);
    } else {
        DealSweepEnds();
        meetsKept = false;
    }
    if (!meetsKept && !SweepMeets(limit)) return false;
    if (m_meets.size() > limit) return false;

    // The boxes that meet along x, slot by slot and each slot's by the later slot: the pairs come out in
    // creation order.
    m_overlaps.clear();
    const SweptSlot* swept = m_swept.data();
    const Slot* slots = m_slots.data();
    for (const uint64_t key : m_meets) {
        const auto i = static_cast<uint32_t>(key >> 32), j = static_cast<uint32_t>(key);
        const SweptSlot &a = swept[i], &b = swept[j];
        if (a.minY <= b.maxY && b.minY <= a.maxY && Overlaps(slots[i], slots[j]))
            m_overlaps.push_back(Overlap{i, j});
    }
    return true;
}

void Physics2D::DealSweepEnds() {
    const size_t n = m_proxies.size();
    m_swept.assign(n, SweptSlot{});
    m_ends.clear();
    for (size_t i = 0; i < n; ++i) {
        const Proxy& px = m_proxies[i];
        if (!px.layerBit) continue;
        m_swept[i] = SweptSlot{px.layerBit, 0, px.flags & kTrigger, px.minY, px.maxY};
        const auto slot = static_cast<uint32_t>(i);
        m_ends.push_back(EndKey(px.minX, slot));
        m_ends.push_back(EndKey(px.maxX, slot | kRightEnd));
    }
    std::sort(m_ends.begin(), m_ends.end());
    PlaceSweepEnds();
    m_sweepKept = true;
}

void Physics2D::PlaceSweepEnds() {
    m_endAt.resize(2 * m_swept.size());
    for (uint32_t k = 0; k < m_ends.size(); ++k) m_endAt[EndIndex(static_cast<uint32_t>(m_ends[k]))] = k;
}

bool Physics2D::FollowSweepEnds(bool meetsKept) {
    const size_t n = m_proxies.size();
    // Slots added since the last step (the registry grows at its end) took no part in it.
    if (m_swept.size() < n) {
        m_swept.resize(n, SweptSlot{});
        m_endAt.resize(2 * n);
    }
    // The ends of the boxes still taking part as they did to where they are now, in their places; the
    // colliders that no longer take part so leave, those that take part anew come in below.
    m_joining.clear();
    bool anyLeft = false;
    const Proxy* proxies = m_proxies.data();
    SweptSlot* swept = m_swept.data();
    uint64_t* ends = m_ends.data();
    const uint32_t* endAt = m_endAt.data();
    for (uint32_t i = 0; i < n; ++i) {
        const Proxy& px = proxies[i];
        SweptSlot& s = swept[i];
        const uint32_t trigger = px.flags & kTrigger;
        if (px.layerBit == s.layerBit && trigger == s.trigger) {
            if (!s.layerBit) continue;
            ends[endAt[2 * i]] = EndKey(px.minX, i);
            ends[endAt[2 * i + 1]] = EndKey(px.maxX, i | kRightEnd);
            s.minY = px.minY;
            s.maxY = px.maxY;
            continue;
        }
        if (s.layerBit) {
            if (meetsKept) ForgetMeets(i);
            s = SweptSlot{};
            anyLeft = true;
        }
        if (px.layerBit) m_joining.push_back(i);
    }
    if (anyLeft) {
        std::erase_if(m_ends, [swept](uint64_t e) {
            return swept[static_cast<uint32_t>(e) & ~kRightEnd].layerBit == 0;
        });
        PlaceSweepEnds();
    }

    // Back in order.
    if (meetsKept) {
        meetsKept = SortSweepEnds();
    } else {
        SortNearlySorted(m_ends.data(), m_ends.size(), std::less<uint64_t>());
        PlaceSweepEnds();
    }

    // Those that came in: against every box already in, and their ends into their places. Many at once
    // are sorted in together, their meets found afresh.
    if (m_joining.empty()) return meetsKept;
    const bool oneByOne = m_joining.size() <= kSweepJoinsOneByOne;
    meetsKept = meetsKept && oneByOne;
    for (const uint32_t k : m_joining) {
        const Proxy& a = proxies[k];
        SweptSlot& s = swept[k];
        s = SweptSlot{a.layerBit, m_pairsWith[static_cast<size_t>(std::countr_zero(a.layerBit))],
                      a.flags & kTrigger, a.minY, a.maxY};
        if (meetsKept)
            for (uint32_t j = 0; j < n; ++j) {
                const Proxy& b = proxies[j];
                if (j != k && MayPair(s, swept[j]) && a.minX <= b.maxX && b.minX <= a.maxX) Meet(k, j);
            }
        const uint64_t left = EndKey(a.minX, k), right = EndKey(a.maxX, k | kRightEnd);
        if (oneByOne) {
            m_ends.insert(std::upper_bound(m_ends.begin(), m_ends.end(), left), left);
            m_ends.insert(std::upper_bound(m_ends.begin(), m_ends.end(), right), right);
        } else {
            m_ends.push_back(left);
            m_ends.push_back(right);
        }
    }
    if (!oneByOne) std::sort(m_ends.begin(), m_ends.end());
    PlaceSweepEnds();
    return meetsKept;
}

bool Physics2D::SortSweepEnds() {
    uint64_t* ends = m_ends.data();
    uint32_t* endAt = m_endAt.data();
    const size_t count = m_ends.size();
    const size_t moveLimit = 4 * count + 16;
    size_t moves = 0;
    for (size_t k = 1; k < count; ++k) {
        const uint64_t e = ends[k];
        if (e > ends[k - 1]) continue;  // (no two keys are equal: the slot is in them)
        const auto tag = static_cast<uint32_t>(e);
        size_t to = k;
        do {
            const uint64_t f = ends[to - 1];
            // A left end and a right end of two boxes change places: a right end moving before a left
            // one ends their meet, a left end moving before a right one makes it.
            const auto other = static_cast<uint32_t>(f);
            if ((tag ^ other) & kRightEnd) {
                const uint32_t a = tag & ~kRightEnd, b = other & ~kRightEnd;
                if (tag & kRightEnd)
                    Part(a, b);
                else if (MayPair(m_swept[a], m_swept[b]))
                    Meet(a, b);
            }
            ends[to] = f;
            endAt[EndIndex(other)] = static_cast<uint32_t>(to);
            --to;
        } while (to > 0 && e < ends[to - 1]);
        ends[to] = e;
        endAt[EndIndex(tag)] = static_cast<uint32_t>(to);
        moves += k - to;
        if (moves > moveLimit) {
            std::sort(ends, ends + count);
            PlaceSweepEnds();
            return false;
        }
    }
    return true;
}

void Physics2D::ForgetMeets(uint32_t slot) {
    std::erase_if(m_meets,
                  [slot](uint64_t key) { return key >> 32 == slot || static_cast<uint32_t>(key) == slot; });
}

void Physics2D::RenumberSweep() {
    // Called before the holes in the registry go: a slot keeps its place among the rest, only its number
    // changes, so the kept ends and meets carry over under the new numbers. A registry put in order anew
    // is dealt afresh.
    if (!m_sweepKept) return;
    if (m_registryUnsorted) {
        m_sweepKept = false;
        return;
    }
    const size_t kept = m_swept.size();
    m_renumber.resize(kept);
    uint32_t next = 0;
    bool anyGone = false;
    for (size_t i = 0; i < kept; ++i) {
        if (m_slots[i].collider) {
            m_renumber[i] = next++;
            continue;
        }
        m_renumber[i] = kNone;
        if (!m_swept[i].layerBit) continue;
        if (m_meetsKept) ForgetMeets(static_cast<uint32_t>(i));  // it left since the last step
        m_swept[i] = SweptSlot{};
        anyGone = true;
    }
    if (anyGone)
        std::erase_if(m_ends, [this](uint64_t e) {
            return m_swept[static_cast<uint32_t>(e) & ~kRightEnd].layerBit == 0;
        });
    for (uint64_t& e : m_ends) {
        const auto tag = static_cast<uint32_t>(e);
        e = (e & ~uint64_t{0xFFFFFFFFu}) | (tag & kRightEnd) | m_renumber[tag & ~kRightEnd];
    }
    if (m_meetsKept) {
        // Under the new numbers, which keep the order: the meets stay in order.
        for (uint64_t& key : m_meets)
            key = uint64_t{m_renumber[key >> 32]} << 32 | m_renumber[static_cast<uint32_t>(key)];
    }
    for (size_t i = 0; i < kept; ++i)
        if (m_renumber[i] != kNone) m_swept[m_renumber[i]] = m_swept[i];
    m_swept.resize(next);
    PlaceSweepEnds();
}

bool Physics2D::SweepMeets(size_t limit) {
    const size_t n = m_proxies.size();
    m_meetsKept = false;
    m_meets.clear();
    m_sweptPairsWith = m_pairsWith;
    // The open boxes (left end passed, right end not yet) of each layer, each layer's in its own stretch.
    std::array<uint32_t, kLayerCount> openFrom{}, openCount{}, openTriggers{};
    uint32_t at = 0;
    for (size_t l = 0; l < kLayerCount; ++l) {
        openFrom[l] = at;
        at += m_layerCounts[l];
    }
    m_open.resize(at);
    m_openAt.resize(n);
    for (SweptSlot& s : m_swept)
        if (s.layerBit) s.pairsWith = m_pairsWith[static_cast<size_t>(std::countr_zero(s.layerBit))];
    uint32_t openLayers = 0;
    size_t visits = 0;
    for (const uint64_t e : m_ends) {
        const auto tag = static_cast<uint32_t>(e);
        const uint32_t k = tag & ~kRightEnd;
        const SweptSlot& s = m_swept[k];
        const auto layer = static_cast<size_t>(std::countr_zero(s.layerBit));
        if (tag & kRightEnd) {  // k closes
            const uint32_t last = m_open[openFrom[layer] + --openCount[layer]];
            m_open[m_openAt[k]] = last;
            m_openAt[last] = m_openAt[k];
            openTriggers[layer] -= s.trigger ? 1u : 0u;
            if (!openCount[layer]) openLayers &= ~s.layerBit;
            continue;
        }
        // k opens: it meets every open box, of which those on layers it pairs with count.
        for (uint32_t others = s.pairsWith & openLayers; others; others &= others - 1) {
            const auto l = static_cast<size_t>(std::countr_zero(others));
            if (!s.trigger && !openTriggers[l]) continue;
            for (uint32_t q = openFrom[l], end = q + openCount[l]; q < end; ++q) {
                if (++visits > limit) return false;
                const uint32_t j = m_open[q];
                if (s.trigger | m_swept[j].trigger)
                    m_meets.push_back(uint64_t{std::min(k, j)} << 32 | std::max(k, j));
            }
        }
        m_openAt[k] = openFrom[layer] + openCount[layer]++;
        m_open[m_openAt[k]] = k;
        openTriggers[layer] += s.trigger ? 1u : 0u;
        openLayers |= s.layerBit;
    }
    std::sort(m_meets.begin(), m_meets.end());  // (each pair met once)
    m_meetsKept = true;
    return true;
}

inline uint32_t Physics2D::Bucket(uint32_t layer, int32_t x, int32_t y) const {
    if (!m_denseGrid) return CellHash(layer, x, y) & m_bucketMask;
    const int64_t cx = int64_t{x} - m_gridX0, cy = int64_t{y} - m_gridY0;
    if (cx < 0 || cy < 0 || cx >= m_gridWidth || cy >= m_gridHeight) return kNone;
    return static_cast<uint32_t>((int64_t{m_layerSlot[layer]} * m_gridHeight + cy) * m_gridWidth + cx);
}

void Physics2D::BuildGrid() {
    // Cells about as wide as the mean collider.
    double widths = 0;
    size_t taking = 0;
    for (const Proxy& px : m_proxies) {
        if (!px.layerBit) continue;
        widths += std::max(px.maxX - px.minX, px.maxY - px.minY);
        ++taking;
    }
    float cell = taking ? static_cast<float>(kCellPerWidth * widths / static_cast<double>(taking)) : 1.0f;
    if (!(cell >= kSmallestCell) || !std::isfinite(cell)) cell = kSmallestCell;
    m_inverseCell = 1.0f / cell;

    m_ranges.resize(m_proxies.size());
    m_oversized.clear();
    m_gridLayers = 0;
    m_layerLast.fill(0);
    size_t filings = 0;
    int64_t gx0 = INT64_MAX, gy0 = INT64_MAX, gx1 = INT64_MIN, gy1 = INT64_MIN;
    for (size_t i = 0; i < m_proxies.size(); ++i) {
        Proxy& px = m_proxies[i];
        if (!px.layerBit) continue;
        const CellRange r{CellOf(px.minX, m_inverseCell), CellOf(px.minY, m_inverseCell),
                          CellOf(px.maxX, m_inverseCell), CellOf(px.maxY, m_inverseCell)};
        const int64_t cells = (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.y1} - r.y0 + 1);
        if (cells > kMaxCellsInGrid) {
            m_oversized.push_back(static_cast<uint32_t>(i));
            continue;
        }
        m_ranges[i] = r;
        px.flags |= kInGrid;
        m_gridLayers |= px.layerBit;
        m_layerLast[static_cast<size_t>(std::countr_zero(px.layerBit))] = static_cast<uint32_t>(i);
        filings += static_cast<size_t>(cells);
        gx0 = std::min<int64_t>(gx0, r.x0);
        gy0 = std::min<int64_t>(gy0, r.y0);
        gx1 = std::max<int64_t>(gx1, r.x1);
        gy1 = std::max<int64_t>(gy1, r.y1);
    }

    // Buckets: bucket b holds members [start[b+1], start[b+2]). Dense when the field's cells, one set
    // per layer, are not many more than the filings; else a power of two at least twice the filings,
    // hashed.
    const auto layers = static_cast<int64_t>(std::popcount(m_gridLayers));
    const int64_t fieldCells = filings ? (gx1 - gx0 + 1) * (gy1 - gy0 + 1) : 0;
    m_denseGrid = filings > 0 && fieldCells <= (int64_t{4} * static_cast<int64_t>(filings) + 1024) / layers;
    size_t buckets = 16;
    if (m_denseGrid) {
        m_gridX0 = static_cast<int32_t>(gx0);
        m_gridY0 = static_cast<int32_t>(gy0);
        m_gridWidth = static_cast<int32_t>(gx1 - gx0 + 1);
        m_gridHeight = static_cast<int32_t>(gy1 - gy0 + 1);
        uint32_t slot = 0;
        for (uint32_t bits = m_gridLayers; bits; bits &= bits - 1)
            m_layerSlot[static_cast<size_t>(std::countr_zero(bits))] = slot++;
        buckets = static_cast<size_t>(fieldCells * layers);
    } else {
        while (buckets < filings * 2) buckets *= 2;
    }
    m_bucketMask = static_cast<uint32_t>(buckets - 1);
    m_bucketStart.assign(buckets + 2, 0);
    m_filing.clear();
    for (size_t i = 0; i < m_proxies.size(); ++i) {
        const Proxy& px = m_proxies[i];
        if (!(px.flags & kInGrid) || !px.layerBit) continue;
        const CellRange& r = m_ranges[i];
        const auto layer = static_cast<uint32_t>(std::countr_zero(px.layerBit));
        for (int32_t y = r.y0; y <= r.y1; ++y)
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                const uint32_t b = Bucket(layer, x, y);
                m_filing.push_back(b);
                ++m_bucketStart[b + 1];
            }
    }
    for (size_t b = 1; b <= buckets; ++b) m_bucketStart[b] += m_bucketStart[b - 1];
    m_bucketStart[buckets + 1] = static_cast<uint32_t>(filings);
    // Filled from the back, so that each bucket lists its colliders in creation order.
    m_bucketMembers.resize(filings);
    size_t f = filings;
    for (size_t i = m_proxies.size(); i-- > 0;) {
        const Proxy& px = m_proxies[i];
        if (!(px.flags & kInGrid) || !px.layerBit) continue;
        const CellRange& r = m_ranges[i];
        const size_t count = static_cast<size_t>(r.x1 - r.x0 + 1) * static_cast<size_t>(r.y1 - r.y0 + 1);
        for (size_t k = 0; k < count; ++k) {
            const uint32_t b = m_filing[--f];
            m_bucketMembers[--m_bucketStart[b + 1]] = static_cast<uint32_t>(i);
        }
    }
}

void Physics2D::FindOverlaps() {
    m_overlaps.clear();
    for (size_t i = 0; i < m_proxies.size(); ++i)
        if (m_proxies[i].layerBit) FindOverlapsOf(static_cast<uint32_t>(i));
}

void Physics2D::FindOverlapsOf(uint32_t i) {
    const Proxy& a = m_proxies[i];
    auto boxesMeet = [&a](const Proxy& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    };
    m_found.clear();
    if (a.flags & kInGrid) {
        const CellRange& r = m_ranges[i];
        for (uint32_t layers = a.pairsWith & m_gridLayers; layers; layers &= layers - 1) {
            const auto layer = static_cast<uint32_t>(std::countr_zero(layers));
            // Only colliders made after this one count: a layer whose last one came before has none.
            if (m_layerLast[layer] <= i) continue;
            const uint32_t bit = LayerBit(static_cast<int>(layer));
            // The dense grid spans every filed range, this collider's too: its cells are all inside.
            const int64_t layerBase = int64_t{m_layerSlot[layer]} * m_gridHeight;
            for (int32_t y = r.y0; y <= r.y1; ++y)
                for (int32_t x = r.x0; x <= r.x1; ++x) {
                    const auto bucket = m_denseGrid
                                            ? static_cast<uint32_t>(
                                                  (layerBase + (y - m_gridY0)) * m_gridWidth + (x - m_gridX0))
                                            : CellHash(layer, x, y) & m_bucketMask;
                    const uint32_t begin = m_bucketStart[bucket + 1];
                    // Members are in creation order, so the walk from the back stops at the first that
                    // is not later than this one. A collider two of whose cells share a bucket is in it
                    // twice, side by side.
                    uint32_t previous = kNone;
                    for (uint32_t k = m_bucketStart[bucket + 2]; k-- > begin;) {
                        const uint32_t j = m_bucketMembers[k];
                        if (j <= i) break;
                        if (j == previous) continue;
                        previous = j;
                        const Proxy& b = m_proxies[j];
                        if (b.layerBit != bit || !(a.flags & kTrigger || b.flags & kTrigger) || !boxesMeet(b))
                            continue;
                        // Two boxes share several cells: the pair counts in the one of their overlap's
                        // lower corner only.
                        if (CellOf(std::max(a.minX, b.minX), m_inverseCell) != x ||
                            CellOf(std::max(a.minY, b.minY), m_inverseCell) != y)
                            continue;
                        m_found.push_back(j);
                    }
                }
        }
        for (const uint32_t j : m_oversized) {
            const Proxy& b = m_proxies[j];
            if (j > i && (a.pairsWith & b.layerBit) && (a.flags & kTrigger || b.flags & kTrigger) &&
                boxesMeet(b))
                m_found.push_back(j);
        }
    } else {
        for (uint32_t j = i + 1; j < m_proxies.size(); ++j) {
            const Proxy& b = m_proxies[j];
            if ((a.pairsWith & b.layerBit) && (a.flags & kTrigger || b.flags & kTrigger) && boxesMeet(b))
                m_found.push_back(j);
        }
    }
    if (m_found.size() > 1) std::sort(m_found.begin(), m_found.end());
    for (const uint32_t j : m_found)
        if (Overlaps(i, j)) m_overlaps.push_back(Overlap{i, j});
}

inline bool Physics2D::Overlaps(uint32_t i, uint32_t j) const {
    return Overlaps(m_slots[i], m_slots[j]);
}

inline bool Physics2D::Overlaps(const Slot& s, const Slot& t) {
    if (s.owner == t.owner) return false;
    const Placement& p = s.placed;
    const Placement& q = t.placed;
    if (s.kind == ShapeKind::Circle && t.kind == ShapeKind::Circle) {
        // Clear cases by plain arithmetic; within a hair of touching, Box2D's own test decides, so that
        // the pairs are exactly those of a Box2D world.
        const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        const double reach = static_cast<double>(p.ex) + q.ex;
        const double hair =
            1.0e-5 * (1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(q.x) + std::fabs(q.y) + reach);
        if (distance < reach - hair) return true;
        if (distance > reach + hair) return false;
    }
    return OverlapsByBox2D(s, t);
}

bool Physics2D::OverlapsByBox2D(const Slot& s, const Slot& t) {
    // Box2D puts a box first against a circle; otherwise the earlier collider goes first.
    const bool swap = s.kind == ShapeKind::Circle && t.kind == ShapeKind::Box;
    const Slot& first = swap ? t : s;
    const Slot& second = swap ? s : t;
    b2CircleShape circles[2];
    b2PolygonShape boxes[2];
    const b2Shape* shapes[2];
    b2Transform places[2];
    const Slot* both[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        const Placement& at = both[k]->placed;
        if (both[k]->kind == ShapeKind::Circle) {
            circles[k].m_radius = at.ex;
            shapes[k] = &circles[k];
            places[k].Set(b2Vec2(at.x, at.y), 0.0f);
        } else {
            boxes[k].SetAsBox(at.ex, at.ey);
            boxes[k].m_radius = 0.0f;  // no skin: a box overlaps exactly where it is drawn
            shapes[k] = &boxes[k];
            places[k].Set(b2Vec2(at.x, at.y), at.angle);
        }
    }
    return b2TestOverlap(shapes[0], 0, shapes[1], 0, places[0], places[1]);
}

void Physics2D::UpdatePairs() {
    // Both lists are in creation order: one walk finds what began, what goes on and what ended.
    auto key = [this](const Overlap& o) { return PairEvent{m_slots[o.i].serial, m_slots[o.j].serial, 0, 0}; };
    auto begin = [this](const Overlap& o, const PairEvent& k) {
        const uint32_t slot = NewPair(*m_slots[o.i].collider, *m_slots[o.j].collider);
        m_began.push_back(PairEvent{k.sa, k.sb, slot, m_pairs[slot].generation});
    };
    // Those that go on are a part of the active ones, written by index into room for all of them.
    m_merged.resize(m_active.size());
    size_t kept = 0;
    size_t next = 0;
    const size_t overlaps = m_overlaps.size();
    PairEvent k{};  // the key of m_overlaps[next], once worked out
    for (const PairEvent& e : m_active) {
        Pair* p = LivePair(e);
        if (!p) continue;  // ended since the last step
        for (; next < overlaps; ++next) {
            k = key(m_overlaps[next]);
            if (!EventLess(k, e)) break;
            begin(m_overlaps[next], k);
        }
        p = &m_pairs[e.slot];  // a pair that began may have moved the store
        if (next < overlaps && !EventLess(e, k)) {
            m_merged[kept++] = e;  // goes on
            ++next;
            continue;
        }
        if (p->entered)
            m_ended.push_back(ExitEvent{e.sa, e.sb, Ref<Collider2D>(p->a), Ref<Collider2D>(p->b)});
        FreePair(e.slot);
    }
    for (; next < m_overlaps.size(); ++next) begin(m_overlaps[next], key(m_overlaps[next]));
    m_merged.resize(kept);
    m_active.swap(m_merged);
}

uint32_t Physics2D::NewPair(Collider2D& a, Collider2D& b) {
    uint32_t slot;
    if (!m_freePairs.empty()) {
        slot = m_freePairs.back();
        m_freePairs.pop_back();
    } else {
        m_pairs.emplace_back();
        slot = static_cast<uint32_t>(m_pairs.size() - 1);
    }
    Pair& p = m_pairs[slot];
    p.a = &a;
    p.b = &b;
    p.live = true;
    p.entered = false;
    Collider2D* sides[2] = {&a, &b};
    for (int side = 0; side < 2; ++side) {
        Collider2D& c = *sides[side];
        p.prev[side] = kNone;
        p.next[side] = c.m_firstPair;
        if (c.m_firstPair != kNone) {
            Pair& head = m_pairs[c.m_firstPair];
            head.prev[head.a == &c ? 0 : 1] = slot;
        }
        c.m_firstPair = slot;
    }
    ++m_livePairs;
    return slot;
}

void Physics2D::FreePair(uint32_t slot) {
    Pair& p = m_pairs[slot];
    Collider2D* sides[2] = {p.a, p.b};
    for (int side = 0; side < 2; ++side) {
        Collider2D& c = *sides[side];
        const uint32_t prev = p.prev[side], next = p.next[side];
        if (prev != kNone) {
            Pair& before = m_pairs[prev];
            before.next[before.a == &c ? 0 : 1] = next;
        } else {
            c.m_firstPair = next;
        }
        if (next != kNone) {
            Pair& after = m_pairs[next];
            after.prev[after.a == &c ? 0 : 1] = prev;
        }
        p.next[side] = p.prev[side] = kNone;
    }
    p.live = false;
    p.entered = false;
    if (++p.generation == 0) p.generation = 1;
    m_freePairs.push_back(slot);
    --m_livePairs;
}

// --- delivery -----------------------------------------------------------------------------------------

template <Physics2D::Kind kind>
bool Physics2D::DeliverTo(Collider2D& self, Collider2D& other, const PairEvent* pair) {
    GameObject& receiver = self.owner();
    // A component whose class leaves this hook to the empty base (a collider among them) is passed over,
    // and so is an object none of whose components has it: the calls would do nothing.
    constexpr auto hook = static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
    if (!(receiver.m_triggerHooks & hook)) return true;
    // Components are only ever appended while the object lives, so indices stay good if a hook adds one.
    const auto& components = receiver.components();
    const size_t count = components.size();
    for (size_t i = 1; i < count; ++i) {  // 0 is the transform
        Component* c = components[i];
        // The collider itself is passed over without reading it (its hooks are empty anyway).
        if (c == &self || !(c->m_triggerHooks & hook) || !c->IsLive() || !receiver.activeInTree()) continue;
        if constexpr (kind == Kind::Enter)
            c->OnTriggerEnter(other);
        else if constexpr (kind == Kind::Stay)
            c->OnTriggerStay(other);
        else
            c->OnTriggerExit(other);
        if (pair && !LivePair(*pair)) return false;  // a hook ended the pair; its exit has gone out
    }
    return true;
}

void Physics2D::DeliverExits(std::vector<ExitEvent>& exits, const Collider2D* departing,
                             bool departingReceives) {
    // By index: a hook may switch off another collider, whose own exits use the next list down.
    for (size_t i = 0; i < exits.size(); ++i) {
        const ExitEvent e = exits[i];
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;  // destroyed earlier in this delivery
        if (a != departing || departingReceives) DeliverTo<Kind::Exit>(*a, *b, nullptr);
        if (!e.a || !e.b) continue;
        if (b != departing || departingReceives) DeliverTo<Kind::Exit>(*b, *a, nullptr);
    }
}

void Physics2D::Deliver() {
    // The guard finishes the step's bookkeeping even if a hook throws.
    struct Finish {
        Physics2D& self;
        ~Finish() {
            // The stays loop packed the live pairs to the front; close the gap it left (all of it if a
            // hook threw midway, the unread rest then stays).
            std::vector<PairEvent>& active = self.m_active;
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(self.m_stayWrite),
                         active.begin() + static_cast<std::ptrdiff_t>(self.m_stayRead));
            // The pairs that entered join the stays, in order. One whose enter never went out (a hook
            // threw first) ends quietly, and begins afresh at the next step.
            std::erase_if(self.m_began, [&](const PairEvent& e) {
                const Pair* p = self.LivePair(e);
                if (p && !p->entered) self.FreePair(e.slot);
                return !p || !p->entered;
            });
            if (!self.m_began.empty()) {
                self.m_merged.clear();
                std::merge(active.begin(), active.end(), self.m_began.begin(), self.m_began.end(),
                           std::back_inserter(self.m_merged), EventLess<PairEvent>);
                active.swap(self.m_merged);
            }
            self.m_began.clear();
            self.m_ended.clear();
            self.m_delivering = false;
        }
    } finish{*this};
    m_delivering = true;
    m_stayRead = m_stayWrite = 0;

    // The new pairs came out of the step in creation order.
    for (const PairEvent& e : m_began) {
        Pair* p = LivePair(e);
        if (!p) continue;  // ended by a hook earlier in this delivery
        p->entered = true;
        if (DeliverTo<Kind::Enter>(*p->a, *p->b, &e)) DeliverTo<Kind::Enter>(*p->b, *p->a, &e);
    }

    // Pairs that ended since the last step are dropped on the way; the list stays sorted.
    const size_t stays = m_active.size();
    while (m_stayRead < stays) {
        const PairEvent e = m_active[m_stayRead++];
        Pair* p = LivePair(e);
        if (!p) continue;
        m_active[m_stayWrite++] = e;
        // Most objects have no stay hook: looked at here, before a call (DeliverTo looks again). The
        // second side is looked at after the first has heard it, whose hooks may have given it one.
        constexpr auto hook = static_cast<uint8_t>(1u << static_cast<unsigned>(Kind::Stay));
        if ((p->a->owner().m_triggerHooks & hook) && !DeliverTo<Kind::Stay>(*p->a, *p->b, &e)) continue;
        if (p->b->owner().m_triggerHooks & hook) DeliverTo<Kind::Stay>(*p->b, *p->a, &e);
    }

    // The step's exits are in creation order too.
    DeliverExits(m_ended, nullptr, true);
}

// --- queries ------------------------------------------------------------------------------------------

void Physics2D::WarnQuery(const char* what) {
    if (m_warnedQuery) return;
    m_warnedQuery = true;
    m_log.Warn("Physics2D::{}: an argument is not finite; the query finds nothing", what);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!math::IsFinite(center) || !std::isfinite(radius)) {
        WarnQuery("OverlapCircleAll");
        return out;
    }
    if (!(radius > 0.0f)) return out;
    if (m_registryUnsorted || m_registryHoles > 0) SortRegistry();
    for (const Slot& s : m_slots) {
        Collider2D* c = s.collider;
        if ((layerMask & LayerBit(s.owner->layer())) == 0) continue;
        Placement p;
        if (!QueryPlacement(s, p) || !HasExtent(s.kind, p)) continue;
        if (CircleTouchesShape(s.kind == ShapeKind::Box, p.x, p.y, p.angle, p.ex, p.ey, center, radius))
            out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, out, layerMask);
    return out;
}

void Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask) {
    out.clear();
    if (!math::IsFinite(point)) {
        WarnQuery("OverlapPointAll");
        return;
    }
    // Holes are passed over, not packed away: packing renumbers the slots, which the step's kept boxes
    // name (it packs them itself when they grow many).
    if (m_registryUnsorted) SortRegistry();
    for (const Slot& s : m_slots) {
        Collider2D* c = s.collider;
        if (!c) continue;
        if (PlacementHolds(s)) {
            // Placed by the step (or when it came) and nothing moved it since: its placement as kept (what
            // QueryPlacement would give again), the layer read only for a hit.
            const Placement& q = s.placed;
            if (!s.placedOnce || !HasExtent(s.kind, q)) continue;
            const bool hit = s.kind == ShapeKind::Circle
                                 ? CircleContainsPoint(q.x, q.y, q.ex, point)
                                 : ShapeContainsPoint(true, q.x, q.y, q.angle, q.ex, q.ey, point);
            if (hit && (layerMask & LayerBit(s.owner->layer()))) out.push_back(c);
            continue;
        }
        Placement p;
        if (s.centred && CentredPlacement(s, p)) {
            // The common case first, the layer read only for a hit. Values that are not finite take the
            // general way below, to the last good place.
            if (HasExtent(s.kind, p) && ShapeContainsPoint(false, p.x, p.y, 0.0f, p.ex, p.ex, point) &&
                (layerMask & LayerBit(s.owner->layer())))
                out.push_back(c);
            continue;
        }
        if ((layerMask & LayerBit(s.owner->layer())) == 0) continue;
        if (!QueryPlacement(s, p) || !HasExtent(s.kind, p)) continue;
        if (ShapeContainsPoint(s.kind == ShapeKind::Box, p.x, p.y, p.angle, p.ex, p.ey, point))
            out.push_back(c);
    }
}

}  // namespace reef
