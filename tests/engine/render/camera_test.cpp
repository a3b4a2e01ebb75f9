// The orthographic camera: screen to world and back at the corners and the centre, depth, zoom, and
// which camera is the main one.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Checks how an orthographic camera maps between screen pixels and world units, and which camera
// RenderWorld picks as the main one. This helper tags and places an object before adding the
// Camera, so the component starts on a finished object. The expected numbers rest on a screen of
// 1800 by 900 pixels and a half height of 5 unless a test changes it, which makes 90 pixels one
// world unit.
Camera& MakeCamera(Engine& engine, const char* name, Vec3 at, const char* tag = "MainCamera") {
    GameObject& obj = engine.CreateObject(name);
    obj.SetTag(tag);
    obj.transform().SetPosition(at);
    return obj.Add<Camera>();
}

// One pair of matching points, checked in both directions; screen x and y are pixels from the
// bottom-left corner.
struct ScreenCase {
    const char* where;
    Vec3 screen;
    Vec3 world;
};

TEST(Camera, ScreenCornersAndCentreMapToTheViewAndBack) {
    Harness h;
    // Size 5 sees 10 units high and (2:1) 20 wide, around the camera at (1, 2).
    Camera& cam = MakeCamera(h.engine(), "cam", {1, 2, -10});
    // For "quarter", 450 / 90 = 5 units right of the left edge at -9 gives -4, and 225 / 90 = 2.5
    // above the bottom at -3 gives -0.5. World z is -10 throughout, since a screen z of 0 lies at
    // the camera's own depth.
    const ScreenCase cases[] = {
        {"bottom-left", {0, 0, 0}, {-9, -3, -10}}, {"bottom-right", {1800, 0, 0}, {11, -3, -10}},
        {"top-left", {0, 900, 0}, {-9, 7, -10}},   {"top-right", {1800, 900, 0}, {11, 7, -10}},
        {"centre", {900, 450, 0}, {1, 2, -10}},    {"quarter", {450, 225, 0}, {-4, -0.5f, -10}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(cam.ScreenToWorld(c.screen), c.world);
        // Back again: the depth in front of the camera is world z minus camera z.
        const Vec3 back = cam.WorldToScreen(c.world);
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
        EXPECT_FLOAT_EQ(back.z, 0.0f);
    }
}

TEST(Camera, DepthIsTheCameraZPlusTheScreenZ) {
    Harness h;
    Camera& cam = MakeCamera(h.engine(), "cam", {0, 0, -10});
    EXPECT_EQ(cam.ScreenToWorld({900, 450, 0}).z, -10.0f);
    EXPECT_EQ(cam.ScreenToWorld({900, 450, 10}).z, 0.0f);
    // The way back subtracts the camera's z: 0 - (-10) = 10.
    EXPECT_EQ(cam.WorldToScreen({3, 1, 0}).z, 10.0f);
}

TEST(Camera, FollowsItsTransformAndZoom) {
    Harness h;
    Camera& cam = MakeCamera(h.engine(), "cam", {0, 0, -10});
    // Half height 30 sees 60 units high and 120 wide, so with the camera at (5, -5) x runs from 5
    // - 60 = -55 to 5 + 60 = 65, and y from -35 to 25.
    cam.SetHalfHeight(30.0f);
    cam.transform().SetPosition({5, -5, -10});
    EXPECT_EQ(cam.ScreenToWorld({0, 0, 0}), (Vec3{-55, -35, -10}));
    EXPECT_EQ(cam.ScreenToWorld({1800, 900, 0}), (Vec3{65, 25, -10}));
    EXPECT_EQ(cam.viewMin(), (Vec2{-55, -35}));
    EXPECT_EQ(cam.viewMax(), (Vec2{65, 25}));
}

TEST(Camera, ABadSizeIsLoggedAndTheOldOneKept) {
    Harness h;
    Camera& cam = MakeCamera(h.engine(), "cam", {0, 0, -10});
    for (float bad : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        cam.SetHalfHeight(bad);
        EXPECT_EQ(cam.halfHeight(), 5.0f);
    }
    // One log entry for each of the four refused values.
    EXPECT_EQ(h.log().Count("orthographic size"), 4u);
    // A zero or non-finite size that got through would show up here as a broken mapping.
    EXPECT_TRUE(std::isfinite(cam.ScreenToWorld({0, 0, 0}).x));
}

TEST(Camera, MainCameraIsTheFirstEnabledTaggedOneElseTheFirst) {
    Harness h;
    RenderWorld& render = h.engine().render();
    EXPECT_EQ(render.mainCamera(), nullptr);

    Camera& plain = MakeCamera(h.engine(), "plain", {}, "Untagged");
    EXPECT_EQ(render.mainCamera(), &plain) << "no tagged camera: the first one";

    Camera& tagged = MakeCamera(h.engine(), "tagged", {});
    Camera& tagged2 = MakeCamera(h.engine(), "tagged2", {});
    // Both tagged cameras are enabled, so the one made first wins, and plain loses its place
    // although it is older than either.
    EXPECT_EQ(render.mainCamera(), &tagged);

    tagged.SetEnabled(false);
    EXPECT_EQ(render.mainCamera(), &tagged2) << "a disabled camera is skipped";
    tagged2.owner().SetActiveFlag(false);
    EXPECT_EQ(render.mainCamera(), &plain) << "and one on a hidden object";

    tagged.SetEnabled(true);
    tagged2.owner().SetActiveFlag(true);
    EXPECT_EQ(render.mainCamera(), &tagged) << "shown again, the first made is first again";
    ASSERT_EQ(render.cameras().size(), 3u);
    // The list keeps plain in front even though it is not the main camera: the tag decides the
    // choice, not the position alone.
    EXPECT_EQ(render.cameras()[0], &plain);

    h.engine().Destroy(tagged.owner());
    // The checks follow a full step, so they do not depend on the moment within the frame when the
    // destroyed object goes away.
    h.Step();
    EXPECT_EQ(render.mainCamera(), &tagged2);
    EXPECT_EQ(render.cameras().size(), 2u);
}

}  // namespace
}  // namespace reef
