#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/physics/collider2d.h"

namespace reef {
namespace {

// No joints and no solid contacts: the solver has nothing to iterate, so one pass each is plenty.
constexpr int32 kVelocityIterations = 1;
constexpr int32 kPositionIterations = 1;
// The shape a body gets while its own has no extent; the body is disabled then, so it never touches.
constexpr float kPlaceholderExtent = 0.5f;
// The layers every collider pairs with. Box2D's filter bits are 16 wide and our layers go to 31, so the
// layer test is done here on 32 bits and Box2D's own bits are left at their defaults.
constexpr uint32_t kPairsWithLayers = kAllLayers;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

template <class E>
bool EventLess(const E& l, const E& r) {
    return l.sa != r.sa ? l.sa < r.sa : l.sb < r.sb;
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

bool ShapeContainsPoint(bool box, float px, float py, float angle, float ex, float ey, Vec2 point) {
    const float dx = point.x - px, dy = point.y - py;
    if (!box) return dx * dx + dy * dy <= ex * ex;
    float lx, ly;
    ToBoxFrame(angle, dx, dy, lx, ly);
    return std::fabs(lx) <= ex && std::fabs(ly) <= ey;
}

}  // namespace

// Box2D calls these during its step (and while a body is destroyed). They only record; game code never
// runs inside them.
struct Physics2D::Callbacks final : b2ContactListener, b2ContactFilter {
    explicit Callbacks(Physics2D& p) : physics(p) {}
    void BeginContact(b2Contact* contact) override { physics.BeginContact(contact); }
    void EndContact(b2Contact* contact) override { physics.EndContact(contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return physics.ShouldPair(*ColliderOf(a), *ColliderOf(b));
    }
    Physics2D& physics;
};

Physics2D::Physics2D(Engine& engine)
    : m_engine(engine),
      m_callbacks(std::make_unique<Callbacks>(*this)),
      m_world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    m_world->SetContactListener(m_callbacks.get());
    m_world->SetContactFilter(m_callbacks.get());
    m_world->SetAllowSleeping(false);
    // Bodies are placed, never moved by velocity: continuous collision has nothing to find.
    m_world->SetContinuousPhysics(false);
    m_world->SetWarmStarting(false);
}

Physics2D::~Physics2D() {
    // Colliders normally leave before the engine's systems; any still here just lose their bodies.
    for (Slot& s : m_slots) {
        Collider2D* c = s.collider;
        if (!c) continue;
        c->m_physics = nullptr;
        c->m_body = nullptr;
        c->m_registryIndex = -1;
    }
    m_world.reset();
}

size_t Physics2D::ActivePairCount() const {
    return m_contactToPair.size();
}

// --- bodies -----------------------------------------------------------------------------------------

void Physics2D::Attach(Collider2D& c) {
    if (c.m_physics) return;
    if (m_world->IsLocked()) {
        // Only reachable if game code ran inside a Box2D callback, which this layer never lets happen.
        m_engine.log().Error(
            "Physics2D: a collider on \"{}\" was enabled inside a physics step; it stays off",
            c.owner().name());
        return;
    }
    Slot slot;
    slot.transform = &c.transform();
    slot.collider = &c;
    slot.offset = c.m_offset;
    slot.localExtent = c.m_localExtent;
    slot.kind = c.m_kind;
    slot.placed = c.m_placed;  // the last good place, if it has been anywhere good before
    slot.placedOnce = c.m_placedOnce;
    Placement p;
    Quat rot;
    if (ComputePlacement(slot, p, rot)) {
        slot.placed = p;
        slot.placedOnce = true;
        c.m_placedRotation = rot;
    }
    const bool extent = slot.placedOnce && HasExtent(slot.kind, slot.placed);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(slot.placed.x, slot.placed.y);
    def.angle = slot.placed.angle;
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.enabled = extent;
    b2Body* body = m_world->CreateBody(&def);

    b2FixtureDef fd;
    fd.isSensor = true;
    fd.density = 0.0f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape box;
    if (slot.kind == ShapeKind::Circle) {
        circle.m_radius = extent ? slot.placed.ex : kPlaceholderExtent;
        fd.shape = &circle;
    } else {
        box.SetAsBox(extent ? slot.placed.ex : kPlaceholderExtent,
                     extent ? slot.placed.ey : kPlaceholderExtent);
        box.m_radius = 0.0f;  // no skin: a box overlaps exactly where it is drawn
        fd.shape = &box;
    }
    body->CreateFixture(&fd);
    c.m_body = body;
    c.m_physics = this;
    slot.body = body;
    slot.bodyEnabled = extent;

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

    // Destroying the body ends its touching contacts; EndContact files their exits in `exits`.
    std::vector<ExitEvent>* const previous = m_collectExitsTo;
    m_collectExitsTo = &exits;
    m_world->DestroyBody(c.m_body);
    m_collectExitsTo = previous;

    // The collider keeps its last good place for when it comes back.
    Slot& slot = m_slots[static_cast<size_t>(c.m_registryIndex)];
    c.m_placed = slot.placed;
    c.m_placedOnce = slot.placedOnce;
    slot = Slot{};
    c.m_body = nullptr;
    c.m_physics = nullptr;
    c.m_registryIndex = -1;
    ++m_registryHoles;
    --m_colliderCount;

    if (mode != DetachMode::Silent) DeliverExits(exits, &c, mode == DetachMode::ExitToBoth);
}

void Physics2D::OnShapeChanged(Collider2D& c) {
    Slot& slot = m_slots[static_cast<size_t>(c.m_registryIndex)];
    slot.offset = c.m_offset;
    slot.localExtent = c.m_localExtent;
}

void Physics2D::OnTriggerChanged(Collider2D& c) {
    m_slots[static_cast<size_t>(c.m_registryIndex)].filterDirty = true;
}

void Physics2D::SortRegistry() {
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

bool Physics2D::ComputePlacement(const Slot& s, Placement& out, Quat& rotation) {
    const Transform& t = *s.transform;
    const bool hasOffset = s.offset.x != 0.0f || s.offset.y != 0.0f;
    Vec3 centre;
    Vec3 scale;
    Quat rot;
    if (!t.parent()) {
        // The common case, kept free of the hierarchy walk.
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
    if (s.kind == ShapeKind::Circle) {
        p.ex = p.ey = s.localExtent.x * std::max(sx, sy);
    } else {
        p.ex = s.localExtent.x * sx;
        p.ey = s.localExtent.y * sy;
        // Turning a quaternion into an angle is the dear part: only when the rotation changed.
        const bool sameTurn = s.placedOnce && rot == s.collider->m_placedRotation;
        p.angle = sameTurn ? s.placed.angle : rot.ZAngle() * kDegToRad;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.ex) || !std::isfinite(p.ey) ||
        !std::isfinite(p.angle)) {
        s.collider->RefuseValue(Collider2D::Refused::Placement, "placement");
        return false;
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

void Physics2D::SyncBodies() {
    for (Slot& s : m_slots)
        if (s.collider) SyncBody(s);
}

void Physics2D::SyncBody(Slot& s) {
    Placement p;
    Quat rot;
    const bool good = ComputePlacement(s, p, rot);
    // Refused values never reach Box2D: the body keeps its last good place and shape.
    if (!good) p = s.placed;
    const bool extent = (s.placedOnce || good) && HasExtent(s.kind, p);
    const bool reshaped = p.ex != s.placed.ex || p.ey != s.placed.ey;
    const bool moved = p.x != s.placed.x || p.y != s.placed.y || p.angle != s.placed.angle;
    if (!moved && !reshaped && extent == s.bodyEnabled && !s.filterDirty) return;

    b2Body* body = s.body;
    if (!extent && s.bodyEnabled) {
        // No extent: the body's proxies go, and with them its contacts (their exits come with this step's).
        body->SetEnabled(false);
        s.bodyEnabled = false;
    }
    if (extent && (reshaped || !s.bodyEnabled)) {
        // Resized in place, so pairs that still overlap simply stay.
        b2Shape* shape = body->GetFixtureList()->GetShape();
        if (s.kind == ShapeKind::Circle) {
            static_cast<b2CircleShape*>(shape)->m_radius = p.ex;
        } else {
            auto* box = static_cast<b2PolygonShape*>(shape);
            box->SetAsBox(p.ex, p.ey);
            box->m_radius = 0.0f;
        }
    }
    // SetTransform refreshes the proxies' bounds from the shape and has the step look for new pairs.
    body->SetTransform(b2Vec2(p.x, p.y), p.angle);
    if (extent && !s.bodyEnabled) {
        body->SetEnabled(true);
        s.bodyEnabled = true;
    }
    if (s.filterDirty) {
        body->GetFixtureList()->Refilter();
        s.filterDirty = false;
    }
    if (good) {
        s.placed = p;
        s.placedOnce = true;
        if (s.kind == ShapeKind::Box) s.collider->m_placedRotation = rot;
    }
}

// --- the step ---------------------------------------------------------------------------------------

void Physics2D::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;  // frozen: nothing follows, nothing is reported
    if (m_stepping || m_delivering || m_detachDepth > 0) {
        m_engine.log().Error(
            "Physics2D::Step was called from inside a physics callback; the call is ignored");
        return;
    }
    if (m_registryHoles * 8 > m_slots.size()) SortRegistry();
    m_stepping = true;
    m_collectExitsTo = &m_ended;
    SyncBodies();
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    m_collectExitsTo = nullptr;
    m_stepping = false;
    Deliver();
}

bool Physics2D::ShouldPair(const Collider2D& a, const Collider2D& b) const {
    if (!a.m_isTrigger && !b.m_isTrigger) return false;
    if (&a.owner() == &b.owner()) return false;
    // Each object's layer is its category bit. While every layer pairs with every other, a layer change
    // cannot split a pair, so the step does not watch layers; a narrower mask would need a refilter then.
    const uint32_t categoryA = LayerBit(a.owner().layer()), categoryB = LayerBit(b.owner().layer());
    return (categoryA & kPairsWithLayers) != 0 && (categoryB & kPairsWithLayers) != 0;
}

uint32_t Physics2D::NewPair() {
    if (!m_freePairs.empty()) {
        const uint32_t slot = m_freePairs.back();
        m_freePairs.pop_back();
        return slot;
    }
    m_pairs.emplace_back();
    return static_cast<uint32_t>(m_pairs.size() - 1);
}

void Physics2D::FreePair(uint32_t slot) {
    Pair& p = m_pairs[slot];
    p.live = false;
    p.entered = false;
    if (++p.generation == 0) p.generation = 1;
    m_freePairs.push_back(slot);
}

void Physics2D::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (b->m_serial < a->m_serial) std::swap(a, b);
    const uint32_t slot = NewPair();
    Pair& p = m_pairs[slot];
    p.a = a;
    p.b = b;
    p.live = true;
    p.entered = false;
    m_contactToPair.Insert(reinterpret_cast<uintptr_t>(contact), slot);
    m_began.push_back(PairEvent{a->m_serial, b->m_serial, slot, p.generation});
}

void Physics2D::EndContact(b2Contact* contact) {
    const uint32_t slot = m_contactToPair.Erase(reinterpret_cast<uintptr_t>(contact));
    if (slot == detail::ContactTable::kNone) return;
    Pair& p = m_pairs[slot];
    // A pair whose enter has not been handed out yet ends quietly: its queued enter is cancelled with it.
    if (p.entered) {
        std::vector<ExitEvent>& to = m_collectExitsTo ? *m_collectExitsTo : m_ended;
        to.push_back(ExitEvent{p.a->m_serial, p.b->m_serial, Ref<Collider2D>(p.a), Ref<Collider2D>(p.b)});
    }
    FreePair(slot);
}

// --- delivery ---------------------------------------------------------------------------------------

bool Physics2D::DeliverTo(Kind kind, Collider2D& self, Collider2D& other, const PairEvent* pair) {
    GameObject& receiver = self.owner();
    // Components are only ever appended while the object lives, so indices stay good if a hook adds one.
    const auto& components = receiver.components();
    const size_t count = components.size();
    for (size_t i = 1; i < count; ++i) {  // 0 is the transform
        Component* c = components[i].get();
        // The collider itself has no trigger hooks (they are final and empty): skip the call.
        if (c == &self || !c->IsLive() || !receiver.activeInTree()) continue;
        switch (kind) {
            case Kind::Enter:
                c->OnTriggerEnter(other);
                break;
            case Kind::Stay:
                c->OnTriggerStay(other);
                break;
            case Kind::Exit:
                c->OnTriggerExit(other);
                break;
        }
        if (pair && !LivePair(*pair)) return false;  // a hook ended the pair; its exit has gone out
    }
    return true;
}

void Physics2D::DeliverExits(std::vector<ExitEvent>& exits, const Collider2D* departing,
                             bool departingReceives) {
    std::sort(exits.begin(), exits.end(), EventLess<ExitEvent>);
    // By index: a hook may switch off another collider, whose own exits use the next list down.
    for (size_t i = 0; i < exits.size(); ++i) {
        const ExitEvent e = exits[i];
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;  // destroyed earlier in this delivery
        if (a != departing || departingReceives) DeliverTo(Kind::Exit, *a, *b, nullptr);
        if (!e.a || !e.b) continue;
        if (b != departing || departingReceives) DeliverTo(Kind::Exit, *b, *a, nullptr);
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
            // The pairs that entered join the stays, in order.
            std::erase_if(self.m_began, [&](const PairEvent& e) {
                const Pair* p = self.LivePair(e);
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

    std::sort(m_began.begin(), m_began.end(), EventLess<PairEvent>);
    for (const PairEvent& e : m_began) {
        Pair* p = LivePair(e);
        if (!p) continue;  // ended by a hook earlier in this delivery
        p->entered = true;
        if (DeliverTo(Kind::Enter, *p->a, *p->b, &e)) DeliverTo(Kind::Enter, *p->b, *p->a, &e);
    }

    // Pairs that ended since the last step are dropped on the way; the list stays sorted.
    const size_t stays = m_active.size();
    while (m_stayRead < stays) {
        const PairEvent e = m_active[m_stayRead++];
        Pair* p = LivePair(e);
        if (!p) continue;
        m_active[m_stayWrite++] = e;
        if (DeliverTo(Kind::Stay, *p->a, *p->b, &e)) DeliverTo(Kind::Stay, *p->b, *p->a, &e);
    }

    DeliverExits(m_ended, nullptr, true);
}

// --- queries ----------------------------------------------------------------------------------------

void Physics2D::WarnQuery(const char* what) {
    if (m_warnedQuery) return;
    m_warnedQuery = true;
    m_engine.log().Warn("Physics2D::{}: an argument is not finite; the query finds nothing", what);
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
        if ((layerMask & LayerBit(c->owner().layer())) == 0) continue;
        Placement p;
        if (!QueryPlacement(s, p) || !HasExtent(s.kind, p)) continue;
        if (CircleTouchesShape(s.kind == ShapeKind::Box, p.x, p.y, p.angle, p.ex, p.ey, center, radius))
            out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!math::IsFinite(point)) {
        WarnQuery("OverlapPointAll");
        return out;
    }
    if (m_registryUnsorted || m_registryHoles > 0) SortRegistry();
    for (const Slot& s : m_slots) {
        Collider2D* c = s.collider;
        if ((layerMask & LayerBit(c->owner().layer())) == 0) continue;
        Placement p;
        if (!QueryPlacement(s, p) || !HasExtent(s.kind, p)) continue;
        if (ShapeContainsPoint(s.kind == ShapeKind::Box, p.x, p.y, p.angle, p.ex, p.ey, point))
            out.push_back(c);
    }
    return out;
}

}  // namespace reef
