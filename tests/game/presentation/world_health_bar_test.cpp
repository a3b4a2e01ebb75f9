// WorldHealthBar: the fill is as wide as the health's share of the bar and turns from red to green with it.
#include "game/presentation/world_health_bar.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Moves a slider through full, quarter and empty health and checks the sprite that draws the bar
// after each change. The view reads the slider when the engine steps, so each case sets the value,
// steps once and then measures. Expected colours and height come from the view's own fields, so
// changing those defaults does not break the test.
TEST(WorldHealthBar, TheFillFollowsTheHealthsShareInWidthAndColour) {
    reef::testing::Harness h;
    reef::GameObject& bar = h.engine().CreateObject("HealthBar");
    reef::SpriteRenderer& fill =
        h.engine().CreateObject("Fill", &bar.transform()).Add<reef::SpriteRenderer>();
    reef::Slider& slider = bar.Add<reef::Slider>();
    slider.SetMaximum(20.0f);
    slider.SetValue(20.0f);
    const WorldHealthBar& view = reef::testing::AddWith<WorldHealthBar>(bar, [&](WorldHealthBar& v) {
        v.slider = &slider;
        v.fill = &fill;
        v.width = 0.9f;
    });
    struct Case {
        float health, width;
        reef::Color color;
    };
    // The middle row is 5 of 20 health, a share of 0.25: the width is 0.9 * 0.25 = 0.225 and the
    // colour lies a quarter of the way from emptyColor to fullColor.
    const Case cases[] = {{20.0f, 0.9f, view.fullColor},
                          {5.0f, 0.225f, reef::Color::Lerp(view.emptyColor, view.fullColor, 0.25f)},
                          {0.0f, 0.0f, view.emptyColor}};
    for (const Case& c : cases) {
        slider.SetValue(c.health);
        h.Step();
        // The size may be unset, so it is asserted before the two reads through it.
        ASSERT_TRUE(fill.size());
        EXPECT_FLOAT_EQ(fill.size()->x, c.width) << c.health;
        EXPECT_FLOAT_EQ(fill.size()->y, view.height) << c.health;
        const reef::Color got = fill.color();
        EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.health;
        EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.health;
        EXPECT_NEAR(got.b, c.color.b, 1e-5f) << c.health;
    }
}

}  // namespace
}  // namespace tidekeep
