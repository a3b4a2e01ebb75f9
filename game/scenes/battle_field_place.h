// FieldPlace: keeps what drops onto the battlefield from piling up. The resource spawner sends its gems,
// broken cannons and bomb factories to the same few places again and again, so that over a long battle
// they would stack into heaps on those places. An object with a FieldPlace looks, when it is made, for
// another one (or a working cannon, or a fire source) within `clearance` of its point: a gem that finds its
// place taken does not come (there is one gem a place); anything else steps aside to the nearest free point
// of a spiral round its place, inside the field's bounds, and does not come if there is none.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tidekeep {

class FieldPlace final : public reef::Component {
  public:
    /// World units that must lie between this object's point and any other FieldPlace's (usual 1.2).
    float clearance = 1.2f;
    /// True for a gem: a taken place means it does not come at all.
    bool onlyOnItsPlace = false;
    /// The field's bounds (world units) a stepped-aside object keeps within.
    reef::Vec2 boundsMin{-9.0f, -3.8f};
    reef::Vec2 boundsMax{8.5f, 3.8f};
    /// Points of the spiral tried round a taken place before giving up.
    int tries = 24;

    void OnCreate() override;

    /// Whether no other FieldPlace, no cannon and no fire source lies within `clearance` of `at`.
    bool IsFree(reef::Vec2 at) const;

  private:
    /// The points of every other FieldPlace not being destroyed, every cannon and every fire source.
    std::vector<reef::Vec2> TakenPoints() const;
    /// Whether none of `taken` lies within `clearance` of `at`.
    bool IsFreeOf(const std::vector<reef::Vec2>& taken, reef::Vec2 at) const;
};

}  // namespace tidekeep
