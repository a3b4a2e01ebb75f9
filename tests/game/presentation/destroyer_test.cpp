// Destroyer and DestroyOnFinish: effects that remove themselves.
#include "game/presentation/destroyer.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/presentation/destroy_on_finish.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Each test holds a Ref to an object, which turns false once the object is destroyed, and steps
// the harness to just before and just after the expected end.
TEST(Destroyer, RemovesItsObjectThreeSecondsAfterItsFirstFrame) {
    reef::testing::Harness h{1, 0.1f};
    h.Step(5);  // the object comes half a second into the game
    reef::Ref<reef::GameObject> obj = h.engine().CreateObject("Effect");
    obj->Add<Destroyer>();
    // At 0.1 s a frame, 29 frames are at most 2.9 s; after 31, three full seconds have passed
    // since the first frame.
    h.Step(29);
    EXPECT_TRUE(obj);
    h.Step(2);
    EXPECT_FALSE(obj);
}

TEST(Destroyer, LifeTimeIsGameTime) {
    reef::testing::Harness h{1, 0.1f};
    reef::Ref<reef::GameObject> obj = h.engine().CreateObject("Effect");
    obj->Add<Destroyer>().lifeTime = 1.0f;
    h.engine().time().SetScale(0.5f);
    // At half speed 15 frames give 0.75 s of game time and 22 give 1.1 s, either side of the 1 s
    // life.
    h.Step(15);
    EXPECT_TRUE(obj);
    h.Step(7);
    EXPECT_FALSE(obj);
}

TEST(DestroyOnFinish, DestroysItsOwnObjectAtTheEndOfTheFrame) {
    reef::testing::Harness h;
    reef::Ref<reef::GameObject> obj = h.engine().CreateObject("Effect");
    auto& finish = obj->Add<DestroyOnFinish>();
    h.Step(1);
    finish.DestroyOwnObject();
    EXPECT_TRUE(obj);
    h.Step(1);
    EXPECT_FALSE(obj);
}

}  // namespace
}  // namespace tidekeep
