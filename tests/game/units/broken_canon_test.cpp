// BrokenCanon: the drop into place, the repair bar tick by tick, the working cannon in its place at the
// last tick, and ticks after the repair.
#include "game/units/broken_canon.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"

#include "engine/ui/slider.h"
#include "tests/game/units/cannon_kit.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec3;

// Builds a broken cannon with its repair bar and feeds it resource ticks by hand, watching the
// slider, the `_repaired` flag and the number of Canon components in the world. The bar and the
// flag are read straight after the ticks, while the exchange of the broken object for a working
// cannon is checked a frame later, so the tests step once in between.
class BrokenCanonTest : public UnitsFixture {
  protected:
    BrokenCanon& MakeBroken(Vec3 at) {
        // The prefab and the slider are set after Add, yet a missing one is a set-up error, so the
        // scope has to span the whole assembly. Set-up has run by the time this returns: the first
        // test reads the tripled scale without a step.
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("BrokenCanon");
        obj.transform().SetPosition(at);
        reef::GameObject& bar = h.engine().CreateObject("RepairBar", &obj.transform());
        BrokenCanon& broken = obj.Add<BrokenCanon>();
        broken._canonPrefab = TestCanon(1.0f);
        broken._repairSlider = &bar.Add<reef::Slider>();
        return broken;
    }
    int Canons() { return static_cast<int>(h.world().FindAll<Canon>().size()); }
};

TEST_F(BrokenCanonTest, ItDropsIntoPlaceFromThreeTimesItsSize) {
    BrokenCanon& broken = MakeBroken({1, 1, 0});
    EXPECT_FLOAT_EQ(broken.transform().localScale().y, 3.0f);
    EXPECT_EQ(broken._currentRepairRemaining, 10);
    float smallest = 3.0f;
    for (int f = 0; f < 12; ++f) {
        h.Step(1);
        smallest = std::min(smallest, broken.transform().localScale().y);
    }
    EXPECT_LT(smallest, 1.0f) << "a slight overshoot";
    EXPECT_FLOAT_EQ(broken.transform().localScale().y, 1.0f);
}

struct RepairCase {
    const char* name;
    int ticks;  // all in one frame
    float bar;
    bool repaired;
};

class Repair : public BrokenCanonTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(Repair, EachTickFillsTheBarAndTheTenthMakesAWorkingCannon) {
    const RepairCase& c = GetParam();
    BrokenCanon& broken = MakeBroken({2, -1, 0});
    // The tenth tick leads to the broken object's removal, so its end is read through this handle,
    // which then turns false; `broken` itself must not be touched after the step that follows the
    // ticks.
    reef::Ref<BrokenCanon> ref(&broken);
    reef::Ref<reef::Slider> bar = broken._repairSlider;
    h.Step(1);
    // An eleventh tick reaches a cannon that is already repaired, and must neither push the bar
    // past 1 nor make a second cannon.
    for (int t = 0; t < c.ticks; ++t) broken.HandleResourceTick();
    EXPECT_FLOAT_EQ(bar->value(), c.bar);
    EXPECT_EQ(broken._repaired, c.repaired);
    h.Step(1);
    EXPECT_EQ(static_cast<bool>(ref), !c.repaired);
    ASSERT_EQ(Canons(), c.repaired ? 1 : 0) << "one cannon, however many ticks came";
    if (c.repaired) {
        const Canon& canon = *h.world().FindAll<Canon>().front();
        EXPECT_EQ(canon.transform().position(), (Vec3{2, -1, 0}));
        EXPECT_EQ(canon.transform().rotation(), reef::Quat::Identity());
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenCanon, Repair,
                         ::testing::Values(RepairCase{"OneTickShowsATenth", 1, 0.1f, false},
                                           RepairCase{"NineTicks", 9, 0.9f, false},
                                           RepairCase{"TheTenthRepairs", 10, 1.0f, true},
                                           RepairCase{"AnEleventhInTheSameFrameIsIgnored", 11, 1.0f, true}),
                         CaseName());

TEST_F(BrokenCanonTest, TicksOnDifferentFramesAddUp) {
    BrokenCanon& broken = MakeBroken({0, 0, 0});
    // The remaining count already stands at 10 after set-up, so both fields are changed together.
    // Two ticks then leave 1 of 3 points, and the bar shows (3 - 1) / 3.
    broken._repairPointsRequired = 3;
    broken._currentRepairRemaining = 3;
    for (int t = 0; t < 2; ++t) {
        broken.HandleResourceTick();
        h.Step(60);
    }
    EXPECT_NEAR(broken._repairSlider->value(), 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(Canons(), 0);
    broken.HandleResourceTick();
    h.Step(1);
    EXPECT_EQ(Canons(), 1);
}

TEST_F(BrokenCanonTest, WithoutItsCannonOrItsBarItIsASetUpError) {
    // The callback fills in the fields before set-up checks them, so each object here lacks
    // exactly one piece: first the cannon prefab, then the slider.
    EXPECT_THROW(
        reef::testing::AddWith<BrokenCanon>(
            h.engine().CreateObject("NoCannon"),
            [&](BrokenCanon& b) { b._repairSlider = &h.engine().CreateObject("Bar").Add<reef::Slider>(); }),
        reef::SetupError);
    EXPECT_THROW(
        reef::testing::AddWith<BrokenCanon>(h.engine().CreateObject("NoBar"),
                                            [](BrokenCanon& b) { b._canonPrefab = TestCanon(1.0f); }),
        reef::SetupError);
}

}  // namespace
}  // namespace tidekeep::testing
