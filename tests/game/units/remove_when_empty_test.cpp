// RemoveWhenEmpty: a player's group goes once its last unit is gone, and not while one is left.
#include "game/units/remove_when_empty.h"

#include <gtest/gtest.h>

#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

class RemoveWhenEmptyTest : public UnitsFixture {};

TEST_F(RemoveWhenEmptyTest, TheGroupGoesWithItsLastUnitNotBefore) {
    reef::GameObject& group = h.engine().CreateObject("NetGroup");
    h.engine().CreateObject("Ring", &group.transform());  // not a unit: it keeps nothing alive
    group.Add<RemoveWhenEmpty>();
    UnitBehaviour& first = MakeUnit("Net", {0, 0}, false, 10.0f, 1.0f, 0.4f, &group.transform());
    UnitBehaviour& second = MakeUnit("Net", {1, 0}, false, 10.0f, 1.0f, 0.4f, &group.transform());
    reef::Ref<reef::GameObject> ref(group);
    reef::Ref<UnitBehaviour> last(second);
    h.Step(3);
    ASSERT_TRUE(ref);
    first.TakeDamage(100.0f);
    h.Step(3);
    EXPECT_TRUE(ref) << "one unit is left";
    last->TakeDamage(100.0f);
    h.Step(1);  // the unit goes at the end of this frame
    EXPECT_TRUE(ref);
    h.Step(1);  // the group sees it empty and goes at the end of the next
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tidekeep::testing
