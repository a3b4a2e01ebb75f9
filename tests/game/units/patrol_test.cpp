// Patrol: waypoints in order with wrap-around, or at random, at the patrol's speed.
#include "game/units/patrol.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

using reef::Vec2;

// Walks an object round three waypoints and watches its index and position frame by frame. The
// helper builds the walker with its mode and speed, and the tests step the world and compare each
// frame with the one before. Together they cover the order, the wrap, the arrival distance, the
// speed limit, the random choice and a missing waypoint.
class PatrolTest : public ::testing::Test {
  protected:
    // The build scope lasts until the return, so the speed, the mode and all three waypoints are
    // set inside it.
    Patrol& MakePatrol(bool random, float speed) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Walker");
        Patrol& p = obj.Add<Patrol>();
        p.speed = speed;
        p.randomizePatrol = random;
        const Vec2 spots[] = {{2, 0}, {2, 2}, {-1, 1}};
        for (Vec2 at : spots) {
            reef::GameObject& spot = h.engine().CreateObject("Spot");
            spot.transform().SetPosition({at.x, at.y, 0});
            p.patrolSpots.push_back(&spot.transform());
        }
        return p;
    }
    /// The waypoints visited, in order, over `frames` frames.
    std::vector<int> Visits(Patrol& p, int frames) {
        // Starts with the current index, so the first entry is where the patrol begins; later
        // entries are added only when the index changes.
        std::vector<int> out{p.Index()};
        for (int f = 0; f < frames; ++f) {
            h.Step(1);
            if (p.Index() != out.back()) out.push_back(p.Index());
        }
        return out;
    }

    reef::testing::Harness h{3, 1.0f / 60.0f};
};

TEST_F(PatrolTest, InOrderVisitsEveryWaypointAndWraps) {
    Patrol& p = MakePatrol(false, 4.0f);
    // One lap is about 8.3 units and eight seconds at speed 4 cover 32, so seven entries, two laps
    // and the wrap after them, fit easily.
    const std::vector<int> visits = Visits(p, 60 * 8);
    ASSERT_GE(visits.size(), 7u);
    for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], static_cast<int>(i % 3)) << i;
}

TEST_F(PatrolTest, TurnsOnlyWithinPointTwoOfTheWaypointAndNeverFasterThanItsSpeed) {
    Patrol& p = MakePatrol(false, 4.0f);
    for (int f = 0; f < 60 * 5; ++f) {
        // Taken before the step, because the index may move on during it and the arrival must be
        // measured against the old waypoint.
        const int index = p.Index();
        const Vec2 before = p.transform().position().xy();
        h.Step(1);
        const Vec2 now = p.transform().position().xy();
        EXPECT_LE(Vec2::Distance(before, now), 4.0f / 60.0f + 1e-4f);
        if (p.Index() != index) {
            EXPECT_LT(Vec2::Distance(now, p.patrolSpots[static_cast<size_t>(index)]->position().xy()),
                      Patrol::kArriveDistance);
        }
    }
}

TEST_F(PatrolTest, RandomPatrolPicksAmongAllWaypoints) {
    Patrol& p = MakePatrol(true, 6.0f);
    std::set<int> seen;
    for (int f = 0; f < 60 * 30; ++f) {
        h.Step(1);
        seen.insert(p.Index());
        ASSERT_GE(p.Index(), 0);
        ASSERT_LT(p.Index(), 3);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PatrolTest, AWaypointThatIsGoneIsSkipped) {
    Patrol& p = MakePatrol(false, 4.0f);
    // Destroyed before the patrol's first frame, so its very first goal is already missing.
    h.engine().Destroy(p.patrolSpots[0]->owner());
    h.Step(2);
    EXPECT_EQ(p.Index(), 1);
}

}  // namespace
}  // namespace tidekeep
