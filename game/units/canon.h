// Canon: a stationary defender. It picks a random enemy anywhere on the field, swings its barrel towards
// it and fires a bullet whenever its interval has passed, shaking the camera; after every shot it picks
// a target afresh. With no enemy on the field it waits and keeps looking.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

/// The enemies a cannon's search found, in the order the search gave them. A list is never changed once
/// made, so cannons whose searches found the same enemies in the same order share one (an army that
/// looks at one crowd keeps one copy of it, not one per cannon); a search that finds something else
/// gets a list of its own, and a list goes when the last cannon holding it searches again.
class EnemyList {
  public:
    using Entry = reef::Ref<reef::GameObject>;
    EnemyList() = default;
    /// A new list of `found`, exactly as long.
    explicit EnemyList(const std::vector<reef::GameObject*>& found);

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Entry& operator[](size_t i) const { return m_entries[i]; }
    const Entry* begin() const { return m_entries.get(); }
    const Entry* end() const { return m_entries.get() + m_size; }
    /// Entries the list holds memory for: its length (a list keeps no spare room).
    size_t capacity() const { return m_size; }
    /// Whether this list holds `found`, the same objects in the same order.
    bool Holds(const std::vector<reef::GameObject*>& found) const;
    /// Whether both are one list in memory.
    bool SharesWith(const EnemyList& other) const { return m_entries && m_entries == other.m_entries; }

  private:
    std::shared_ptr<const Entry[]> m_entries;
    size_t m_size = 0;
};

class Canon : public reef::Component {
  public:
    // --- fields, as the template sets them ---------------------------------------------------------
    /// The enemies found by the last search (shared with the cannons whose last search found the same).
    EnemyList enemies;
    /// The enemy aimed at; empty when none.
    reef::Ref<reef::GameObject> target;
    /// Seconds between shots.
    float timeBetweenShots = 0.0f;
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
    /// the same order, the cannon takes that one instead of making a copy.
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
