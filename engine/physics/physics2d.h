// reef::Physics2D: trigger colliders on Box2D (frame step 3).
//
// Each step: every collider's body is placed where its object is, Box2D steps once, and the contacts
// that began or ended during the step are handed out after it, in this order: all enters, then all stays
// (pairs that began on an earlier step and still overlap), then all exits. Within each group pairs go in
// the creation order of their colliders, the earlier collider's object first. A pair is reported only
// when at least one of its colliders is a trigger; two colliders on the same object never pair.
// Every enabled component of both objects gets the callback with the other collider. A hook may switch
// colliders and components off: those are skipped for the rest of the delivery, and a pair that a hook
// ends while its enter is going out gets no more of that enter, only its exit, at once.
//
// Contacts are sampled at step boundaries: a collider that passes through another between two steps is
// not reported; one that overlaps at a step and is gone by the next gets its enter and then its exit.
//
// Leaving without moving: when a collider is disabled, destroyed or its object deactivated, the pairs it
// was in end at once, inside its OnDisable, while it is still whole: the other side's enabled components
// get OnTriggerExit with it there and then. Its own object's components get the exit too when only the
// collider was switched off; when its object is being hidden or destroyed they are going away and get
// none. Enabled again, the collider starts with fresh enters at the next step. These exits are delivered
// even while the battle is frozen.
//
// A step of dt <= 0 (time scale 0) does nothing: bodies do not follow, no callbacks. The battle is
// frozen and whatever changed is reported at the first step after it thaws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_table.h"

class b2World;
class b2Contact;

namespace reef {

class Engine;
class GameObject;
class Transform;

/// Every layer: the default mask of the queries.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask bit of one layer (0 to 31).
constexpr uint32_t LayerBit(int layer) {
    return 1u << (static_cast<uint32_t>(layer) & 31u);
}

class Physics2D {
  public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Frame step 3: bodies follow their transforms, one Box2D step of `dt` seconds of scaled time, then
    /// the enter, stay and exit callbacks. dt <= 0 freezes contacts (nothing is stepped or reported).
    void Step(float dt);

    /// Every enabled collider on an active object whose shape overlaps the circle (touching counts) and
    /// whose object's layer is in `layerMask`, in collider creation order. Sees colliders as they stand
    /// now, including moves since the last step. A radius of 0 or less, or values that are not finite,
    /// give an empty list (the latter logged). Costs one pass over the colliders. Any time but inside
    /// a Box2D callback (game code never runs there).
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// Every enabled collider on an active object whose shape contains `point` (its edge counts), layer
    /// in `layerMask`, in creation order; as OverlapCircleAll otherwise (pointer routing uses it).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);

    /// Colliders that have a body now (enabled, on active objects).
    size_t ColliderCount() const { return m_colliderCount; }
    /// Reported pairs that are overlapping now (their enter was delivered, their exit not yet).
    size_t ActivePairCount() const;

    // --- called by Collider2D ---------------------------------------------------------------------
    /// Gives `collider` its body at its object's current place (OnEnable).
    void Attach(Collider2D& collider);
    enum class DetachMode {
        ExitToBoth,        // only the collider was switched off: both objects get exits
        ExitToOthersOnly,  // its object is being hidden or destroyed: only the other sides get exits
        Silent,            // teardown outside the object life cycle: no callbacks at all
    };
    /// Removes `collider`'s body; the pairs it was in end at once with exits as `mode` says (OnDisable).
    void Detach(Collider2D& collider, DetachMode mode);
    /// `collider`'s offset or shape changed; the next step applies it.
    void OnShapeChanged(Collider2D& collider);
    /// `collider`'s trigger flag changed; the next step refilters its pairs.
    void OnTriggerChanged(Collider2D& collider);

  private:
    struct Callbacks;  // Box2D's contact listener and contact filter, in physics2d.cpp
    using Placement = Collider2D::Placement;
    using ShapeKind = Collider2D::ShapeKind;

    // One collider with a body, as the step sees it: everything the step reads for it in one cache line,
    // in one array, so that a big battle streams through them.
    struct Slot {
        Transform* transform = nullptr;
        b2Body* body = nullptr;
        Collider2D* collider = nullptr;  // null: a hole left by a collider that went
        Placement placed{};              // what the body was last set to
        Vec2 offset{};
        Vec2 localExtent{};
        ShapeKind kind = ShapeKind::Circle;
        bool placedOnce = false;   // `placed` holds a good placement
        bool bodyEnabled = false;  // the body's proxies exist (it has extent and a good placement)
        bool filterDirty = false;  // the trigger flag changed since the fixture was filtered
    };

    // A reported pair while its contact touches: `a` is the earlier collider.
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        uint32_t generation = 1;
        bool live = false;
        bool entered = false;  // the enter was delivered; an exit is owed
    };
    // A pair named by its slot and generation, with the creation order of its colliders to sort by.
    struct PairEvent {
        uint64_t sa, sb;
        uint32_t slot, generation;
    };
    // An exit owed to a pair whose contact is gone; the handles tell whether both sides still exist.
    struct ExitEvent {
        uint64_t sa, sb;
        Ref<Collider2D> a, b;
    };
    enum class Kind { Enter, Stay, Exit };

    void BeginContact(b2Contact* contact);
    void EndContact(b2Contact* contact);
    bool ShouldPair(const Collider2D& a, const Collider2D& b) const;

    void SyncBodies();
    void SyncBody(Slot& s);
    /// The slot's current placement from its transform (and the world rotation it used); false, with a
    /// log line once per collider, when a value is not finite, in which case `out` is left alone.
    static bool ComputePlacement(const Slot& s, Placement& out, Quat& rotation);
    /// The placement queries see: the current one, or the last good one when the current is refused.
    static bool QueryPlacement(const Slot& s, Placement& out);
    static bool HasExtent(ShapeKind kind, const Placement& p) {
        return p.ex > 0 && (kind == ShapeKind::Circle || p.ey > 0);
    }
    void Deliver();
    void DeliverExits(std::vector<ExitEvent>& exits, const Collider2D* departing, bool departingReceives);
    /// Calls the hook on every live component of `self`'s object; false if the pair (when given) ended
    /// inside a hook.
    bool DeliverTo(Kind kind, Collider2D& self, Collider2D& other, const PairEvent* pair);
    Pair* LivePair(const PairEvent& e) {
        Pair& p = m_pairs[e.slot];
        return p.live && p.generation == e.generation ? &p : nullptr;
    }
    uint32_t NewPair();
    void FreePair(uint32_t slot);
    void SortRegistry();
    void WarnQuery(const char* what);

    Engine& m_engine;
    std::unique_ptr<Callbacks> m_callbacks;
    std::unique_ptr<b2World> m_world;

    std::vector<Slot> m_slots;  // the registry: holes where one left; sorted by creation unless flagged
    size_t m_colliderCount = 0;
    size_t m_registryHoles = 0;
    bool m_registryUnsorted = false;
    uint64_t m_registryMaxSerial = 0;

    std::vector<Pair> m_pairs;  // slot pool
    std::vector<uint32_t> m_freePairs;
    detail::ContactTable m_contactToPair;
    std::vector<PairEvent> m_began;          // this step's new pairs
    std::vector<PairEvent> m_active;         // entered pairs, sorted; dead ones are dropped at the next step
    size_t m_stayRead = 0, m_stayWrite = 0;  // progress of the stays through m_active
    std::vector<PairEvent> m_merged;         // scratch for the merge
    std::vector<ExitEvent> m_ended;          // this step's exits
    // Exits of a collider that leaves, one list per nesting level (a callback may switch off another).
    std::vector<std::unique_ptr<std::vector<ExitEvent>>> m_detachExits;
    std::vector<ExitEvent>* m_collectExitsTo = nullptr;
    int m_detachDepth = 0;

    bool m_stepping = false;    // inside sync and the Box2D step: no game code runs
    bool m_delivering = false;  // handing out the step's callbacks
    bool m_warnedQuery = false;
};

}  // namespace reef
