// TweenTest: W counts the number to 100 over 5 seconds on the default curve, the label showing every
// value it takes; writing the number shows it only when it changes; every press starts a count of its
// own, alongside any that runs, and holding W starts just one.
#include "game/demo/tween_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

class TweenTestFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reef::GameObject& label = h.engine().CreateObject("Number");
        text = &label.Add<reef::Text>();
        text->text = "0";
        reef::GameObject& obj = h.engine().CreateObject("TweenTest");
        counter = &reef::testing::AddWith<TweenTest>(obj, [&](TweenTest& t) { t.TxtTweenUI = text; });
    }
    void Press() {
        h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::W));
        h.Step(1);
        h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::W));
    }
    size_t Counts() const { return const_cast<reef::testing::Harness&>(h).engine().tweens().ActiveCount(); }

    reef::testing::Harness h;
    reef::Ref<reef::Text> text;
    reef::Ref<TweenTest> counter;
};

TEST_F(TweenTestFixture, WCountsToOneHundredInFiveSecondsShowingEveryValue) {
    h.Step(10);
    EXPECT_EQ(counter->GetNumber(), 0);
    Press();
    // The count starts in the frame of the press; frame k of it stands at 100 * OutQuad(k / 300).
    float elapsed = h.dt();
    std::vector<int> shown{0};
    for (int frame = 1; frame <= 300; ++frame) {
        if (frame > 1) {
            h.Step(1);
            elapsed += h.dt();
        }
        const int expected =
            frame == 300
                ? 100
                : static_cast<int>(std::lround(100.0f * reef::Evaluate(reef::kDefaultEase, elapsed / 5.0f)));
        ASSERT_EQ(counter->GetNumber(), expected) << "frame " << frame;
        ASSERT_EQ(text->text, std::to_string(expected)) << "frame " << frame;
        ASSERT_EQ(Counts(), frame < 300 ? 1u : 0u) << "frame " << frame;
        if (expected != shown.back()) shown.push_back(expected);
    }
    EXPECT_EQ(shown.back(), 100);
    // Fast at first, slow at the end: it passes 50 within the first 1.5 s and shows most numbers on the
    // way (out-quad covers each step of one at least once a frame near its end).
    EXPECT_GE(shown.size(), 80u);
    h.Step(120);
    EXPECT_EQ(counter->GetNumber(), 100);
    EXPECT_EQ(text->text, "100");
}

TEST_F(TweenTestFixture, WritingTheNumberShowsItOnlyWhenItChanges) {
    text->text = "untouched";
    counter->GetNumber(0);
    EXPECT_EQ(text->text, "untouched") << "the same value does nothing";
    counter->GetNumber(42);
    EXPECT_EQ(counter->Number, 42);
    EXPECT_EQ(text->text, "42");
    text->text = "untouched";
    counter->GetNumber(42);
    EXPECT_EQ(text->text, "untouched");
    counter->GetNumber(-7);
    EXPECT_EQ(text->text, "-7");
}

TEST_F(TweenTestFixture, ASecondPressStartsASecondCountAlongsideTheFirst) {
    Press();
    h.Step(59);  // one second into the first count
    const int atSecondPress = counter->GetNumber();
    EXPECT_GT(atSecondPress, 0);
    EXPECT_LT(atSecondPress, 100);
    Press();
    EXPECT_EQ(Counts(), 2u);
    h.Step(239);  // the first count's 300th frame
    EXPECT_EQ(Counts(), 1u);
    EXPECT_LT(counter->GetNumber(), 100) << "the second count, later on its curve, writes after the first";
    h.Step(59);
    EXPECT_EQ(Counts(), 1u);
    h.Step(1);  // the second count's 300th frame
    EXPECT_EQ(Counts(), 0u);
    EXPECT_EQ(counter->GetNumber(), 100);
    EXPECT_EQ(text->text, "100");
}

TEST_F(TweenTestFixture, HoldingWStartsOneCount) {
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::W));
    h.Step(60);
    EXPECT_EQ(Counts(), 1u);
}

TEST_F(TweenTestFixture, APressAtOneHundredKeepsItThere) {
    Press();
    h.Step(299);
    ASSERT_EQ(counter->GetNumber(), 100);
    text->text = "untouched";
    Press();
    h.Step(299);
    EXPECT_EQ(counter->GetNumber(), 100);
    EXPECT_EQ(text->text, "untouched") << "a count from 100 to 100 never changes the number";
}

}  // namespace
}  // namespace tidekeep::testing
