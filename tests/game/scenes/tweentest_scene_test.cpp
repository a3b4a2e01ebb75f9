// The tween test scene: the big number starts at 0, W counts it to 100 in 5 seconds, the key hint shows.
#include "game/scenes/tweentest_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/demo/tween_test.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Loads the scene through the engine and drives it with pushed key events, press and release one
// frame apart, then compares the text on screen with the counter's own number midway and with 100
// at the end.
TEST(TweenTestScene, WCountsTheBigNumberToOneHundred) {
    reef::testing::Harness h{5};
    RegisterTweenTestScene(h.engine());
    ASSERT_TRUE(h.engine().LoadSceneImmediately(kTweenTestScene));
    h.Step(1);
    TweenTest* counter = h.engine().FindFirst<TweenTest>();
    ASSERT_NE(counter, nullptr);
    reef::Text* number = counter->TxtTweenUI.Get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->owner().name(), "Number");
    EXPECT_EQ(number->text, "0");

    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::W));
    h.Step(1);
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::W));
    // With the frame of the key press this makes 150 frames, 2.5 of the 5 seconds at 60 frames a
    // second. A steady count would stand at 50 here, so a number above 50 means the count runs
    // faster early on.
    h.Step(149);
    EXPECT_GT(counter->GetNumber(), 50);
    EXPECT_LT(counter->GetNumber(), 100);
    EXPECT_EQ(number->text, std::to_string(counter->GetNumber()));
    h.Step(150);
    EXPECT_EQ(number->text, "100");

    reef::GameObject* hint = h.engine().world().Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Get<reef::Text>()->text, kTweenTestHint);
}

}  // namespace
}  // namespace tidekeep
