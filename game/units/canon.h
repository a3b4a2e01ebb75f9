// Canon: a stationary defender. It picks a random enemy anywhere on the field, swings its barrel towards
// it and fires a bullet whenever its interval has passed, shaking the camera; after every shot it picks
// a target afresh. With no enemy on the field it waits and keeps looking.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

/// The enemies a cannon's search found, in the order the search gave them. A list is never changed once
/// made, so cannons whose searches found the same enemies share one (an army that looks at one crowd
/// keeps one copy of it, not one per cannon); a search that finds something else gets a list of its own,
/// and a list goes when the last cannon holding it searches again.
///
/// A list is a row of short runs of entries, and a run is never changed either: a list made `like` an
/// earlier one takes over every run of it that it holds unchanged at its place, and holds new runs only
/// where the crowd changed (a fish gone, a fish come). Successive searches of one crowd thus share all
/// but a run or two, instead of each holding the whole crowd.
class EnemyList {
    struct Run;
    struct Spine;

  public:
    using Entry = reef::Ref<reef::GameObject>;
    /// The most entries a run holds; a new run holds at least half of it where its neighbours allow.
    static constexpr size_t kRunLength = 16;

    EnemyList() = default;
    /// A new list of `found`, exactly as long, sharing nothing.
    explicit EnemyList(const std::vector<reef::GameObject*>& found);
    /// A new list of `found` that shares with `like` each run of it that `found` holds unchanged.
    EnemyList(const std::vector<reef::GameObject*>& found, const EnemyList& like);
    EnemyList(const EnemyList& other);
    EnemyList(EnemyList&& other) noexcept;
    EnemyList& operator=(const EnemyList& other);
    EnemyList& operator=(EnemyList&& other) noexcept;
    ~EnemyList();

    size_t size() const;
    bool empty() const { return size() == 0; }
    const Entry& operator[](size_t i) const;

    /// The entries in order.
    class Iterator {
      public:
        const Entry& operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& o) const { return m_run == o.m_run && m_at == o.m_at; }

      private:
        friend class EnemyList;
        const Run* const* m_run = nullptr;
        size_t m_at = 0;
    };
    Iterator begin() const;
    Iterator end() const;

    /// Entries the list holds memory for: its length (a list keeps no spare room).
    size_t capacity() const { return size(); }
    /// Whether this list holds `found`, the same objects in the same order.
    bool Holds(const std::vector<reef::GameObject*>& found) const;
    /// Whether both are one list in memory.
    bool SharesWith(const EnemyList& other) const { return m_spine && m_spine == other.m_spine; }
    /// How many of this list's entries lie in runs that `other` holds too (the same memory).
    size_t EntriesSharedWith(const EnemyList& other) const;
    /// The runs the list is made of.
    size_t RunCount() const;

  private:
    void Release();

    Spine* m_spine = nullptr;
};

class Canon : public reef::Component {
  public:
    // --- fields, as the template sets them ---------------------------------------------------------
    /// Seconds between shots. (First: it fits in the bytes the component leaves free.)
    float timeBetweenShots = 0.0f;
    /// The enemies found by the last search (shared with the cannons whose last search found the same).
    EnemyList enemies;
    /// The enemy aimed at; empty when none.
    reef::Ref<reef::GameObject> target;
    /// Game time after which the next shot may go; starts at 0.
    double nextShotTime = 0.0;
    /// The muzzle: where bullets start and which way they fly.
    reef::Ref<reef::Transform> shotPoint;
    /// What is fired (a template carrying a Bullet).
    reef::Template bullet;
    /// The part that turns towards the target (the barrel).
    reef::Ref<reef::Transform> turningPart;
    /// How fast the barrel turns: the share of the way it turns each second.
    float turnSpeed = 0.0f;
    /// Made at the muzzle on every shot.
    reef::Template shotEffect;

    /// The tag of what a cannon aims at.
    static constexpr const char* kTargetTag = "Enemy";

    // --- operations --------------------------------------------------------------------------------
    /// Every active enemy becomes the list; one of them, at random, the target (none found: the target
    /// stays as it was). When the last list any cannon of this thread made holds the same enemies in
    /// the same order, the cannon takes that one instead of making a copy; otherwise the new list is
    /// made like that one, sharing the runs of it the crowd still holds.
    void LookForTarget();
    /// Eases the barrel's rotation towards the target.
    void TurnToTarget();
    /// Fires when the interval has passed: the muzzle effect, the camera's shake, a bullet the way the
    /// barrel points, then a new target.
    void Shoot();

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
