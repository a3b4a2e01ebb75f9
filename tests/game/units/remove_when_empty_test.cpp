// RemoveWhenEmpty: a player's group goes once its last unit is gone, and not while one is left.
#include "game/units/remove_when_empty.h"

#include <gtest/gtest.h>

#include <string>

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

// The unit the group last found leaves it (as a burning unit does) or goes; whatever the group saw
// before, only the children it has now decide.
struct LeavingCase {
    const char* name;
    bool leaverDestroyed;  // destroyed instead of moved to the root
    bool otherStays;       // a second unit is still in the group
    bool groupStays;
};

class RemoveWhenEmptyLeaving : public UnitsFixture, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(RemoveWhenEmptyLeaving, OnlyTheChildrenOfNowDecide) {
    const LeavingCase& c = GetParam();
    reef::GameObject& group = h.engine().CreateObject("NetGroup");
    group.Add<RemoveWhenEmpty>();
    UnitBehaviour& leaver = MakeUnit("Net", {0, 0}, false, 10.0f, 1.0f, 0.4f, &group.transform());
    reef::Ref<reef::GameObject> ref(group);
    h.Step(2);  // the group has found its first unit
    if (c.otherStays) MakeUnit("Net", {1, 0}, false, 10.0f, 1.0f, 0.4f, &group.transform());
    if (c.leaverDestroyed)
        h.engine().Destroy(leaver.owner());
    else
        leaver.transform().SetParent(nullptr);
    h.Step(3);
    EXPECT_EQ(static_cast<bool>(ref), c.groupStays);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveWhenEmptyLeaving,
                         ::testing::Values(LeavingCase{"MovedAwayLastUnit", false, false, false},
                                           LeavingCase{"MovedAwayOneOfTwo", false, true, true},
                                           LeavingCase{"DestroyedLastUnit", true, false, false},
                                           LeavingCase{"DestroyedOneOfTwo", true, true, true}),
                         [](const ::testing::TestParamInfo<LeavingCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace tidekeep::testing
