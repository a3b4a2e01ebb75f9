// GroupBehaviour: a placed group is priced by its catalogue name, answers whether it can be paid for the
// same way before and after it exists, is removed the frame after its last unit goes, and a group that
// cannot be priced fails where it is built.
#include "game/battle/group_behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

/// A group of `unitName` with one bare unit.
GroupTemplate OneUnitGroup(const std::string& unitName) {
    // The unit is created under the parent handed to the callback, not under the root, because
    // that parent's children decide whether the group stays. The name "TestGroup" is what the
    // failure test below looks for in the error and in the world.
    return MakeGroupTemplate("TestGroup", unitName, [](reef::GameObject& root, reef::Transform& units) {
        root.engine().CreateObject("Unit", &units);
    });
}

class GroupBehaviourTest : public BattleFixture {
  protected:
    // The battle is built first because a group is priced from the manager's catalogue as soon as
    // it is built.
    void SetUp() override {
        BattleFixture::SetUp();
        Build();
        h.Step();
    }
    // The reference is good only while the group lives; tests that step past its end keep a
    // reef::Ref to the root instead.
    GroupBehaviour& Place(const GroupTemplate& t, reef::Vec3 at = {1, 1, 0}) {
        return *h.engine().Instantiate(t.tpl, at, reef::Quat::Identity())->Get<GroupBehaviour>();
    }
};

TEST_F(GroupBehaviourTest, TheTemplateGivesItsRootTheNameAndAParentForTheUnits) {
    const GroupTemplate t = OneUnitGroup("giant");
    GroupBehaviour& group = Place(t);
    EXPECT_EQ(group.UnitName(), "giant");
    ASSERT_TRUE(group.unitsParent);
    EXPECT_EQ(group.unitsParent->parent(), &group.transform());
    EXPECT_EQ(group.unitsParent->numChildren(), 1);
}

struct AffordCase {
    const char* name;
    const char* unitName;
    int32_t gold;
    int32_t mana;
    bool affords;
};

class Afford : public GroupBehaviourTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(Afford, TheTemplateAndItsCopyAnswerAlike) {
    const AffordCase& c = GetParam();
    const GroupTemplate t = OneUnitGroup(c.unitName);
    GroupBehaviour& copy = Place(t);
    // The purse is set after the copy exists, so an answer remembered from the time of building
    // would be caught.
    gm().gold = c.gold;
    gm().mana = c.mana;
    EXPECT_EQ(t.CanAfford(), c.affords);
    EXPECT_EQ(copy.CanAfford(), c.affords);
}

// Gold equal to the price is enough, 100 for the giant, and 99 is not. The units cost no mana, so
// 0 mana passes, but -1 fails even with 500 gold for a villager of 25.
INSTANTIATE_TEST_SUITE_P(Costs, Afford,
                         ::testing::Values(AffordCase{"GiantAtItsPrice", "giant", 100, 0, true},
                                           AffordCase{"GiantOneShort", "giant", 99, 0, false},
                                           AffordCase{"VillagerWithManaBelowZero", "villager", 500, -1,
                                                      false},
                                           AffordCase{"UnicornAtItsPrice", "unicorn", 100, 0, true},
                                           AffordCase{"CannonWithNothing", "cannon", 0, 0, false}),
                         CaseName());

TEST_F(GroupBehaviourTest, TheGroupGoesTheFrameAfterItsLastUnit) {
    GroupBehaviour& group = Place(OneUnitGroup("warrior"));
    const reef::Ref<reef::GameObject> root(&group.owner());
    h.Step(3);
    ASSERT_TRUE(root) << "a group with a unit stays";
    // The unit is still there when the group looks in the next frame, and goes at that frame's
    // end; the frame after it finds the parent empty and removes the group.
    h.engine().Destroy(group.unitsParent->Child(0)->owner());
    h.Step();
    EXPECT_TRUE(root) << "the unit went at the end of this frame";
    h.Step();
    EXPECT_FALSE(root);
}

TEST_F(GroupBehaviourTest, AGroupWithoutUnitsGoesInItsFirstFrame) {
    // No callback means no unit, so the first look already finds the parent empty. One step is
    // enough here, as there is no unit whose removal has to come first.
    const GroupTemplate empty = MakeGroupTemplate("Empty", "bomb", nullptr);
    const reef::Ref<reef::GameObject> root(&Place(empty).owner());
    h.Step();
    EXPECT_FALSE(root);
}

TEST_F(GroupBehaviourTest, AGroupThatCannotBePricedFailsWhereItIsBuilt) {
    const GroupTemplate t = OneUnitGroup("kraken");
    // Caught by hand and not with EXPECT_THROW, because the parts of the error are checked one by
    // one.
    try {
        Place(t);
        FAIL() << "an unpriced group was built";
    } catch (const reef::SetupError& e) {
        EXPECT_EQ(e.component(), "GroupBehaviour");
        EXPECT_EQ(e.field(), "unitName");
        EXPECT_EQ(e.problem(), "\"kraken\" names no unit of the catalogue, so the group cannot be priced");
        // ASSERT, because the next line reads the first entry and an empty list has none.
        ASSERT_FALSE(e.where().empty());
        EXPECT_EQ(e.where()[0], "template \"TestGroup\"");
    }
    h.Step();
    EXPECT_EQ(Count("TestGroup"), 0) << "nothing half-built stays";
}

TEST_F(GroupBehaviourTest, NamesAreExact) {
    // Neither case nor a trailing space is forgiven when the name is looked up.
    EXPECT_THROW(Place(OneUnitGroup("Villager")), reef::SetupError);
    EXPECT_THROW(Place(OneUnitGroup("villager ")), reef::SetupError);
}

}  // namespace
}  // namespace tidekeep::testing
