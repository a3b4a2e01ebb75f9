// ShowcaseSwimmer: a fish swims across at its speed, bobs within its height, comes back in on the far
// side once it has left the view, and faces the way it swims.
#include "game/demo/showcase_swimmer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

TEST(ShowcaseSwimmer, SwimsAcrossBobsAndComesBackOnTheFarSide) {
    reef::testing::Harness h;
    reef::GameObject& fish = h.engine().CreateObject("Fish");
    fish.transform().SetPosition({9.0f, 1.0f, 0});
    auto& picture = h.engine().CreateObject("Body", &fish.transform()).Add<reef::SpriteRenderer>();
    auto& swimmer = fish.Add<ShowcaseSwimmer>();
    swimmer.speed = 1.5f;
    swimmer.bobHeight = 0.2f;
    swimmer.wrapX = 10.0f;
    swimmer.picture = &picture;
    h.Step();
    EXPECT_TRUE(picture.flipX()) << "the picture faces left: mirrored to swim right";
    EXPECT_NEAR(fish.transform().position().x, 9.0f + 1.5f / 60.0f, 1e-4f);
    float lowest = 10.0f, highest = -10.0f;
    for (int f = 0; f < 60; ++f) {
        h.Step();
        lowest = std::min(lowest, fish.transform().position().y);
        highest = std::max(highest, fish.transform().position().y);
    }
    EXPECT_GE(lowest, 1.0f - 0.2f - 1e-4f);
    EXPECT_LE(highest, 1.0f + 0.2f + 1e-4f);
    EXPECT_GT(highest - lowest, 0.1f) << "it bobs";
    // 1.5 / 60 a frame: past x 10 in frame 41, where it comes back in at -10, then 20 frames more.
    EXPECT_NEAR(fish.transform().position().x, -10.0f + 20 * 1.5f / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace tidekeep
