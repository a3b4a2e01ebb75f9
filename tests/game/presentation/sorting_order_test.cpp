// The three sorting components: height to sorting order, cut towards zero, at their two resolutions, held
// to the range of int for heights beyond it.
#include "game/presentation/sorting_order.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/sorting_order_by_y.h"
#include "game/presentation/sorting_ordereffect.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// A table of heights with their expected orders is run through all three components, and further
// tests cover movement, the unset state and drawing order. The order is the negated height times
// 100 or times 10, so a lower object gets a higher order and draws in front. The components write
// it to their renderers during a frame, so each check follows a step.
struct HeightCase {
    float y;
    int byHundredths;  // SortingOrder and SortingOrdereffect
    int byTenths;      // SortingOrderByY
};

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Cutting towards zero turns 4.999 into -499 and -49, not -500 and -50, and sends small heights of
// either sign to 0. Further down, 3e7 * 100 = 3e9 is beyond int and is held at its end, while 3e7
// * 10 = 3e8 still fits; 2.2e8 * 10 = 2.2e9 passes 2147483647 as well. Converting such a float to
// int without the limit would be undefined behaviour.
constexpr HeightCase kHeights[] = {
    {1.23f, -123, -12},
    {-2.5f, 250, 25},
    {0.0f, 0, 0},
    {0.009f, 0, 0},
    {-0.009f, 0, 0},
    {0.01f, -1, 0},
    {-0.01f, 1, 0},
    {0.099f, -9, 0},
    {-0.15f, 15, 1},
    {4.999f, -499, -49},
    // Heights a group dragged to an absurd pointer position reaches: held to the ends of int's range.
    {3e7f, kMin, -300000000},
    {-3e7f, kMax, 300000000},
    {2.2e8f, kMin, kMin},
    {-2.2e8f, kMax, kMax},
    {1e30f, kMin, kMin},
    {-3.4e38f, kMax, kMax},
};

class SortingTest : public ::testing::Test {
  protected:
    reef::GameObject& At(float y) {
        reef::GameObject& obj = h.engine().CreateObject("Sorted");
        obj.transform().SetPosition({0.5f, y, 0});
        return obj;
    }
    reef::testing::Harness h;
};

TEST_F(SortingTest, OrdersByHeight) {
    for (const HeightCase& c : kHeights) {
        // Names the height in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.y);
        reef::GameObject& a = At(c.y);
        auto& spriteA = a.Add<reef::SpriteRenderer>();
        a.Add<SortingOrder>().SetSpriteRender(spriteA);

        reef::GameObject& b = At(c.y);
        auto& spriteB = b.Add<reef::SpriteRenderer>();
        b.Add<SortingOrderByY>();

        reef::GameObject& e = At(c.y);
        auto& effect = e.Add<SortingOrdereffect>();
        auto& flame = h.engine().CreateObject("Flame", &e.transform()).Add<reef::ParticleEmitter>();
        auto& body = h.engine().CreateObject("Body", &e.transform()).Add<reef::SpriteRenderer>();
        // This component takes a list of renderers, particles and sprites mixed, and is switched
        // on by hand through isSet.
        effect.sprite = {&flame, &body};
        effect.isSet = true;

        h.Step(1);
        EXPECT_EQ(spriteA.sortOrder(), c.byHundredths);
        EXPECT_EQ(spriteB.sortOrder(), c.byTenths);
        EXPECT_EQ(flame.sortOrder(), c.byHundredths);
        EXPECT_EQ(body.sortOrder(), c.byHundredths);
    }
}

TEST_F(SortingTest, FollowsTheHeightEveryFrame) {
    reef::GameObject& a = At(1.0f);
    auto& sprite = a.Add<reef::SpriteRenderer>();
    a.Add<SortingOrder>().SetSpriteRender(sprite);
    h.Step(1);
    EXPECT_EQ(sprite.sortOrder(), -100);
    // The order is worked out anew from the current height: -(-3) * 100 = 300.
    a.transform().SetPosition({0, -3.0f, 0});
    h.Step(1);
    EXPECT_EQ(sprite.sortOrder(), 300);
}

TEST_F(SortingTest, InertUntilSet) {
    reef::GameObject& a = At(2.0f);
    auto& sprite = a.Add<reef::SpriteRenderer>();
    // A value that height 2 cannot give (-200 or -20), so any write by a component would show.
    sprite.SetSortOrder(7);
    auto& order = a.Add<SortingOrder>();
    auto& effect = a.Add<SortingOrdereffect>();
    // The list is filled but isSet is left alone, so having renderers is not enough to start it.
    effect.sprite = {&sprite};
    h.Step(3);
    EXPECT_EQ(sprite.sortOrder(), 7);
    // This call both gives the renderer and switches the sorting on.
    order.SetSpriteRender(sprite);
    h.Step(1);
    EXPECT_EQ(sprite.sortOrder(), -200);
}

TEST_F(SortingTest, LowerOnTheScreenDrawsInFront) {
    reef::GameObject& high = At(1.0f);
    auto& back = high.Add<reef::SpriteRenderer>();
    high.Add<SortingOrder>().SetSpriteRender(back);
    // One hundredth lower is enough: the orders are -100 and -99, and the lower order draws first.
    reef::GameObject& low = At(0.99f);
    auto& front = low.Add<reef::SpriteRenderer>();
    low.Add<SortingOrder>().SetSpriteRender(front);
    h.Step(1);
    EXPECT_TRUE(reef::Renderer::DrawsBefore(back, front));
}

}  // namespace
}  // namespace tidekeep
