// BombFactory: the pop-in, the work each bomb needs as bombs wait, bombs on the first free placement,
// the slider, a freed placement, the factory used up after its fourth bomb, and its set-up checks.
#include "game/cursor/bomb_factory.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"

#include <vector>

#include "engine/ui/slider.h"
#include "tests/game/cursor/cursor_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

class BombFactoryTest : public CursorFixture {
  protected:
    /// A factory at `at` with `placements` points one unit apart to its right, and its slider.
    BombFactory& MakeFactory(Vec2 at, int placements) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Factory");
        obj.transform().SetPosition({at.x, at.y, 0});
        reef::GameObject& bar = h.engine().CreateObject("WorkBar", &obj.transform());
        auto& slider = bar.Add<reef::Slider>();
        BombFactory& factory = obj.Add<BombFactory>();
        for (int i = 0; i < placements; ++i) {
            reef::GameObject& point = h.engine().CreateObject("Point", &obj.transform());
            point.transform().SetLocalPosition({1.0f + static_cast<float>(i), 0, 0});
            factory._spawnPoints.push_back({&point.transform(), {}});
        }
        factory._bombPrefab = TestBomb();
        factory._workSlider = &slider;
        return factory;
    }
    /// One tick of work per frame, `ticks` times; returns the ticks (1-based) at which a bomb was made.
    std::vector<int> Work(BombFactory& factory, int ticks) {
        std::vector<int> made;
        for (int t = 1; t <= ticks; ++t) {
            const int before = factory._bombsMade;
            factory.HandleResourceTick();
            if (factory._bombsMade > before) made.push_back(t);
            h.Step(1);
        }
        return made;
    }
    int Bombs() { return static_cast<int>(h.world().FindAll<Bomb>().size()); }
    float Slider(BombFactory& f) { return f._workSlider->value(); }
};

TEST_F(BombFactoryTest, ItPopsInFromThreeTimesItsSizeWithAnOvershoot) {
    BombFactory& factory = MakeFactory({0, 0}, 1);
    EXPECT_FLOAT_EQ(factory.transform().localScale().x, 3.0f);
    float smallest = 3.0f;
    for (int f = 0; f < 12; ++f) {
        h.Step(1);
        smallest = std::min(smallest, factory.transform().localScale().x);
    }
    EXPECT_LT(smallest, 1.0f) << "back-out easing dips below its end";
    EXPECT_FLOAT_EQ(factory.transform().localScale().x, 1.0f);
}

TEST_F(BombFactoryTest, WorkNeededGrowsWithTheBombsWaiting) {
    BombFactory& factory = MakeFactory({0, 0}, 4);
    h.Step(1);
    EXPECT_FLOAT_EQ(factory._workPointsRequired, 10.0f);
    // Each bomb waiting on its placement raises the next one's work: 20, 40, 60.
    const std::vector<int> made = Work(factory, 10 + 20 + 40 + 60);
    EXPECT_EQ(made, (std::vector<int>{10, 30, 70, 130}));
}

// Two placements: the first bomb after 10 ticks, the second after 20 more; with both taken the slider
// stays full and no bomb comes; once one explodes, the next tick makes one at once (20 or more ticks
// have been counted, the work needed with one bomb waiting).
TEST_F(BombFactoryTest, TwoPlacementsFillThenWaitFullThenRefillAtOnce) {
    BombFactory& factory = MakeFactory({0, 0}, 2);
    h.Step(20);  // popped in: its points stand where they belong
    EXPECT_EQ(Work(factory, 9), (std::vector<int>{}));
    EXPECT_FLOAT_EQ(Slider(factory), 0.9f);
    EXPECT_EQ(Work(factory, 1), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(Slider(factory), 1.0f) << "not reset when a bomb is made";
    const Bomb* first = factory._spawnPoints[0].Holding.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(first->transform().parent(), nullptr) << "bombs stand on their own";

    EXPECT_EQ(Work(factory, 1), (std::vector<int>{}));
    EXPECT_FLOAT_EQ(Slider(factory), 0.05f) << "the next bomb's progress, of 20";
    EXPECT_EQ(Work(factory, 19), (std::vector<int>{19}));
    ASSERT_TRUE(factory._spawnPoints[1].Holding);
    EXPECT_EQ(factory._spawnPoints[1].Holding->transform().position(), (Vec3{2, 0, 0}));

    // Both placements taken: the work counts on towards the 40 ticks of two waiting bombs and the bar
    // stays full once they are done; no bomb comes.
    EXPECT_EQ(Work(factory, 25), (std::vector<int>{}));
    EXPECT_FLOAT_EQ(factory._workPointsRequired, 40.0f);
    EXPECT_FLOAT_EQ(Slider(factory), 25.0f / 40.0f);
    EXPECT_EQ(Work(factory, 15), (std::vector<int>{}));
    EXPECT_FLOAT_EQ(Slider(factory), 1.0f);
    EXPECT_EQ(Work(factory, 5), (std::vector<int>{})) << "both placements are taken";
    EXPECT_FLOAT_EQ(Slider(factory), 1.0f);
    EXPECT_EQ(factory._currentWorkPoints, 45);

    factory._spawnPoints[0].Holding->LightFuse();
    h.Step(121);
    EXPECT_FALSE(factory._spawnPoints[0].Holding) << "its placement is free";
    EXPECT_FLOAT_EQ(factory._workPointsRequired, 20.0f);
    EXPECT_EQ(Work(factory, 1), (std::vector<int>{1})) << "46 ticks counted: a bomb at once";
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(BombFactoryTest, TheFourthBombUsesTheFactoryUpAndItsBombsStayToBeLit) {
    BombFactory& factory = MakeFactory({0, 0}, 4);
    reef::Ref<BombFactory> ref(&factory);
    h.Step(1);
    Work(factory, 10 + 20 + 40 + 59);
    ASSERT_EQ(factory._bombsMade, 3);
    Work(factory, 1);
    EXPECT_FALSE(ref) << "removed with its fourth bomb";
    EXPECT_EQ(Bombs(), 4);
    std::vector<Bomb*> bombs = h.world().FindAll<Bomb>();
    bombs.front()->LightFuse();
    h.Step(121);
    EXPECT_EQ(Bombs(), 3);
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(BombFactoryTest, PickupBombFreesItsPlacement) {
    BombFactory& factory = MakeFactory({0, 0}, 1);
    h.Step(1);
    Work(factory, 10);
    Bomb& bomb = *factory._spawnPoints[0].Holding;
    Work(factory, 20);
    EXPECT_EQ(Bombs(), 1) << "the one placement is taken";
    factory.PickupBomb(bomb);
    EXPECT_TRUE(factory._spawnPoints[0].IsFree());
    h.Step(1);
    EXPECT_EQ(Work(factory, 1), (std::vector<int>{1}));
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(BombFactoryTest, AFactoryWithoutPlacementsOrABombIsASetUpError) {
    const auto build = [&](int placements, bool bomb) {
        BombFactory* made = nullptr;
        reef::testing::Assemble(h.world(), [&] {
            made = &MakeFactory({0, 0}, placements);
            if (!bomb) made->_bombPrefab = nullptr;
        });
        return made;
    };
    EXPECT_NO_THROW(build(1, true));
    EXPECT_THROW(build(0, true), reef::SetupError);
    EXPECT_THROW(build(1, false), reef::SetupError);
}

}  // namespace
}  // namespace tidekeep::testing
