// reef::Physics2D: trigger colliders (frame step 3), on Box2D's shape overlap tests.
//
// Each step: every collider is placed where its object is, the pairs that overlap now are found, and
// the changes since the last step are handed out after it, in this order: all enters, then all stays
// (pairs that began on an earlier step and still overlap), then all exits. Within each group pairs go in
// the creation order of their colliders, the earlier collider's object first. A pair is reported only
// when at least one of its colliders is a trigger, its objects' layers pair (SetLayersPair; every layer
// pairs with every layer until told otherwise), and its colliders are on different objects.
// Every enabled component of both objects gets the callback with the other collider. A hook may switch
// colliders and components off: those are skipped for the rest of the delivery, and a pair that a hook
// ends while its enter is going out gets no more of that enter, only its exit, at once.
//
// Contacts are sampled at step boundaries: a collider that passes through another between two steps is
// not reported; one that overlaps at a step and is gone by the next gets its enter and then its exit.
// Two shapes overlap where Box2D's b2TestOverlap says they do (touching counts), so the pairs are those
// a Box2D world of sensors would report.
//
// Leaving without moving: when a collider is disabled, destroyed or its object deactivated, the pairs it
// was in end at once, inside its OnDisable, while it is still whole: the other side's enabled components
// get OnTriggerExit with it there and then. Its own object's components get the exit too when only the
// collider was switched off; when its object is being hidden or destroyed they are going away and get
// none. Enabled again, the collider starts with fresh enters at the next step. These exits are delivered
// even while the battle is frozen.
//
// A step of dt <= 0 (time scale 0) does nothing: colliders do not follow, no callbacks. The battle is
// frozen and whatever changed is reported at the first step after it thaws.
//
// How the pairs are found: a step places every collider and files its bounding box, per layer, in the
// cells of a uniform grid (hashed, rebuilt each step by a counting sort, no allocation once grown); each
// collider then looks only into the cells of the layers its own layer pairs with, for colliders made
// after it. Colliders far larger than the rest skip the grid and are tested against every box. A world
// whose colliders could make few pairs by their layers alone (a battle of some dozens) skips the grid
// altogether: it keeps, from one step to the next, both ends along x of every box in order, and the pairs
// of boxes that meet along x and could pair (their layers pair, a trigger among them). The colliders move
// little per step, so the sort that puts the moved ends back in order makes few moves, and two boxes begin
// or cease to meet along x only where a left end and a right end change places there; colliders that
// leave, come in, or change their layer or trigger flag are taken out and put in. Only the kept pairs are
// tested, up and down and then by their shapes, and they are kept in creation order.
// A field whose boxes crowd along x is searched instead against the later colliders on the layers each
// pairs with that share a strip of the field with it each way, picked out of bit sets per layer and per
// strip. Either way the pairs come out in creation order. The cost of a step is linear in the colliders
// and in the pairs they may make: a crowd on one layer that does not pair with itself costs what the
// same colliders spread apart do.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"

namespace reef {

class GameObject;
class Log;
class Transform;

/// Every layer: the default mask of the queries.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The number of physics layers (0 to 31).
inline constexpr int kLayerCount = 32;
/// The mask bit of one layer (0 to 31).
constexpr uint32_t LayerBit(int layer) {
    return 1u << (static_cast<uint32_t>(layer) & 31u);
}

class Physics2D {
  public:
    /// Made by the engine; reports refused calls to `log`, which must outlive it.
    explicit Physics2D(Log& log);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Frame step 3: colliders follow their transforms, the overlaps of `dt` > 0 seconds of scaled time
    /// later are found, then the enter, stay and exit callbacks. dt <= 0 freezes contacts (nothing is
    /// placed or reported).
    void Step(float dt);

    // --- which layers pair (the collision matrix) ----------------------------------------------------
    /// Whether colliders on layers `a` and `b` (0 to 31, either order, a layer with itself too) make
    /// pairs. Every layer pairs with every layer until told otherwise. A layer outside 0 to 31 is refused
    /// with a log line and changes nothing. Takes effect at the next step: pairs no longer allowed end
    /// there with their exits, pairs newly allowed begin with their enters. Any time outside a step.
    void SetLayersPair(int a, int b, bool pair);
    /// Whether layers `a` and `b` make pairs; false for a layer outside 0 to 31.
    bool LayersPair(int a, int b) const;
    /// The layers that `layer` pairs with, one LayerBit each; 0 for a layer outside 0 to 31.
    uint32_t PairingMask(int layer) const;

    // --- queries --------------------------------------------------------------------------------------
    /// Every enabled collider on an active object whose shape overlaps the circle (touching counts) and
    /// whose object's layer is in `layerMask`, in collider creation order. Sees colliders as they stand
    /// now, including moves since the last step; the pairing of layers does not apply. A radius of 0 or
    /// less, or values that are not finite, give an empty list (the latter logged). Costs one pass over
    /// the colliders. Any time.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// Every enabled collider on an active object whose shape contains `point` (its edge counts), layer
    /// in `layerMask`, in creation order; as OverlapCircleAll otherwise (pointer routing uses it).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    /// OverlapPointAll into `out`, which is emptied first: a caller that keeps its list between calls
    /// allocates nothing once the list has grown.
    void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers);

    /// Colliders taking part now (enabled, on active objects).
    size_t ColliderCount() const { return m_colliderCount; }
    /// Reported pairs that are overlapping now (their enter was delivered, their exit not yet).
    size_t ActivePairCount() const { return m_livePairs; }

    // --- called by Collider2D ---------------------------------------------------------------------
    /// Enters `collider` at its object's current place (OnEnable).
    void Attach(Collider2D& collider);
    enum class DetachMode {
        ExitToBoth,        // only the collider was switched off: both objects get exits
        ExitToOthersOnly,  // its object is being hidden or destroyed: only the other sides get exits
        Silent,            // teardown outside the object life cycle: no callbacks at all
    };
    /// Takes `collider` out; the pairs it was in end at once with exits as `mode` says (OnDisable).
    void Detach(Collider2D& collider, DetachMode mode);
    /// `collider`'s offset or shape changed; the next step applies it.
    void OnShapeChanged(Collider2D& collider);
    /// `collider`'s trigger flag changed; the next step refilters its pairs.
    void OnTriggerChanged(Collider2D& collider);

  private:
    using Placement = Collider2D::Placement;
    using ShapeKind = Collider2D::ShapeKind;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // One collider taking part, as the step sees it, in one array in creation order (holes where one
    // left), so that a big battle streams through them.
    struct Slot {
        Transform* transform = nullptr;
        Collider2D* collider = nullptr;  // null: a hole left by a collider that went
        uint64_t serial = 0;             // the collider's creation serial
        const GameObject* owner = nullptr;
        Placement placed{};  // the last good placement
        // The transforms' change mark (Transform::TakeChangeMark) when the placement was last worked out
        // from them, or found still to hold; not `marked` since the shape last changed, nor when the
        // transform could not tell of its parents' changes. While the transform is unchanged since,
        // working it out again gives what `placed` and `placedOnce` hold (see PlacementHolds).
        uint32_t placedMark = 0;
        Vec2 offset{};
        Vec2 localExtent{};
        ShapeKind kind = ShapeKind::Circle;
        bool centred = true;      // a circle without offset (the placement's short way)
        bool placedOnce = false;  // `placed` holds a good placement
        bool trigger = false;
        bool marked = false;  // placedMark is good
    };
    // What the pair search reads of a slot at this step: its bounding box and what filters its pairs.
    struct Proxy {
        float minX, minY, maxX, maxY;
        uint32_t layerBit;  // 0: no extent, takes no part in this step
        uint32_t pairsWith;
        uint32_t flags;  // in the grid, trigger
    };
    // A grid cell's covering range of one proxy.
    struct CellRange {
        int32_t x0, y0, x1, y1;
    };

    // A pair while its colliders overlap: `a` is the earlier collider. Each pair is on both colliders'
    // lists (links[0] through a's, links[1] through b's), so that a collider that leaves finds its own.
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        uint32_t generation = 1;
        bool live = false;
        bool entered = false;  // the enter was delivered; an exit is owed
        uint32_t next[2] = {kNone, kNone};
        uint32_t prev[2] = {kNone, kNone};
    };
    // A pair named by its slot and generation, with the creation order of its colliders to sort by.
    struct PairEvent {
        uint64_t sa, sb;
        uint32_t slot, generation;
    };
    // An exit owed to a pair that ended; the handles tell whether both sides still exist.
    struct ExitEvent {
        uint64_t sa, sb;
        Ref<Collider2D> a, b;
    };
    // Two registry indices whose colliders overlap now, the earlier first.
    struct Overlap {
        uint32_t i, j;
    };
    enum class Kind { Enter, Stay, Exit };  // in the order of the hook bits (GameObject::OwnTriggerHooks)

    /// The slot's current placement from its transform (and the world rotation it used, which a box keeps
    /// to know when it turned; identity for a circle that needed none); false, with a log line once per
    /// collider, when a value is not finite, in which case `out` is left alone.
    static bool ComputePlacement(const Slot& s, Placement& out, Quat& rotation);
    /// ComputePlacement's short way, for a circle on its object's centre; false (out left alone) for values
    /// that are not finite, which the full way then refuses.
    static bool CentredPlacement(const Slot& s, Placement& out);
    static bool ComputeFullPlacement(const Slot& s, Placement& out, Quat& rotation);
    /// The placement queries see: the current one, or the last good one when the current is refused.
    static bool QueryPlacement(const Slot& s, Placement& out);
    /// Whether `placed` and `placedOnce` are what working the placement out again would give: nothing that
    /// places the collider (its transform, a parent's, the parent chain, its offset or shape) changed
    /// since they were worked out. Its layer is read where it is needed, never kept.
    static bool PlacementHolds(const Slot& s) {
        return s.marked && s.transform->UnchangedSince(s.placedMark);
    }
    /// Notes that `placed`, just worked out, holds as of `mark`, when the transform lets that be told
    /// later (see Transform::TracksParents): a circle on its object's centre was placed from its kept
    /// world position (or is a root); a collider placed by the full way may have read no kept position.
    static void MarkPlacement(Slot& s, uint32_t mark) {
        s.placedMark = mark;
        s.marked = s.centred || s.transform->TracksParents();
    }
    static bool Centred(const Slot& s) {
        return s.kind == ShapeKind::Circle && s.offset.x == 0.0f && s.offset.y == 0.0f;
    }
    static bool HasExtent(ShapeKind kind, const Placement& p) {
        return p.ex > 0 && (kind == ShapeKind::Circle || p.ey > 0);
    }

    // The step, in its order.
    void PlaceColliders();
    /// The pairs of a world whose layers allow few (see the banner), found without the grid; false,
    /// having done nothing, when the grid is the cheaper way.
    bool FindOverlapsByLayers();
    /// The same pairs by a sweep along x, from the boxes that meet along x kept from the last step;
    /// false, the pairs not found, when the boxes crowd along x and the strips are the cheaper way.
    bool SweepOverlaps(const std::array<uint32_t, kLayerCount>& counts);
    /// The kept ends brought up to this step: those of colliders that left or changed their layer or
    /// trigger flag out, the rest moved and put back in order, those that came in put in their places.
    /// With `meetsKept`, the kept meets follow every change; gives whether they still hold.
    bool FollowSweepEnds(bool meetsKept);
    /// The ends of every collider taking part, afresh.
    void DealSweepEnds();
    /// Where each end is, from the ends.
    void PlaceSweepEnds();
    /// The ends put back in order by an insertion sort, each left end that passes a right one (or the
    /// other way) making or ending the meet of their boxes; false, the ends sorted but the meets not
    /// followed, past a few moves per end.
    bool SortSweepEnds();
    /// The meets of the kept ends, afresh, in one walk of them with the open boxes of each layer; false
    /// past `limit` boxes met along x (the meets are then not kept).
    bool SweepMeets(size_t limit);
    /// The slot's meets with every other ended (it left).
    void ForgetMeets(uint32_t slot);
    /// SortRegistry is about to take out the holes: the kept ends and meets under the slots' new numbers.
    void RenumberSweep();
    void BuildGrid();
    void FindOverlaps();
    void FindOverlapsOf(uint32_t i);
    bool Overlaps(uint32_t i, uint32_t j) const;
    static bool Overlaps(const Slot& s, const Slot& t);
    /// Box2D's own test of the two shapes as placed.
    static bool OverlapsByBox2D(const Slot& s, const Slot& t);
    void UpdatePairs();
    void Deliver();

    void DeliverExits(std::vector<ExitEvent>& exits, const Collider2D* departing, bool departingReceives);
    /// Calls the hook on every live component of `self`'s object; false if the pair (when given) ended
    /// inside a hook.
    template <Kind kind>
    bool DeliverTo(Collider2D& self, Collider2D& other, const PairEvent* pair);
    Pair* LivePair(const PairEvent& e) {
        Pair& p = m_pairs[e.slot];
        return p.live && p.generation == e.generation ? &p : nullptr;
    }
    uint32_t NewPair(Collider2D& a, Collider2D& b);
    void FreePair(uint32_t slot);
    void SortRegistry();
    void WarnQuery(const char* what);
    bool CheckLayer(int layer, const char* what) const;

    Log& m_log;
    std::array<uint32_t, kLayerCount> m_pairsWith{};

    std::vector<Slot> m_slots;  // the registry: holes where one left; sorted by creation unless flagged
    size_t m_colliderCount = 0;
    size_t m_registryHoles = 0;
    bool m_registryUnsorted = false;
    uint64_t m_registryMaxSerial = 0;

    // The step's scratch, kept between steps so that a step allocates nothing once grown.
    std::vector<Proxy> m_proxies;  // one per slot
    // Per layer, the colliders taking part in this step; the layers that have any.
    std::array<uint32_t, kLayerCount> m_layerCounts{};
    uint32_t m_occupied = 0;
    std::vector<CellRange> m_ranges;    // one per slot in the grid
    std::vector<uint32_t> m_oversized;  // slots too large for the grid, in order
    std::vector<uint32_t> m_bucketStart;
    std::vector<uint32_t> m_bucketMembers;
    std::vector<uint32_t> m_filing;   // each filing's bucket, in slot order
    std::vector<uint32_t> m_found;    // the later colliders one collider overlaps
    std::vector<Overlap> m_overlaps;  // every overlap of this step, sorted
    // The search by layers: per layer, a bit set over the slots (a bit per slot, 64 to a word) of its
    // colliders and one of the colliders on the layers it pairs with; and the set of the triggers.
    std::vector<uint64_t> m_layerMembers;
    std::vector<uint64_t> m_pairedMembers;
    std::vector<uint64_t> m_triggerMembers;
    // The strips across the field, then those up it, each the bit set of the colliders whose box reaches
    // into it; and each slot's first and last strip each way.
    struct StripRange {
        uint8_t x0, x1, y0, y1;
    };
    std::vector<uint64_t> m_strips;
    std::vector<StripRange> m_stripRanges;
    // The sweep, kept from one step to the next: the two ends along x of every box taking part, in order
    // (each end one key: see EndKey); per slot, how it took part at the last step; and the meets: each two
    // slots whose boxes meet along x and that may pair (their layers pair, a trigger among them), in
    // creation order. Two boxes begin or cease to meet along x only where a left end and a right end
    // change places, so the sort that puts the moved ends back in order keeps the meets too. SortRegistry
    // carries them over to the slots' new numbers (RenumberSweep).
    struct SweptSlot {
        uint32_t layerBit = 0;  // 0: took no part
        uint32_t pairsWith = 0;
        uint32_t trigger = 0;
        float minY = 0, maxY = 0;  // its box up and down at the last step
    };
    static bool MayPair(const SweptSlot& a, const SweptSlot& b) {
        return (a.pairsWith & b.layerBit) && (a.trigger | b.trigger);
    }
    void Meet(uint32_t a, uint32_t b);
    void Part(uint32_t a, uint32_t b);
    std::vector<uint64_t> m_ends;
    std::vector<uint32_t> m_endAt;  // per slot, where its left end and its right end are in m_ends
    std::vector<SweptSlot> m_swept;
    std::vector<uint64_t> m_meets;  // each pair i < j as i << 32 | j, in order
    std::vector<uint32_t> m_renumber;
    bool m_sweepKept = false;  // m_ends and m_swept hold the last swept step's colliders
    bool m_meetsKept = false;  // and m_meets their meets, for the pairing of layers in m_sweptPairsWith
    std::array<uint32_t, kLayerCount> m_sweptPairsWith{};
    std::vector<uint32_t> m_joining;         // slots that came in at this step
    std::vector<uint32_t> m_open, m_openAt;  // SweepMeets' open boxes, by layer; where each slot is in it
    uint32_t m_bucketMask = 0;
    // A small field is one dense grid per layer (neighbouring cells in neighbouring buckets); a sparse
    // or far-flung one is hashed.
    bool m_denseGrid = false;
    int32_t m_gridX0 = 0, m_gridY0 = 0, m_gridWidth = 0, m_gridHeight = 0;
    std::array<uint32_t, kLayerCount> m_layerSlot{};
    // The last slot of each layer filed in the grid this step (0 when none).
    std::array<uint32_t, kLayerCount> m_layerLast{};
    /// The bucket of cell (x, y) of `layer`, or kNone for a cell outside the dense grid.
    uint32_t Bucket(uint32_t layer, int32_t x, int32_t y) const;
    float m_inverseCell = 1.0f;
    uint32_t m_gridLayers = 0;  // layers with colliders in the grid

    std::vector<Pair> m_pairs;  // slot pool
    std::vector<uint32_t> m_freePairs;
    size_t m_livePairs = 0;
    std::vector<PairEvent> m_began;          // this step's new pairs
    std::vector<PairEvent> m_active;         // entered pairs, sorted; dead ones are dropped at the next step
    size_t m_stayRead = 0, m_stayWrite = 0;  // progress of the stays through m_active
    std::vector<PairEvent> m_merged;         // scratch for the merge
    std::vector<ExitEvent> m_ended;          // this step's exits
    // Exits of a collider that leaves, one list per nesting level (a callback may switch off another).
    std::vector<std::unique_ptr<std::vector<ExitEvent>>> m_detachExits;
    int m_detachDepth = 0;

    bool m_stepping = false;    // placing and pairing: no game code runs
    bool m_delivering = false;  // handing out the step's callbacks
    bool m_warnedQuery = false;
};

}  // namespace reef
