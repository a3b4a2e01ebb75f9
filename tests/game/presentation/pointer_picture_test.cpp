// PointerPicture: the picture follows the pointer's world point and draws only while it shows something
// other than its plain look.
#include "game/presentation/pointer_picture.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// The test moves a pointer over a simple camera view and swaps the sprite on the cursor object,
// checking after each frame where the object stands and whether its renderer is enabled.
// PointerPicture decides this once a frame, so each change needs a step before it shows.
TEST(PointerPicture, FollowsThePointerAndDrawsAnythingButThePlainLook) {
    reef::testing::Harness h;
    reef::GameObject& camObj = h.engine().CreateObject("MainCamera");
    camObj.transform().SetPosition({0, 0, -10});
    camObj.Add<reef::Camera>().SetHalfHeight(5.0f);
    const reef::Sprite* arrow = &h.engine().render().sprites().Get("cursor");
    const reef::Sprite* unit = &h.engine().render().sprites().Get("net");
    reef::GameObject& obj = h.engine().CreateObject("Cursor");
    reef::SpriteRenderer& sr = obj.Add<reef::SpriteRenderer>();
    sr.SetSprite(arrow);
    reef::testing::AddWith<PointerPicture>(obj, [&](PointerPicture& p) {
        p.renderer = &sr;
        p.plainLook = arrow;
    });
    h.Step();
    EXPECT_FALSE(sr.enabled()) << "no pointer yet";

    // The camera shows ten units over 900 pixels of height, 90 pixels a unit, with its centre at
    // (900, 450): (1350 - 900) / 90 = 5 and (630 - 450) / 90 = 2.
    h.engine().input().Push(reef::InputEvent::PointerMove({1350, 630}));  // world (5, 2)
    h.Step();
    EXPECT_NEAR(obj.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(obj.transform().position().y, 2.0f, 1e-4f);
    EXPECT_FALSE(sr.enabled()) << "the plain arrow is the system pointer's";
    sr.SetSprite(unit);
    h.Step();
    EXPECT_TRUE(sr.enabled());
    // No sprite differs from the plain look too, yet the renderer must go off.
    sr.SetSprite(nullptr);
    h.Step();
    EXPECT_FALSE(sr.enabled());
}

}  // namespace
}  // namespace tidekeep
