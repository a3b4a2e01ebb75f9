/*
 * Steps the object towards the current waypoint by speed times frame time, then picks the next
 * index once it is near.
 */
#include "game/units/patrol.h"

#include "engine/core/require.h"
#include "engine/engine.h"

namespace tidekeep {

void Patrol::OnCreate() {
    Require(patrolSpots, "patrolSpots");
}

void Patrol::OnUpdate() {
    if (patrolSpots.empty()) return;
    const int count = static_cast<int>(patrolSpots.size());
    const reef::Ref<reef::Transform>& spot = patrolSpots[static_cast<size_t>(index)];
    if (!spot) {  // a waypoint that no longer exists is skipped
        index = (index + 1) % count;
        return;
    }
    const reef::Vec2 goal = spot->position().xy();
    const reef::Vec2 p =
        reef::Vec2::StepToward(transform().position().xy(), goal, speed * engine().time().DeltaTime());
    transform().SetPosition({p.x, p.y, 0.0f});
    // In order, the index wraps: with 3 waypoints, 2 leads to (2 + 1) % 3 = 0. A random draw may
    // give the same waypoint again.
    if (reef::Vec2::Distance(p, goal) < kArriveDistance)
        index = randomizePatrol ? engine().random().Range(0, count) : (index + 1) % count;
}

}  // namespace tidekeep
